// Static files of the web page, from memory.
#include "WebRoot.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace server {
namespace {

namespace fs = std::filesystem;

// The extension comes with its dot and is matched exactly; one not listed, or none at all, gets
// the generic binary type.
std::string TypeOf(const std::string& ext) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
    };
    auto it = types.find(ext);
    return it == types.end() ? "application/octet-stream" : it->second;
}

// Only PNG is ruled out, being deflated already; MakeFile still drops a gzip copy of another type
// that comes out no smaller.
bool Compressible(const std::string& type) { return type.rfind("image/png", 0) != 0; }

// Compresses in one call. An empty result means failure, which MakeFile treats as having no gzip
// copy.
std::string Gzip(const std::string& in) {
    z_stream z{};
    // 15 window bits + 16: a gzip wrapper, as Content-Encoding: gzip means.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
    // Room for the worst case, so a single Z_FINISH call can reach Z_STREAM_END without a loop to
    // grow the output.
    std::string out(deflateBound(&z, in.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : "";
}

std::string Etag(const std::string& body) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Unsigned char keeps bytes from 0x80 up from being sign-extended into the high bits of the
    // hash; the product wraps modulo 2^64.
    for (unsigned char c : body) h = (h ^ c) * 1099511628211ull;
    char text[24];
    // The quotes are part of an entity tag's syntax. With 16 hex digits and the terminator they
    // take 19 of the 24 bytes.
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
    return text;
}

WebRoot::File MakeFile(std::string body, const std::string& ext) {
    WebRoot::File f;
    f.type = TypeOf(ext);
    // Names carry no version, so the program, the page and its service worker (sw.js, whose check
    // is how a browser keeping the page offline finds a new build) are checked again on every
    // load (an unchanged file costs a 304); icons change rarely.
    f.cacheControl = ext == ".png" ? "public, max-age=86400" : "no-cache";
    f.etag = Etag(body);
    // A body of 256 bytes stays plain; one of 257 is tried.
    if (Compressible(f.type) && body.size() > 256) {
        std::string z = Gzip(body);
        if (!z.empty() && z.size() < body.size()) f.gzipped = std::move(z);
    }
    // Moved last, since the tag and the gzip copy are both computed from it.
    f.body = std::move(body);
    return f;
}

bool AcceptsGzip(const HttpRequest& req) {
    const std::string accept = req.HeaderOr("accept-encoding");
    return accept.find("gzip") != std::string::npos;
}

// The slash matters: "/parse/x" is a record route, while "/parser.js" is still looked up as a
// file.
bool IsRecordRoute(const std::string& path) {
    return path == "/parse" || path.rfind("/parse/", 0) == 0 || path == "/health";
}

}  // namespace

store::Result<WebRoot, std::string> WebRoot::Open(const std::string& dir, const std::string& appId,
                                                  const std::string& restKey) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(dir) / "index.html", ec))
        return std::string("--web-root " + dir + " has no index.html");
    WebRoot root;
    const fs::path base = fs::path(dir);
    // A failed step sets ec and ends the walk; the check after the loop then turns it into an
    // error, so a partly read folder is not served.
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (!name.empty() && name[0] == '.') {
            // Without this the walk would go into a hidden folder and add files whose own names
            // have no leading dot.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // The link test is needed because is_regular_file follows links, and a link could point
        // outside the folder. Directories are passed over here, but the walk still enters them.
        if (it->is_symlink() || !it->is_regular_file()) continue;
        std::ifstream in(p, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        // Catches a file that did not open. An empty file passes, as inserting nothing sets the
        // fail bit on body, not on in.
        if (!in) return std::string("cannot read " + p.string());
        // The key is the request path with forward slashes: css/a.css under the folder becomes
        // "/css/a.css".
        root._files["/" + fs::relative(p, base).generic_string()] = MakeFile(body.str(), p.extension().string());
    }
    if (ec) return std::string("cannot read --web-root " + dir + ": " + ec.message());
    const nlohmann::json settings = {{"appId", appId}, {"restKey", restKey}};
    // Added after the walk, so it replaces a file of the same name in the folder.
    root._files["/vantile-web.json"] = MakeFile(settings.dump(), ".json");
    return root;
}

bool WebRoot::Handle(const HttpRequest& req, HttpResponse& res) const {
    // Tested before the lookup, so a file in the folder named "health" or lying under "parse"
    // never hides a record route.
    if (req.method != "GET" || IsRecordRoute(req.path)) return false;
    // Only names read at start are served, so no path can leave the folder.
    auto it = _files.find(req.path == "/" ? "/index.html" : req.path);
    if (it == _files.end()) {
        res.status = 404;
        res.contentType = "text/plain; charset=utf-8";
        res.body = "not found\n";
        return true;
    }
    const File& f = it->second;
    // Set before the tag is compared, so a 304 carries the caching headers too.
    res.headers = {{"Cache-Control", f.cacheControl}, {"ETag", f.etag}, {"X-Content-Type-Options", "nosniff"}};
    // Sent with the plain body as well whenever a gzip copy exists, so a shared cache does not
    // give one client's encoding to another.
    if (!f.gzipped.empty()) res.headers.emplace_back("Vary", "Accept-Encoding");
    res.contentType = f.type;
    if (req.HeaderOr("if-none-match") == f.etag) {
        res.status = 304;
        return true;
    }
    res.status = 200;
    if (!f.gzipped.empty() && AcceptsGzip(req)) {
        res.headers.emplace_back("Content-Encoding", "gzip");
        res.body = f.gzipped;
    } else {
        res.body = f.body;
    }
    return true;
}

}  // namespace server
