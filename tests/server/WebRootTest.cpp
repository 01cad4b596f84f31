// vantile-server --web-root: a real process serving a small site folder beside the record routes.
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"

namespace {

using servertest::ServerProcess;

// Each WebRootTest case builds a fresh temporary folder with a small site in it, starts a server
// process on that site and checks the HTTP replies. The site files are in place before the process
// starts, because a folder without an index page makes the server exit, which the last test checks
// with a process of its own. Get hands back bodies as they were sent, so a compressed reply can be
// unpacked by Gunzip and compared with the plain one. The two keys passed in at start must come
// back in the settings the page reads.
constexpr const char* APP_ID = "web-app-id";
constexpr const char* REST_KEY = "web-rest-key-77c1";

// Unpacks in one call into a buffer one byte larger than expected, so a body that is one byte too
// long still decodes and then fails the caller's comparison. Damaged, cut-off or longer data gives
// an empty string.
std::string Gunzip(const std::string& in, size_t expectedSize) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib accept only the gzip format, so a bare zlib stream
    // fails here.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return "";
    std::string out(expectedSize + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    // Cuts the unused tail: for the 5004-byte wasm file the buffer starts at 5005 bytes and ends
    // at 5004.
    out.resize(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : "";
}

class WebRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vantile-web-root-test.XXXXXX";
        _dir = mkdtemp(tmpl);
        _site = _dir + "/site";
        std::filesystem::create_directories(_site + "/sub");
        std::filesystem::create_directories(_site + "/.hidden");
        Write(_site + "/index.html", "<!doctype html><title>page</title>" + std::string(2000, ' '));
        // The explicit length 4 keeps the leading zero byte, at which a plain C string would end.
        // The long run of one letter makes the file shrink clearly under gzip.
        Write(_site + "/vantile.wasm", std::string("\0asm", 4) + std::string(5000, 'w'));
        Write(_site + "/manifest.webmanifest", "{\"name\":\"Vantile\"}");
        Write(_site + "/sw.js", "const BUILD = \"0123456789abcdef\";");
        Write(_site + "/icon-192.png", "\x89PNG not really");
        Write(_site + "/sub/notes.txt", "in a subfolder");
        Write(_site + "/.hidden/secret.txt", "never served");
        Write(_dir + "/outside.txt", "outside the site");
        // The link's own path lies inside the site but its target does not, so a check of the
        // requested path alone would let it through.
        std::filesystem::create_symlink(_dir + "/outside.txt", _site + "/link.txt");
        _server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--db", "sqlite:" + _dir + "/db.sqlite", "--web-root", _site},
            servertest::KeysEnv(APP_ID, REST_KEY));
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    // The server goes first, since its database and site both live in the folder removed next.
    void TearDown() override {
        _server.reset();
        std::filesystem::remove_all(_dir);
    }

    // The temporary stream closes at the end of the statement, so the content is written out
    // before the server starts. The parent folder must exist already.
    static void Write(const std::string& path, const std::string& body) {
        std::ofstream(path, std::ios::binary) << body;
    }

    // The result is empty when no reply arrives, so it has to be tested before its fields are
    // read.
    httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_connection_timeout(5, 0);
        c.set_read_timeout(20, 0);
        c.set_decompress(false);  // the test reads the bytes as sent
        return c.Get(path.c_str(), headers);
    }

    std::string _dir;
    std::string _site;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(WebRootTest, FilesGoOutWithTheirTypesAndCaching) {
    struct Case {
        const char* path;
        const char* type;
        const char* cache;
    };
    // Only the icon may be reused for a day (86400 seconds) without asking. With no-cache a
    // browser may keep a copy but has to check it with the server before each use.
    const Case cases[] = {
        {"/", "text/html; charset=utf-8", "no-cache"},
        {"/index.html", "text/html; charset=utf-8", "no-cache"},
        {"/vantile.wasm", "application/wasm", "no-cache"},
        {"/manifest.webmanifest", "application/manifest+json", "no-cache"},
        // The service worker: a script type (browsers refuse to register any other), never kept
        // without a check, or browsers would miss a new build.
        {"/sw.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/icon-192.png", "image/png", "public, max-age=86400"},
        {"/sub/notes.txt", "text/plain; charset=utf-8", "no-cache"},
    };
    for (const Case& c : cases) {
        auto r = Get(c.path);
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, 200) << c.path;
        EXPECT_EQ(r->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(r->get_header_value("Cache-Control"), c.cache) << c.path;
        EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff") << c.path;
        EXPECT_FALSE(r->get_header_value("ETag").empty()) << c.path;
    }
    EXPECT_EQ(Get("/sub/notes.txt")->body, "in a subfolder");
}

