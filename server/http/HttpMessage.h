// One HTTP request as the front end hands it to the routes, and the answer they fill in.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;                                        // "GET", "POST", ... as sent
    std::string path;                                          // the target before '?', not decoded
    std::string query;                                         // the target after '?', not decoded
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    std::string remoteAddress;  // the client's IP address as text
    // True once the client has closed its side of the connection; a costly call may ask it as
    // it goes (it costs a system call). Empty for requests that come from no socket.
    std::function<bool()> clientGone;

    // The first header of that name (lower case), or nullptr.
    const std::string* Header(std::string_view lowerName) const {
        for (const auto& [name, value] : headers) {
            if (name == lowerName) return &value;
        }
        return nullptr;
    }
    std::string HeaderOr(std::string_view lowerName, std::string fallback = "") const {
        const std::string* v = Header(lowerName);
        return v ? *v : fallback;
    }
};

struct HttpResponse;
// Hands a request waiting on its answer that answer; called once, from any thread.
using HttpAnswer = std::function<void(HttpResponse)>;

struct HttpResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type and Content-Length
    std::string body;
    // Set by a route whose work blocks for long (a write waiting for its flush): the front end
    // runs it on a worker thread, which fills the answer, and sends that answer in its request's
    // turn; the loop serves its other connections meanwhile.
    std::function<void(HttpResponse&)> deferred;
    // Set by a route that starts work which ends elsewhere (a write answered once its commit is
    // on disk): the loop starts it at once and sends what it is handed, in the request's turn,
    // without a thread waiting meanwhile. It must call the answer exactly once.
    std::function<void(HttpAnswer)> answerLater;

    bool Pending() const { return deferred || answerLater; }
};

}  // namespace server
