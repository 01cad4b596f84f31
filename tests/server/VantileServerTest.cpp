// vantile-server as a client sees it: a real process on a free port with a temporary SQLite file.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestLayouts.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

// These tests start real server processes and compare status, JSON body and headers with what a
// client should get. The fixture gives each test its own server and temporary folder, and its
// helpers turn an HTTP result into a Reply that can be checked without testing for a lost
// connection first. Most checks are tables of cases run through one loop, often followed by a read
// that proves refused requests changed nothing. The tests outside the fixture start servers with
// their own settings, to check cross-origin answers, start-up errors and the public URL.
constexpr const char* APP_ID = "test-app-id";
constexpr const char* REST_KEY = "test-rest-key-5b1f";

// A request that got no response leaves status 0 and a null body, so a plain status check fails
// instead of reading through an empty result.
struct Reply {
    int status = 0;
    json body;
    std::string location;
};

class VantileServerTest : public ::testing::Test {
protected:
    static std::string TempDir() {
        char tmpl[] = "/tmp/vantile-server-test.XXXXXX";
        return mkdtemp(tmpl);
    }

    // The access log is switched on for the test that searches it for secrets. A failed assertion
    // here keeps the test body from running against a server without a port.
    void SetUp() override {
        _dir = TempDir();
        _server = std::make_unique<ServerProcess>(
            servertest::WithoutRateLimits({"--db", "sqlite:" + _dir + "/db.sqlite", "--access-log"}),
            servertest::KeysEnv(APP_ID, REST_KEY));
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    // The server goes first: its destructor waits for the process to end, so the folder is not
    // removed under an open database.
    void TearDown() override {
        _server.reset();
        std::filesystem::remove_all(_dir);
    }

    // Each call opens a new client, so requests made through the helpers below do not share a
    // connection. Tests that need one connection for several requests keep the returned client.
    std::unique_ptr<httplib::Client> Client() const { return servertest::LoopbackClient(_server->Port()); }

    // A null application or key leaves that header out altogether, which is a different case from
    // sending a wrong value. An empty session likewise sends no session header.
    static httplib::Headers Keys(const std::string& session = "", const char* app = APP_ID,
                                 const char* key = REST_KEY) {
        httplib::Headers h;
        if (app) h.emplace("X-Parse-Application-Id", app);
        if (key) h.emplace("X-Parse-REST-API-Key", key);
        if (!session.empty()) h.emplace("X-Parse-Session-Token", session);
        return h;
    }

    static Reply From(const httplib::Result& r) {
        Reply out;
        if (!r) return out;
        out.status = r->status;
        // With exceptions switched off, a body that is not JSON becomes a discarded value, and the
        // test fails on its own checks rather than on a thrown parse error.
        out.body = json::parse(r->body, nullptr, false);
        out.location = r->get_header_value("Location");
        return out;
    }

    // The body is taken as raw text, so a test can send broken JSON; Put below takes a JSON value
    // and can only send well-formed text.
    Reply Post(const std::string& path, const std::string& body, const httplib::Headers& h) {
        return From(Client()->Post(path.c_str(), h, body, "application/json"));
    }
    Reply Put(const std::string& path, const json& body, const httplib::Headers& h) {
        return From(Client()->Put(path.c_str(), h, body.dump(), "application/json"));
    }
    Reply Get(const std::string& path, const httplib::Headers& h) { return From(Client()->Get(path.c_str(), h)); }
    Reply Query(const std::string& cls, const json& where, const std::string& extra = "") {
        // The condition is JSON full of quotes and braces, so it must be encoded for the query
        // string. The extra text is appended as it stands and has to begin with "&" and be encoded
        // already.
        return Get("/parse/classes/" + cls + "?where=" + httplib::detail::encode_query_param(where.dump()) + extra,
                   Keys());
    }

    // A new account: its id and session token.
    std::pair<std::string, std::string> Account() {
        Reply r = Post("/parse/classes/Account", R"({"isDelete":false})", Keys());
        EXPECT_EQ(r.status, 201);
        return {r.body.value("objectId", ""), r.body.value("sessionToken", "")};
    }

    // Posts a stage as the given account, with all counters at 0 so that later checks can count
    // from there, and answers its id. The failure check is an EXPECT because an ASSERT can only be
    // used in a function that returns void.
    std::string Stage(const std::string& account, const std::string& token, const std::string& name) {
        json body = testlayouts::Proven({{"account", account},
                                         {"code", "ABCDEF"},
                                         {"stageName", name},
                                         {"editorName", "ED"},
                                         {"stageData", testlayouts::Layout(name)},
                                         {"tryNum", 0},
                                         {"clearNum", 0},
                                         {"likeNum", 0},
                                         {"recommend", 0},
                                         {"isDelete", false}});
        Reply r = Post("/parse/classes/EditStage", body.dump(), Keys(token));
        EXPECT_EQ(r.status, 201) << r.body.dump();
        return r.body.value("objectId", "");
    }

    std::string _dir;
    std::unique_ptr<ServerProcess> _server;
};

// Field counts are checked beside field values, so that a response which gains an extra field
// fails here even when the expected ones are right.
TEST_F(VantileServerTest, ResponseShapesFollowTheProtocol) {
    EXPECT_EQ(Get("/health", {}).status, 200);

    Reply acc = Post("/parse/classes/Account", R"({"isDelete":false})", Keys());
    ASSERT_EQ(acc.status, 201);
    // A plain creation answers two fields, as checked for the Sponsor below; an account's creation
    // also carries the session token, which makes three.
    EXPECT_EQ(acc.body.size(), 3u) << acc.body.dump();
    const std::string me = acc.body["objectId"], token = acc.body["sessionToken"];

    Reply made = Post("/parse/classes/Sponsor",
                      json{{"account", me}, {"sponsorName", "ME"}, {"isDelete", false}}.dump(), Keys(token));
    ASSERT_EQ(made.status, 201) << made.body.dump();
    EXPECT_EQ(made.body.size(), 2u) << "exactly objectId and createdAt: " << made.body.dump();
    const std::string id = made.body["objectId"];
    // regex_match has to cover the whole string, so an id of 9 or 11 characters fails as well as
    // one with a foreign character.
    EXPECT_TRUE(std::regex_match(id, std::regex("[A-Za-z0-9]{10}")));
    EXPECT_TRUE(std::regex_match(made.body["createdAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_EQ(made.location, "/parse/classes/Sponsor/" + id);

    Reply got = Get("/parse/classes/Sponsor/" + id, Keys());
    ASSERT_EQ(got.status, 200);
    EXPECT_EQ(got.body["sponsorName"], "ME");
    EXPECT_EQ(got.body["createdAt"], made.body["createdAt"]);

    const std::string stage = Stage(me, token, "S1");
    // Both counters start at 0 and go up by 1. The response gives the new values and updatedAt,
    // which are the three fields counted below.
    Reply inc =
        Put("/parse/classes/EditStage/" + stage,
            {{"tryNum", {{"__op", "Increment"}, {"amount", 1}}}, {"recommend", {{"__op", "Increment"}, {"amount", 1}}}},
            Keys(token));
    ASSERT_EQ(inc.status, 200) << inc.body.dump();
    EXPECT_EQ(inc.body["tryNum"], 1);
    EXPECT_EQ(inc.body["recommend"], 1);
    EXPECT_TRUE(inc.body.contains("updatedAt"));
    EXPECT_EQ(inc.body.size(), 3u);
    // A plain assignment is not echoed: one field comes back here, against three for the
    // increments above.
    Reply set = Put("/parse/classes/Sponsor/" + id, {{"sponsorName", "NEW"}}, Keys(token));
    EXPECT_EQ(set.status, 200);
    EXPECT_EQ(set.body.size(), 1u) << set.body.dump();

    Reply list = Query("EditStage", {{"isDelete", false}}, "&order=-recommend&limit=100&count=1");
    ASSERT_EQ(list.status, 200) << list.body.dump();
    EXPECT_EQ(list.body["results"].size(), 1u);
    EXPECT_EQ(list.body["count"], 1);
    // With limit=0 the page is empty while the count is still 1, so the count covers every match
    // and not just the returned page. The whole body is compared, so the empty array must be
    // present too.
    Reply onlyCount =
        Query("EditStage", {{"stageData", testlayouts::Layout("S1")}, {"isDelete", false}}, "&count=1&limit=0");
    EXPECT_EQ(onlyCount.body, (json{{"results", json::array()}, {"count", 1}}));
    // An id that matches nothing is no error inside $in; the one real id still gives its record.
    Reply in = Query("EditStage", {{"objectId", {{"$in", {stage, "ZZZZZZZZZZ"}}}}});
    EXPECT_EQ(in.body["results"].size(), 1u);
    // The stage is named "S1", so the lower-case pattern finds nothing unless matching ignores
    // case.
    Reply caseSensitive = Query("EditStage", {{"stageName", {{"$regex", "^.*s1"}}}});
    EXPECT_EQ(caseSensitive.body["results"].size(), 0u);

    Reply missing = Get("/parse/classes/Sponsor/ZZZZZZZZZZ", Keys());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, (json{{"code", 101}, {"error", "Object not found."}}));
}

// Tries to change one player's records with another player's session, with none, and as the owner
// beyond what is allowed. Every refusal must carry code 119, and the records are read back at the
// end.
TEST_F(VantileServerTest, OtherPlayersCannotChangeMyRecords) {
    auto [me, myToken] = Account();
    auto [other, otherToken] = Account();
    const std::string stage = Stage(me, myToken, "MINE");
    Reply sponsor = Post("/parse/classes/Sponsor", json{{"account", me}, {"sponsorName", "ME"}}.dump(), Keys(myToken));
    ASSERT_EQ(sponsor.status, 201);
    // The amounts keep the ratio of an accepted like, 1 to 5, as 100 to 500. That leaves the size
    // of the step as the thing refused, not a mismatch between the two counters.
    const json like100 = {{"likeNum", {{"__op", "Increment"}, {"amount", 100}}},
                          {"recommend", {{"__op", "Increment"}, {"amount", 500}}}};
    struct Case {
        const char* what;
        std::string path;
        json body;
        std::string token;
    };
    // The owner's row shows that owning the stage does not allow a jump in its likes. The empty
    // token in the last row makes Keys leave the session header out.
    const Case cases[] = {
        {"delete my stage", "/parse/classes/EditStage/" + stage, {{"isDelete", true}}, otherToken},
        {"rename my sponsor",
         "/parse/classes/Sponsor/" + sponsor.body["objectId"].get<std::string>(),
         {{"sponsorName", "HACKED"}},
         otherToken},
        {"raise a like by 100", "/parse/classes/EditStage/" + stage, like100, otherToken},
        {"raise a like by 100 as the owner", "/parse/classes/EditStage/" + stage, like100, myToken},
        {"delete my stage without a session", "/parse/classes/EditStage/" + stage, {{"isDelete", true}}, ""},
    };
    for (const auto& c : cases) {
        Reply r = Put(c.path, c.body, Keys(c.token));
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_EQ(r.body.value("code", 0), 119) << c.what << ": " << r.body.dump();
    }
    // The session is valid but belongs to the other player, while the body names my account. The
    // refusal shows that the account field is compared with the session.
    Reply forged =
        Post("/parse/classes/EditStage", json{{"account", me}, {"stageName", "FORGED"}}.dump(), Keys(otherToken));
    EXPECT_EQ(forged.body.value("code", 0), 119) << "a record's account must be the caller's own";

    // The records are read again because a server could answer 400 and still have written the
    // change.
    Reply got = Get("/parse/classes/EditStage/" + stage, Keys());
    EXPECT_EQ(got.body["isDelete"], false);
    EXPECT_EQ(got.body["likeNum"], 0);
    // Index 1 is the row that renames the sponsor, so the order of the table matters to this line.
    EXPECT_EQ(Get(cases[1].path, Keys()).body["sponsorName"], "ME");
}

// Sends malformed, unauthorised and unsupported requests and checks both the HTTP status and the
// code in the JSON body. Even the worst input must get a JSON object as its answer, and the server
// must still be up afterwards.
TEST_F(VantileServerTest, BadRequestsGetClearErrors) {
    auto [me, token] = Account();
    const std::string stage = Stage(me, token, "T");
    const std::string withdrawn = Stage(me, token, "W");
    // Withdrawing is an ordinary update by the owner. The stage stays readable by its id, which
    // lets the end of the test check its counter, but a try on it must answer 404.
    ASSERT_EQ(Put("/parse/classes/EditStage/" + withdrawn, {{"isDelete", true}}, Keys(token)).status, 200);
    const std::string tryIt =
        json{{"tryNum", {{"__op", "Increment"}, {"amount", 1}}}, {"recommend", {{"__op", "Increment"}, {"amount", 1}}}}
            .dump();
    // The shift gives 1,048,576 characters. With the 8 characters of JSON around them the body is
    // 1,048,584 bytes, just over 1 MiB.
    const std::string big(1 << 20, 'x');
    // The 20,000 opening brackets are all closed again, so the refusal cannot come from a missing
    // bracket.
    std::string deep(20000, '[');
    deep += std::string(20000, ']');
    struct Case {
        const char* what;
        const char* method;
        std::string path;
        std::string body;
        httplib::Headers headers;
        int status;
        int code;  // 0: no code expected
    };
    const std::string cls = "/parse/classes/EditStage";
    // The garbage bytes are built with an explicit length of 4, because the zero byte among them
    // would otherwise end the string after two. The bad condition "%7Bnope" decodes to "{nope", an
    // object that is not closed.
    const Case cases[] = {
        {"garbage JSON", "POST", "/parse/classes/Account", "{\"isDelete\":fal", Keys(), 400, 107},
        {"garbage bytes", "PUT", cls + "/" + stage, std::string("\xff\xfe\x00\x01", 4), Keys(token), 400, 107},
        {"deep nesting", "POST", "/parse/classes/Account", deep, Keys(), 400, 107},
        {"wrong key", "GET", cls, "", Keys("", APP_ID, "wrong"), 403, 0},
        {"wrong app", "GET", cls, "", Keys("", "other-app", REST_KEY), 403, 0},
        {"no keys", "GET", cls + "/" + stage, "", {}, 403, 0},
        {"huge body", "POST", "/parse/classes/Account", "{\"x\":\"" + big + "\"}", Keys(), 413, 107},
        {"bad where", "GET", cls + "?where=%7Bnope", "", Keys(), 400, 107},
        {"unsupported operator", "GET",
         cls + "?where=" + httplib::detail::encode_query_param(R"({"tryNum":{"$gt":1}})"), "", Keys(), 400, 107},
        {"bad limit", "GET", cls + "?limit=ten", "", Keys(), 400, 102},
        {"bad skip", "GET", cls + "?skip=-", "", Keys(), 400, 102},
        {"bad count", "GET", cls + "?count=abc", "", Keys(), 400, 102},
        {"a try on a withdrawn stage", "PUT", cls + "/" + withdrawn, tryIt, Keys(token), 404, 101},
        {"selected keys", "GET", cls + "?keys=stageName", "", Keys(), 400, 102},
        {"included pointers", "GET", cls + "?include=account", "", Keys(), 400, 102},
        {"unknown class", "GET", "/parse/classes/Players", "", Keys(), 400, 119},
        {"unknown class create", "POST", "/parse/classes/_Session", "{}", Keys(token), 400, 119},
        {"wrong type", "POST", "/parse/classes/Account", R"({"isDelete":"no"})", Keys(), 400, 111},
        {"unknown field", "POST", "/parse/classes/Account", R"({"admin":true})", Keys(), 400, 105},
        {"bad session", "PUT", cls + "/" + stage, R"({"isDelete":true})", Keys("r:forged"), 400, 209},
        {"no route", "GET", "/parse/users", "", Keys(), 404, 119},
    };
    for (const auto& c : cases) {
        auto cli = Client();
        // A method other than GET or PUT is sent as POST, so a row with a new method also needs a
        // branch here.
        httplib::Result r = std::string(c.method) == "GET" ? cli->Get(c.path.c_str(), c.headers)
                            : std::string(c.method) == "PUT"
                                ? cli->Put(c.path.c_str(), c.headers, c.body, "application/json")
                                : cli->Post(c.path.c_str(), c.headers, c.body, "application/json");
        // This has to be an ASSERT, since the lines after it read through the result.
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        json body = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.what << ": " << r->body;
        // Code 0 marks the rows refused for their keys. Their whole body is compared, so a wrong
        // key, a wrong application and missing keys must all give the same answer, with no hint
        // about which one was wrong.
        if (c.code) {
            EXPECT_EQ(body.value("code", 0), c.code) << c.what << ": " << r->body;
        } else {
            EXPECT_EQ(body, (json{{"error", "unauthorized"}})) << c.what;
        }
    }
    // Nothing above changed the stages, and the server still answers.
    EXPECT_EQ(Get(cls + "/" + stage, Keys()).body["isDelete"], false);
    // The refused try would have made this 1.
    EXPECT_EQ(Get(cls + "/" + withdrawn, Keys()).body["tryNum"], 0);
    EXPECT_EQ(Get("/health", {}).status, 200);
}

// Checks that paging values too large for an integer type are cut down rather than refused or
// wrapped, in both the query-string form and the SDK's body form.
TEST_F(VantileServerTest, LargeLimitsAreCutCountsAreReadAndLocationsStayOnThisServer) {
    auto [me, token] = Account();
    // Two stages are enough to tell the outcomes apart: a limit that was cut returns both, while a
    // limit that wrapped to zero or a skip past the end returns none.
    Stage(me, token, "A");
    Stage(me, token, "B");
    struct Case {
        const char* what;
        std::string query;  // REST form; with sdkBody empty
        json sdkBody;       // else the SDK's form: the parameters as typed JSON in a POST body
        size_t results;
        bool counted;
    };
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit value, and does not fit a
    // signed one. A null body selects the query-string form in the loop. For the counts, the last
    // column says whether the answer has a "count" field at all, not what it holds.
    const Case cases[] = {
        {"limit of 10^12", "limit=1000000000000", nullptr, 2, false},
        {"limit past 64 bits", "limit=99999999999999999999999", nullptr, 2, false},
        {"limit past 63 bits from the SDK", "", {{"limit", 18446744073709551615u}}, 2, false},
        {"skip of 10^15", "skip=1000000000000000", nullptr, 0, false},
        {"count=1", "count=1", nullptr, 2, true},
        {"count=true", "count=true", nullptr, 2, true},
        {"count=0", "count=0", nullptr, 2, false},
        {"count false from the SDK", "", {{"count", false}}, 2, false},
    };
    for (const auto& c : cases) {
        Reply r;
        if (c.sdkBody.is_null()) {
            r = Get("/parse/classes/EditStage?" + c.query, Keys());
        } else {
            // The credentials and the real method travel in the body, so this request carries no
            // key headers. The row is copied first because the table is const.
            json body = c.sdkBody;
            body["_method"] = "GET";
            body["_ApplicationId"] = APP_ID;
            body["_JavaScriptKey"] = REST_KEY;
            r = From(Client()->Post("/parse/classes/EditStage", body.dump(), "text/plain"));
        }
        ASSERT_EQ(r.status, 200) << c.what << ": " << r.body.dump();
        EXPECT_EQ(r.body["results"].size(), c.results) << c.what;
        EXPECT_EQ(r.body.contains("count"), c.counted) << c.what;
    }

    // Whatever Host the client names, the new record's Location is a path on this server.
    for (const char* host : {"evil.example", "127.0.0.1:1"}) {
        httplib::Headers h = Keys(token);
        // The client sends the Host given here instead of its own, so a Location built from that
        // header would show the foreign name and fail the comparison below.
        h.emplace("Host", host);
        Reply made =
            Post("/parse/classes/Sponsor", json{{"account", me}, {"sponsorName", "L"}, {"isDelete", false}}.dump(), h);
        ASSERT_EQ(made.status, 201) << made.body.dump();
        EXPECT_EQ(made.location, "/parse/classes/Sponsor/" + made.body.value("objectId", "")) << host;
    }
}

// Requests sent back to back on one connection take effect and are answered in order, though
// writes run off the connection's loop.
TEST_F(VantileServerTest, PipelinedRequestsTakeEffectAndAnswerInOrder) {
    auto [me, token] = Account();
    const std::string stage = Stage(me, token, "PIPE");
    const std::string keys = std::string("X-Parse-Application-Id: ") + APP_ID +
                             "\r\nX-Parse-REST-API-Key: " + REST_KEY + "\r\nX-Parse-Session-Token: " + token + "\r\n";
    const std::string body = R"({"clearNum":{"__op":"Increment","amount":1}})";
    // The save, the fetch and the health check follow each other without a gap. Content-Length
    // tells the server where the first body ends and the next request begins. Only the last
    // request asks for the connection to be closed, and that close is what ends the receive loop.
    const std::string wire = "PUT /parse/classes/EditStage/" + stage + " HTTP/1.1\r\nHost: x\r\n" + keys +
                             "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\n\r\n" + body + "GET /parse/classes/EditStage/" + stage + " HTTP/1.1\r\nHost: x\r\n" +
                             keys + "\r\n" + "GET /parse/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(_server->Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Without this limit a server that kept the connection open would block the test for good.
    // After 10 seconds without data recv returns -1, the loop ends, and the checks run on what has
    // arrived.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ASSERT_EQ(send(fd, wire.data(), wire.size(), 0), ssize_t(wire.size()));
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, size_t(n));
    close(fd);
    // In the answer to the save the counter stands directly before updatedAt, which tells it from
    // the fetched record.
    const size_t save = got.find("\"clearNum\":1,\"updatedAt\"");
    // The search starts one character past the save's match, or it would find the same text again.
    // A fetch that ran before the save would show the counter as 0 and not match.
    const size_t fetch = got.find("\"clearNum\":1,", save == std::string::npos ? 0 : save + 1);
    const size_t health = got.find("{\"status\":\"ok\"}");
    ASSERT_NE(save, std::string::npos) << got;
    ASSERT_NE(fetch, std::string::npos) << "the fetch sees the save before it: " << got;
    ASSERT_NE(health, std::string::npos) << got;
    EXPECT_LT(save, fetch);
    EXPECT_LT(fetch, health);
}

// Uploads with a missing, wrong or unreadable proof of clearing must be refused with code 142 and
// store nothing. A second server on the same database then accepts a stage without a proof, but
// still checks a proof that is sent.
TEST_F(VantileServerTest, TamperedUploadsAreRefusedUnlessTheServerAcceptsUnprovenStages) {
    auto [me, token] = Account();
    const json stage = {
        {"account", me}, {"stageName", "T"}, {"stageData", testlayouts::Layout("T")}, {"isDelete", false}};
    // A null argument leaves its field out, so one helper covers a missing proof, a proof with a
    // wrong value and a complete one.
    auto with = [&stage](json moves, json step) {
        json body = stage;
        if (!moves.is_null()) body["clearMoves"] = moves;
        if (!step.is_null()) body["clearStep"] = step;
        return body.dump();
    };
    struct Case {
        const char* what;
        std::string body;
        const char* message;  // the start of the refusal
    };
    // Each message is only the start of the expected text. The second row claims 5 steps for moves
    // that take 1, and the message names both numbers. In the last row ';' is the first character,
    // so positions in the message count from 1.
    const Case cases[] = {
        {"moves that do not clear", with("L", 1), "clearMoves do not clear the stage"},
        {"a wrong step count", with(testlayouts::CLEAR_MOVES, 5), "clearStep 5 is not the 1 steps"},
        {"no moves", with(nullptr, nullptr), "clearMoves missing"},
        {"a step count alone", with(nullptr, 1), "clearMoves missing"},
        {"a foreign action", with(";D", 1), "clearMoves: unknown action ';' at 1"},
    };
    for (const auto& c : cases) {
        Reply r = Post("/parse/classes/EditStage", c.body, Keys(token));
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_EQ(r.body.value("code", 0), 142) << c.what << ": " << r.body.dump();
        // Searching backwards from position 0 can only match at the very start, so 0 means that
        // the text begins with the message.
        EXPECT_EQ(r.body.value("error", "").rfind(c.message, 0), 0u) << c.what << ": " << r.body.dump();
    }
    // Nothing has been stored in this test so far, so one refused upload that slipped through
    // would make the count 1.
    EXPECT_EQ(Query("EditStage", {{"isDelete", false}}, "&count=1&limit=0").body["count"], 0) << "nothing was stored";
    Reply honest =
        Post("/parse/classes/EditStage", with(testlayouts::CLEAR_MOVES, testlayouts::CLEAR_STEP), Keys(token));
    ASSERT_EQ(honest.status, 201) << honest.body.dump();
    Reply stored = Get("/parse/classes/EditStage/" + honest.body.value("objectId", ""), Keys());
    EXPECT_EQ(stored.body["clearStep"], testlayouts::CLEAR_STEP);
    // The step count is kept with the record, while the moves that proved it are not given back to
    // readers.
    EXPECT_FALSE(stored.body.contains("clearMoves"));

    // An older client's stage, on a server told to take them.
    _server.reset();
    _server = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--db", "sqlite:" + _dir + "/db.sqlite", "--accept-unproven-stages"},
        servertest::KeysEnv(APP_ID, REST_KEY));
    ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    // The account and token were issued by the first server, so this also depends on sessions
    // being kept in the database across a restart.
    EXPECT_EQ(Post("/parse/classes/EditStage", with(nullptr, nullptr), Keys(token)).status, 201);
    EXPECT_EQ(Post("/parse/classes/EditStage", with("L", 1), Keys(token)).status, 400)
        << "moves sent are still checked";
}

// Runs a pattern with nested repetition over names chosen to be costly for it, and expects a
// correct answer and not just any answer.
TEST_F(VantileServerTest, HostileRegexOnLongInputAnswers) {
    auto [me, token] = Account();
    // Names up to the name cap; (a+)+$ takes exponential time in a backtracking engine.
    for (const std::string& name : {std::string(19, 'a') + "!", std::string(20, 'a')}) {
        json body = testlayouts::Proven(
            {{"account", me}, {"stageName", name}, {"stageData", testlayouts::Layout(name)}, {"isDelete", false}});
        ASSERT_EQ(Post("/parse/classes/EditStage", body.dump(), Keys(token)).status, 201);
    }
    Reply r = Query("EditStage", {{"isDelete", false}, {"stageName", {{"$regex", "(a+)+$"}}}});
    EXPECT_EQ(r.status, 200) << r.body.dump();
    // Only the name made of a's alone matches; the one ending in "!" does not.
    EXPECT_EQ(r.body["results"].size(), 1u);
    // The group is never closed, so the pattern cannot be compiled; that is the client's error and
    // must not end as a server failure.
    Reply bad = Query("EditStage", {{"stageName", {{"$regex", "(a+"}}}});
    EXPECT_EQ(bad.status, 400);
    EXPECT_EQ(bad.body.value("code", 0), 107);
}

// Has 64 players change the same counters at once and compares the totals with what a strictly
// serial run would give. An update that read an old value and wrote it back would leave a total
// off.
TEST_F(VantileServerTest, SixtyFourClientsIncrementingOneCounterLoseNoCount) {
    const auto [me, binding] = Account();
    const std::string token = binding;  // the threads capture it; clang 14 cannot capture bindings
    const std::string stage = Stage(me, token, "HOT");
    constexpr int CLIENTS = 64;
    // The number must be odd: 15 steps are 8 likes and 7 taken back, which nets 1 per player. An
    // even number would end at 0 and could not be told from likes that were never stored.
    constexpr int EACH = 15;  // like, take back, like, ...: each player ends liking the stage
    std::vector<std::string> players;
    // All accounts exist before the first thread starts, because each thread refers to its token
    // inside this vector, and growing the vector would move the tokens.
    for (int i = 0; i < CLIENTS; ++i) players.push_back(Account().second);
    // The threads only count their failures; the one assertion on them is made after the join.
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    auto like = [](int amount) {
        return json{{"likeNum", {{"__op", "Increment"}, {"amount", amount}}},
                    {"recommend", {{"__op", "Increment"}, {"amount", 5 * amount}}}}
            .dump();
    };
    const std::string path = "/parse/classes/EditStage/" + stage;
    for (const std::string& player : players) {
        threads.emplace_back([&, this] {
            auto cli = Client();  // one keep-alive connection per client
            // A like counts only from a player who tried the stage.
            const json tried = {{"tryNum", {{"__op", "Increment"}, {"amount", 1}}},
                                {"recommend", {{"__op", "Increment"}, {"amount", 1}}}};
            auto t = cli->Put(path.c_str(), Keys(player), tried.dump(), "application/json");
            if (!t || t->status != 200) ++failed;
            for (int k = 0; k < EACH; ++k) {
                // Even steps like and odd steps take back, so a player's requests must be answered
                // one after the other, as this loop does by waiting for each.
                auto r = cli->Put(path.c_str(), Keys(player), like(k % 2 == 0 ? 1 : -1), "application/json");
                if (!r || r->status != 200) ++failed;
            }
        });
    }
    // All updates have been answered once the joins return, so the read below sees the final
    // totals.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failed.load(), 0);
    Reply got = Get(path, Keys());
    EXPECT_EQ(got.body["likeNum"], CLIENTS);
    EXPECT_EQ(got.body["tryNum"], CLIENTS);
    // Each player adds 1 for the try and a net 5 for the like, so 64 players give 6 * 64 = 384.
    EXPECT_EQ(got.body["recommend"], 6 * CLIENTS);
}

// Sends a session token on a read and on a write, and a wrong key, then stops the server and
// searches its whole stderr for these values.
TEST_F(VantileServerTest, SecretsNeverReachTheLogAndSigtermStopsCleanly) {
    auto [me, token] = Account();
    Get("/parse/classes/Account/" + me, Keys(token));
    Put("/parse/classes/Account/" + me, {{"isDelete", true}}, Keys(token));
    Get("/parse/classes/Account", Keys("", APP_ID, "wrong-key-guess"));
    // Status 0 means that the server handled the signal and exited by itself; a process killed by
    // SIGTERM would give 143 here. Stopping first also means that nothing more is written to the
    // log when it is read.
    EXPECT_EQ(_server->Stop(), 0);
    const std::string log = _server->ErrorOutput();
    // This proves that requests were logged at all. With an empty log the searches below would
    // pass without showing anything.
    EXPECT_NE(log.find("PUT /parse/classes/Account/"), std::string::npos) << log;
    for (const std::string& secret :
         {std::string(APP_ID), std::string(REST_KEY), token, std::string("wrong-key-guess")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << "log holds " << secret;
    }
}

// The official JavaScript SDK sends every call as POST with a text/plain JSON body holding the
// real method and the credentials; they must be understood, and checked exactly as headers are.
TEST_F(VantileServerTest, SdkRequestFormIsUnderstoodAndCheckedAsHeadersAre) {
    auto [me, token] = Account();
    auto [other, otherToken] = Account();
    const std::string stage = Stage(me, token, "SDK");
    // Builds the SDK's form with the credentials in the body only and no key headers. The body is
    // taken by value, so the added fields do not end up in the case tables or in the shared
    // increment. A null application or key leaves its field out.
    auto sdk = [&](const std::string& path, json body, const std::string& session = "", const char* app = APP_ID,
                   const char* key = REST_KEY) {
        if (app) body["_ApplicationId"] = app;
        if (key) body["_JavaScriptKey"] = key;
        if (!session.empty()) body["_SessionToken"] = session;
        body["_ClientVersion"] = "js8.6.0";
        body["_InstallationId"] = "7c1f2d8e-0000-4000-8000-000000000000";
        return From(Client()->Post(path.c_str(), body.dump(), "text/plain"));
    };
    const std::string cls = "/parse/classes/EditStage";
    const json increment = {{"_method", "PUT"},
                            {"tryNum", {{"__op", "Increment"}, {"amount", 1}}},
                            {"recommend", {{"__op", "Increment"}, {"amount", 1}}}};

    // The path names one record and the request is a POST on the wire, so this works only if the
    // method in the body decides.
    Reply fetched = sdk(cls + "/" + stage, {{"_method", "GET"}});
    ASSERT_EQ(fetched.status, 200) << fetched.body.dump();
    EXPECT_EQ(fetched.body["stageName"], "SDK");
    EXPECT_FALSE(fetched.body.contains("_ApplicationId"));

    // Here the condition is a nested object and the limit a number, where the query-string form
    // has text for both.
    Reply query = sdk(
        cls,
        {{"_method", "GET"}, {"where", {{"isDelete", false}}}, {"order", "-recommend"}, {"limit", 10}, {"count", 1}});
    ASSERT_EQ(query.status, 200) << query.body.dump();
    EXPECT_EQ(query.body["results"].size(), 1u);
    EXPECT_EQ(query.body["count"], 1);
    Reply get = sdk(cls, {{"_method", "GET"}, {"where", {{"objectId", stage}}}, {"limit", 1}});
    EXPECT_EQ(get.body["results"].size(), 1u) << get.body.dump();

    // A player who does not own the stage may add a single try, while the table below refuses the
    // same player's attempt to delete it.
    Reply inc = sdk(cls + "/" + stage, increment, otherToken);
    ASSERT_EQ(inc.status, 200) << inc.body.dump();
    EXPECT_EQ(inc.body["tryNum"], 1);

    // Without a "_method" field the request stays what it is on the wire, a creation.
    Reply made = sdk("/parse/classes/Sponsor", {{"account", me}, {"sponsorName", "WEB"}, {"isDelete", false}}, token);
    ASSERT_EQ(made.status, 201) << "SDK fields are not record fields: " << made.body.dump();
    EXPECT_EQ(made.body.size(), 2u);
    Reply renamed = sdk("/parse/classes/Sponsor/" + made.body["objectId"].get<std::string>(),
                        {{"_method", "PUT"}, {"sponsorName", "WEB2"}}, token);
    EXPECT_EQ(renamed.status, 200) << renamed.body.dump();

    // Refusals: the same rules as for headers.
    struct Case {
        const char* what;
        std::string path;
        json body;
        std::string session;
        const char* app;
        const char* key;
        int status;
        int code;  // 0: {"error":"unauthorized"}
    };
    // A missing token and a forged one are told apart: the first gives 119, as an act the caller
    // has no right to, and the second 209. The last row sends a number as the method, which must
    // be refused as bad input.
    const Case refused[] = {
        {"wrong key in the body", cls + "/" + stage, {{"_method", "GET"}}, "", APP_ID, "wrong", 403, 0},
        {"wrong application in the body", cls, {{"_method", "GET"}}, "", "other-app", REST_KEY, 403, 0},
        {"no key at all", cls, {{"_method", "GET"}}, "", APP_ID, nullptr, 403, 0},
        {"another player's token deletes my stage",
         cls + "/" + stage,
         {{"_method", "PUT"}, {"isDelete", true}},
         otherToken,
         APP_ID,
         REST_KEY,
         400,
         119},
        {"no token deletes my stage",
         cls + "/" + stage,
         {{"_method", "PUT"}, {"isDelete", true}},
         "",
         APP_ID,
         REST_KEY,
         400,
         119},
        {"forged token", cls + "/" + stage, increment, "r:forged", APP_ID, REST_KEY, 400, 209},
        {"create without a token", cls, {{"account", me}, {"stageName", "X"}}, "", APP_ID, REST_KEY, 400, 119},
        {"removal", cls + "/" + stage, {{"_method", "DELETE"}}, token, APP_ID, REST_KEY, 400, 119},
        {"a method that is not text", cls, {{"_method", 7}}, "", APP_ID, REST_KEY, 400, 107},
    };
    for (const auto& c : refused) {
        Reply r = sdk(c.path, c.body, c.session, c.app, c.key);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
        if (c.code) {
            EXPECT_EQ(r.body.value("code", 0), c.code) << c.what << ": " << r.body.dump();
        } else {
            EXPECT_EQ(r.body, (json{{"error", "unauthorized"}})) << c.what;
        }
    }
    Reply after = Get(cls + "/" + stage, Keys());
    EXPECT_EQ(after.body["isDelete"], false);
    // The one accepted increment made this 1; had the forged token's increment been applied, it
    // would be 2.
    EXPECT_EQ(after.body["tryNum"], 1);

    // The mount's health route answers as the reference server does, with or without a body.
    EXPECT_EQ(Get("/parse/health", {}).body, (json{{"status", "ok"}}));
    EXPECT_EQ(Post("/parse/health", "{}", {}).body, (json{{"status", "ok"}}));
}

// Browsers: only configured origins are answered with CORS headers; none by default.
TEST(VantileServerCorsTest, OnlyConfiguredOriginsGetCorsHeaders) {
    char tmpl[] = "/tmp/vantile-server-cors.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::vector<std::string> keys = {std::string("VANTILE_APP_ID=") + APP_ID,
                                           std::string("VANTILE_REST_KEY=") + REST_KEY};
    auto withOrigins = keys;
    // The second origin follows a comma and a space, so it is recognised only if the server trims
    // the entries.
    withOrigins.push_back("VANTILE_CORS_ORIGINS=https://play.example, http://localhost:8080");
    ServerProcess configured({"--db", "sqlite:" + dir + "/a.sqlite"}, withOrigins);
    ServerProcess plain({"--db", "sqlite:" + dir + "/b.sqlite"}, keys);
    ASSERT_TRUE(configured.Started()) << configured.ErrorOutput();
    ASSERT_TRUE(plain.Started()) << plain.ErrorOutput();
    // The preflight carries no keys, as a browser sends none with it, so the server has to answer
    // it before checking credentials.
    auto preflight = [](int port, const std::string& origin) {
        httplib::Client c("127.0.0.1", port);
        c.set_read_timeout(10, 0);
        return c.Options("/parse/classes/EditStage", {{"Origin", origin},
                                                      {"Access-Control-Request-Method", "POST"},
                                                      {"Access-Control-Request-Headers", "content-type"}});
    };
    struct Case {
        const char* what;
        int port;
        std::string origin;
        bool allowed;
    };
    // The ports are copied into the table, so it has to come after the checks that both servers
    // started. The origin one letter short shows that the comparison is exact and not by prefix.
    const Case cases[] = {
        {"a configured origin", configured.Port(), "https://play.example", true},
        {"the second configured origin", configured.Port(), "http://localhost:8080", true},
        {"another origin", configured.Port(), "https://evil.example", false},
        {"a prefix of a configured origin", configured.Port(), "https://play.exampl", false},
        {"any origin without configuration", plain.Port(), "https://play.example", false},
    };
    for (const auto& c : cases) {
        auto pre = preflight(c.port, c.origin);
        ASSERT_TRUE(pre) << c.what;
        EXPECT_EQ(pre->status, c.allowed ? 200 : 403) << c.what;
        // A header that is absent reads as an empty string, so this also checks that a refused
        // origin gets no header.
        EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << c.what;
        if (c.allowed) {
            EXPECT_NE(pre->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos) << c.what;
            EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("Content-Type"), std::string::npos)
                << c.what;
        }
        httplib::Client cli("127.0.0.1", c.port);
        cli.set_read_timeout(10, 0);
        // A foreign origin still gets status 200 here. The server does not block the request; the
        // browser keeps the answer from the page because the header is missing.
        auto real = cli.Post("/parse/classes/EditStage", {{"Origin", c.origin}},
                             json{{"_method", "GET"}, {"_ApplicationId", APP_ID}, {"_JavaScriptKey", REST_KEY}}.dump(),
                             "text/plain");
        ASSERT_TRUE(real) << c.what;
        EXPECT_EQ(real->status, 200) << c.what;
        EXPECT_EQ(real->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << c.what;
    }
    // This value has no scheme and ends in a slash, so it could not equal an Origin header.
    ServerProcess badOrigin({"--db", "sqlite:" + dir + "/c.sqlite"},
                            {std::string("VANTILE_APP_ID=a"), std::string("VANTILE_REST_KEY=b"),
                             std::string("VANTILE_CORS_ORIGINS=play.example/")});
    EXPECT_EQ(badOrigin.WaitExit(), 2) << "an origin a browser never sends is a configuration error";
    // Both are stopped by hand because their destructors run only at the end of the function,
    // after the folder has been removed.
    configured.Stop();
    plain.Stop();
    std::filesystem::remove_all(dir);
}

// Each block has its own server, which is stopped at the closing brace, so the next block can use
// the same folder.
TEST(VantileServerStartTest, RefusesToStartWithoutKeysAndReadsAConfigFile) {
    char tmpl[] = "/tmp/vantile-server-cfg.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    {
        // The error must name the missing variable, but not repeat the value of the one that was
        // given.
        ServerProcess noKeys({"--db", "sqlite:" + dir + "/db.sqlite"}, {"VANTILE_APP_ID=only-app"});
        EXPECT_FALSE(noKeys.Started());
        EXPECT_EQ(noKeys.WaitExit(), 2);
        EXPECT_NE(noKeys.ErrorOutput().find("VANTILE_REST_KEY"), std::string::npos);
        EXPECT_EQ(noKeys.ErrorOutput().find("only-app"), std::string::npos);
    }
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the server reads it. The comment line and the spaces around one "=" are
        // there to exercise the parser.
        std::ofstream(dir + "/server.conf") << "# keys\nVANTILE_APP_ID = file-app\nVANTILE_REST_KEY=file-key\n";
        // No keys are passed in the environment, so the request below succeeds only if both came
        // from the file.
        ServerProcess fromFile({"--db", "sqlite:" + dir + "/db.sqlite", "--config", dir + "/server.conf"}, {});
        ASSERT_TRUE(fromFile.Started()) << fromFile.ErrorOutput();
        httplib::Client cli("127.0.0.1", fromFile.Port());
        cli.set_read_timeout(10, 0);
        auto r = cli.Get("/parse/classes/Account",
                         {{"X-Parse-Application-Id", "file-app"}, {"X-Parse-REST-API-Key", "file-key"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(fromFile.Stop(), 0);
    }
    {
        // The URL's scheme names a storage that must be refused. Only a failing status is required
        // here, not a certain number.
        ServerProcess badDb({"--db", "mysql://x"}, {"VANTILE_APP_ID=a", "VANTILE_REST_KEY=b"});
        EXPECT_FALSE(badDb.Started());
        EXPECT_NE(badDb.WaitExit(), 0);
    }
    std::filesystem::remove_all(dir);
}

// The base of a shared stage's link: from --public-url, VANTILE_PUBLIC_URL in the environment
// or the config file (the command line wins), answered by the function "publicUrl"; an address
// that no player could open stops the start with the reason.
TEST(VantileServerStartTest, ThePublicUrlIsCheckedAtStartAndAnsweredToClients) {
    char tmpl[] = "/tmp/vantile-server-url.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::ofstream(dir + "/server.conf") << "VANTILE_PUBLIC_URL=https://file.example/game\n";
    const std::vector<std::string> keys = servertest::KeysEnv(APP_ID, REST_KEY);
    // Copies the keys before adding to them, so the rows that use the plain list stay without a
    // public URL.
    auto withEnv = [&keys](const std::string& url) {
        auto env = keys;
        env.push_back("VANTILE_PUBLIC_URL=" + url);
        return env;
    };
    // The rows set two sources to different addresses where precedence matters, so the answer
    // shows which one won: the file beats the environment, and the command line beats the file.
    // With no address the function answers an empty object and not an error.
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        json result;
    } cases[] = {
        {"none", {}, keys, json::object()},
        {"the command line, its trailing slash dropped",
         {"--public-url", "https://play.example/"},
         keys,
         {{"publicUrl", "https://play.example"}}},
        {"the environment", {}, withEnv("http://[::1]:8080/vantile"), {{"publicUrl", "http://[::1]:8080/vantile"}}},
        {"the config file over the environment",
         {"--config", dir + "/server.conf"},
         withEnv("https://env.example"),
         {{"publicUrl", "https://file.example/game"}}},
        {"the command line over the config file",
         {"--config", dir + "/server.conf", "--public-url", "http://127.0.0.1:9000"},
         keys,
         {{"publicUrl", "http://127.0.0.1:9000"}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The running number gives each server its own database file, 0.sqlite, 1.sqlite and so
        // on, and nothing carries over between rows.
        std::vector<std::string> args = {"--db", "sqlite:" + dir + "/" + std::to_string(n++) + ".sqlite"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ServerProcess server(args, c.env);
        ASSERT_TRUE(server.Started()) << c.what << ": " << server.ErrorOutput();
        // The client is a temporary that lives until the end of this statement; the result is held
        // by value and stays valid after it.
        auto r = servertest::LoopbackClient(server.Port())
                     ->Post("/parse/functions/publicUrl",
                            {{"X-Parse-Application-Id", APP_ID}, {"X-Parse-REST-API-Key", REST_KEY}}, "{}",
                            "application/json");
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 200) << c.what;
        EXPECT_EQ(json::parse(r->body, nullptr, false), (json{{"result", c.result}})) << c.what;
    }
    const struct {
        const char* url;
        const char* problem;
    } bad[] = {
        {"play.example", "no http:// or https://"},
        {"ftp://play.example", "no http:// or https://"},
        {"https://", "no host"},
        {"https:///game", "no host"},
        {"https://play example", "spaces"},
        {"https://play.example:0", "a port that is not 1 to 65535"},
        {"https://play.example:", "an empty port"},
        {"https://me@play.example", "a user name"},
        {"https://play.example/#/stage", "fragment"},
        {"https://play_example", "the character '_'"},
    };
    for (const auto& b : bad) {
        ServerProcess refused({"--db", "sqlite:" + dir + "/bad.sqlite", "--public-url", b.url}, keys);
        // The constructor returns as soon as the child's output ends, so a refused start does not
        // use up its 20 seconds. The status has to be exactly 2.
        EXPECT_EQ(refused.WaitExit(), 2) << b.url;
        const std::string err = refused.ErrorOutput();
        // The message must quote the address as it was typed, so that whoever starts the server
        // can find it in the settings.
        EXPECT_NE(err.find(std::string("the public URL '") + b.url + "'"), std::string::npos) << err;
        EXPECT_NE(err.find(b.problem), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