TEST_F(WebRootTest, OnlyTheSitesOwnFilesAreServed) {
    // The paths cover a missing file, a dot folder, a symlink, and climbing out of the site with
    // plain dots, with percent-encoded dots (%2e) and from a subfolder.
    for (const char* path : {"/missing.js", "/.hidden/secret.txt", "/link.txt", "/../outside.txt",
                             "/%2e%2e/outside.txt", "/sub/../../outside.txt"}) {
        auto r = Get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 404) << path;
        // Catches the file's text sent under a 404 status, and also an error body that repeats the
        // requested name.
        EXPECT_EQ(r->body.find("outside"), std::string::npos) << path;
    }
}

TEST_F(WebRootTest, CompressesForClientsThatAcceptGzipAndRevalidatesByTag) {
    auto plain = Get("/vantile.wasm");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->get_header_value("Content-Encoding").empty());
    auto packed = Get("/vantile.wasm", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    // Without Vary a shared cache could hand the gzip body to a client that did not ask for it.
    EXPECT_EQ(packed->get_header_value("Vary"), "Accept-Encoding");
    EXPECT_LT(packed->body.size(), plain->body.size());
    EXPECT_TRUE(Gunzip(packed->body, plain->body.size()) == plain->body);

    // The tag from the first reply stands for the copy a browser holds: a match gets 304 and no
    // body, while a different tag below gets the file with 200.
    auto again = Get("/vantile.wasm", {{"If-None-Match", plain->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());
    EXPECT_EQ(Get("/vantile.wasm", {{"If-None-Match", "\"other\""}})->status, 200);
}

TEST_F(WebRootTest, ThePageGetsTheServersKeysAndTheRecordRoutesStayInPlace) {
    auto settings = Get("/vantile-web.json");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->status, 200);
    const auto body = nlohmann::json::parse(settings->body, nullptr, false);
    // Compares the whole object, so an extra field in the settings fails the test as much as a
    // wrong key does.
    EXPECT_EQ(body, (nlohmann::json{{"appId", APP_ID}, {"restKey", REST_KEY}}));

    EXPECT_EQ(Get("/health")->status, 200);
    // With limit=0 the query asks for the count without rows. The database is new for each test,
    // so the count is 0, and the default of -1 tells a missing count from a real zero.
    auto query = Get("/parse/classes/Account?count=1&limit=0",
                     {{"X-Parse-Application-Id", APP_ID}, {"X-Parse-REST-API-Key", REST_KEY}});
    ASSERT_TRUE(query);
    EXPECT_EQ(query->status, 200);
    EXPECT_EQ(nlohmann::json::parse(query->body, nullptr, false).value("count", -1), 0);
}

TEST(WebRootStartTest, AFolderWithoutAPageStopsTheServerWithTheReason) {
    char tmpl[] = "/tmp/vantile-web-root-empty.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // The folder "none" is never created, so the server finds no page there and has to exit with
    // code 1 and name the cause on its error output.
    ServerProcess server({"--db", "sqlite:" + dir + "/db.sqlite", "--web-root", dir + "/none"},
                         {"VANTILE_APP_ID=a", "VANTILE_REST_KEY=k"});
    EXPECT_FALSE(server.Started());
    EXPECT_EQ(server.WaitExit(), 1);
    EXPECT_NE(server.ErrorOutput().find("has no index.html"), std::string::npos) << server.ErrorOutput();
    std::filesystem::remove_all(dir);
}

}  // namespace
