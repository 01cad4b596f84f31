// The game's web page served from a folder (--web-root): every file read once at start, with its
// type, an entity tag for revalidation, and a gzip copy for clients that take one; plus the page's
// settings (vantile-web.json: the application keys, which every client of this server holds).
#pragma once

#include <map>
#include <string>

#include "http/HttpMessage.h"
#include "store/Result.h"

namespace server {

class WebRoot {
public:
    // Reads the folder (files in subfolders too; hidden names and links are skipped). An error
    // when it is missing or holds no index.html.
    static store::Result<WebRoot, std::string> Open(const std::string& dir, const std::string& appId,
                                                    const std::string& restKey);

    // Answers GET requests for the page's files and settings; false leaves the request to the
    // record routes (the /parse mount, /health, and every other method).
    bool Handle(const HttpRequest& req, HttpResponse& res) const;

    struct File {
        std::string type;
        std::string cacheControl;
        std::string etag;
        std::string body;
        std::string gzipped;  // empty when compression does not pay
    };
    const std::map<std::string, File>& Files() const { return _files; }

private:
    std::map<std::string, File> _files;  // by request path, "/index.html"
};

}  // namespace server
