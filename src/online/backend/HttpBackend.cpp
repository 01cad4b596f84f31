// One keep-alive connection on the worker thread; every failure becomes an error callback, never a retry.
#include "online/backend/HttpBackend.h"

#include "online/backend/RestRequests.h"

#include <httplib.h>

namespace online {

namespace {

using nlohmann::json;

// Sends backend calls as Parse REST requests and turns the answers into success or error
// callbacks. The public methods build a path and a body; SubmitRecord adds the headers on the
// calling thread and queues a job, in which Transport::Send blocks the worker until an answer or a
// failure. Send reports either as an Outcome: body counts when ok is true, error when it is false.
// Callbacks and changes of _sessionToken from an answer happen in the completion, during Poll.
struct Outcome {
    bool ok = false;
    json body;
    BackendError error;
};

}  // namespace

struct HttpBackend::Transport {
    httplib::Client client;

    explicit Transport(const HttpBackendConfig& c) : client(c.url) {
        // httplib takes seconds and microseconds apart: 2500 ms becomes 2 s and 500000 us.
        const auto secs = std::chrono::duration_cast<std::chrono::seconds>(c.timeout);
        const auto usecs = std::chrono::duration_cast<std::chrono::microseconds>(c.timeout - secs);
        client.set_connection_timeout(time_t(secs.count()), time_t(usecs.count()));
        client.set_read_timeout(time_t(secs.count()), time_t(usecs.count()));
        client.set_write_timeout(time_t(secs.count()), time_t(usecs.count()));
        // Without it every POST waits for the peer's delayed ACK.
        client.set_tcp_nodelay(true);
        client.set_keep_alive(true);
    }

    Outcome Send(const std::string& method, const std::string& path, const std::string& body,
                 const httplib::Headers& headers) {
        // Any method other than GET and PUT is sent as a POST; a GET ignores body.
        httplib::Result r = method == "GET"   ? client.Get(path.c_str(), headers)
                            : method == "PUT" ? client.Put(path.c_str(), headers, body, "application/json")
                                              : client.Post(path.c_str(), headers, body, "application/json");
        Outcome out;
        // True only when no HTTP answer came, as with a refused connection or a timeout; a status
        // of 500 is still an answer and goes on below.
        if (!r) {
            out.error = {BackendErrorCode::CONNECTION_FAILED, "request failed: " + httplib::to_string(r.error())};
            return out;
        }
        // With exceptions off, text that is not JSON yields a discarded value, whose is_object()
        // is false; both paths below rely on that.
        json parsed = json::parse(r->body, nullptr, false);
        if (r->status >= 200 && r->status < 300) {
            // A 200 with a web page or a JSON array ends here, so the completions can look up keys
            // in the body.
            if (!parsed.is_object()) {
                out.error = {BackendErrorCode::OTHER_CAUSE, "the backend's answer is not a JSON object"};
                return out;
            }
            out.ok = true;
            out.body = std::move(parsed);
            return out;
        }
        out.error = rest::AnswerError(r->status, parsed);
        return out;
    }
};

// The transport reads the member _config, not the moved-from parameter, so _config must stay
// declared first.
HttpBackend::HttpBackend(HttpBackendConfig config)
    : _config(std::move(config)), _transport(std::make_unique<Transport>(_config)) {}

// Written here because unique_ptr needs the complete Transport to delete it.
HttpBackend::~HttpBackend() = default;

void HttpBackend::SubmitRecord(std::string method, std::string path, std::string body, RecordCallback success,
                               ErrorCallback error, bool adoptSession) {
    httplib::Headers headers = {{"X-Parse-Application-Id", _config.appId}, {"X-Parse-REST-API-Key", _config.restKey}};
    // No session means no header at all, not an empty one.
    if (!_sessionToken.empty()) headers.emplace("X-Parse-Session-Token", _sessionToken);
    _worker.Submit([this, method = std::move(method), path = std::move(path), body = std::move(body),
                    headers = std::move(headers), success = std::move(success), error = std::move(error),
                    adoptSession]() -> BackendWorker::Completion {
        Outcome out = _transport->Send(method, path, body, headers);
        if (!out.ok) {
            return [error, e = std::move(out.error)] {
                if (error) error(e);
            };
        }
        return [this, success, adoptSession, value = std::move(out.body)] {
            // The type check keeps get from throwing on a token that is not a string. The token is
            // stored before success runs, so requests made in that callback already use it.
            if (adoptSession && value.contains("sessionToken") && value["sessionToken"].is_string()) {
                _sessionToken = value["sessionToken"].get<std::string>();
            }
            if (success) success(value);
        };
    });
}

void HttpBackend::Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                         ErrorCallback error) {
    // The body is serialized before the call returns, so fields need not outlive it.
    SubmitRecord("POST", rest::ClassPath(_config.mountPath, className), fields.dump(), std::move(success),
                 std::move(error), true);
}

void HttpBackend::Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
                        ErrorCallback error) {
    SubmitRecord("GET", rest::RecordPath(_config.mountPath, className, objectId), "", std::move(success),
                 std::move(error), false);
}

void HttpBackend::Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
                       RecordCallback success, ErrorCallback error) {
    SubmitRecord("PUT", rest::RecordPath(_config.mountPath, className, objectId), changes.dump(), std::move(success),
                 std::move(error), false);
}

void HttpBackend::Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) {
    // The query travels in the URL; QueryAnswer adapts success to the plain JSON that SubmitRecord
    // delivers.
    SubmitRecord("GET", rest::FindPath(_config.mountPath, query), "", rest::QueryAnswer(std::move(success), error),
                 std::move(error), false);
}

void HttpBackend::Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
                       ErrorCallback error) {
    SubmitRecord("POST", rest::FunctionPath(_config.mountPath, function), params.dump(),
                 rest::FunctionAnswer(std::move(success), error), std::move(error), false);
}

}  // namespace online
