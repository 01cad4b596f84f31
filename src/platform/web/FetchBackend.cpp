// Requests through emscripten's fetch; answers queue until Poll, as on the desktop's worker.
#include "platform/web/FetchBackend.h"

#include "online/backend/RestRequests.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

namespace online {
namespace {

using nlohmann::json;

// One request in flight: its texts must live until the browser is done with them.
struct Request {
    // Weak, so that an answer arriving after the backend is gone finds nothing to report to.
    std::weak_ptr<FetchBackend::State> state;
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> headerTexts;
    // Points into headerTexts, with a null at the end; headerTexts must not change once this is
    // filled.
    std::vector<const char*> headers;
    std::function<void(bool ok, int status, json body)> finish;
};

// The single end of every request, good or bad: it takes what it needs from the fetch, queues the
// completion for Poll and deletes the Request that _Send allocated. No caller's callback runs
// here.
void Finished(emscripten_fetch_t* fetch, bool transportOk) {
    auto* request = static_cast<Request*>(fetch->userData);
    const int status = static_cast<int>(fetch->status);
    std::string text;
    // Copied before the close below, which frees the fetch and its data.
    if (fetch->data && fetch->numBytes > 0) text.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    emscripten_fetch_close(fetch);
    if (auto state = request->state.lock()) {
        --state->inFlight;
        // Parsing without exceptions: an empty or malformed text becomes a discarded value, which
        // is no object, so a 2xx answer with such a body ends in the error callback.
        json parsed = json::parse(text, nullptr, false);
        auto finish = std::move(request->finish);
        state->done.push_back([finish, transportOk, status, parsed = std::move(parsed)]() mutable {
            finish(transportOk, status, std::move(parsed));
        });
    }
    delete request;
}

void OnSuccess(emscripten_fetch_t* fetch) { Finished(fetch, true); }
// The browser side also reports HTTP errors here. A 404 has a status, so it counts as an answer
// and goes on to rest::AnswerError; status 0 means that no answer came.
void OnError(emscripten_fetch_t* fetch) { Finished(fetch, fetch->status != 0); }

}  // namespace

FetchBackend::FetchBackend(FetchBackendConfig config) : _config(std::move(config)) {}

FetchBackend::~FetchBackend() = default;

// Starts one request and returns at once. The Request is owned by the fetch from here on, through
// userData, and Finished deletes it; the callbacks run later, inside Poll.
void FetchBackend::_Send(const char* method, const std::string& path, const std::string& body, RecordCallback success,
                         ErrorCallback error, bool adoptSession) {
    auto* request = new Request;
    request->state = _state;
    request->method = method;
    request->url = _config.origin + path;
    request->body = body;
    request->headerTexts = {"X-Parse-Application-Id", _config.appId,  "X-Parse-REST-API-Key",
                            _config.restKey,          "Content-Type", "application/json"};
    // The token is read when the request is sent, so a later SetSessionToken does not alter
    // requests already under way.
    if (!_sessionToken.empty())
        request->headerTexts.insert(request->headerTexts.end(), {"X-Parse-Session-Token", _sessionToken});
    for (const std::string& h : request->headerTexts) request->headers.push_back(h.c_str());
    request->headers.push_back(nullptr);
    // Capturing `this` relies on the completion running only from Poll: the queue belongs to the
    // backend's State, and Finished adds nothing once that State is gone.
    request->finish = [this, success = std::move(success), error = std::move(error), adoptSession](
                          bool transportOk, int status, json value) {
        if (!transportOk) {
            if (error) error({BackendErrorCode::CONNECTION_FAILED, "request failed: no answer from the server"});
            return;
        }
        if (status >= 200 && status < 300) {
            if (!value.is_object()) {
                if (error) error({BackendErrorCode::OTHER_CAUSE, "the backend's answer is not a JSON object"});
                return;
            }
            // Taken over before the success callback, so that requests sent from within it already
            // carry the new session.
            if (adoptSession && value.contains("sessionToken") && value["sessionToken"].is_string()) {
                _sessionToken = value["sessionToken"].get<std::string>();
            }
            if (success) success(value);
            return;
        }
        if (error) error(rest::AnswerError(status, value));
    };

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // Copies at most one byte less than the field holds; the init call above zeroed the struct, so
    // the text stays terminated.
    std::strncpy(attr.requestMethod, request->method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = request->headers.data();
    // The fetch keeps this pointer instead of a copy, which is why the body lives in the Request
    // and not in the caller's argument.
    if (!request->body.empty()) {
        attr.requestData = request->body.data();
        attr.requestDataSize = request->body.size();
    }
    attr.timeoutMSecs = _config.timeoutMs;
    attr.userData = request;
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    // Counted before the start, so that the decrement in Finished has its match however early the
    // answer comes.
    ++_state->inFlight;
    emscripten_fetch(&attr, request->url.c_str());
}

void FetchBackend::Poll() {
    // Only the answers queued before this call; ones arriving meanwhile wait for the next Poll.
    std::deque<std::function<void()>> ready;
    // The swap also lets a completion send new requests or queue answers without disturbing the
    // loop below.
    ready.swap(_state->done);
    for (auto& completion : ready) completion();
}

// The timeout is ignored. Finished lowers the count when it queues an answer, so true can come
// back while completions still wait for Poll.
bool FetchBackend::WaitIdle(std::chrono::milliseconds) { return _state->inFlight == 0; }

void FetchBackend::Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                          ErrorCallback error) {
    // The one call that adopts a session: when the created record's answer holds a sessionToken
    // string, later requests are sent with it.
    _Send("POST", rest::ClassPath(_config.mountPath, className), fields.dump(), std::move(success), std::move(error),
          true);
}

void FetchBackend::Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
                         ErrorCallback error) {
    _Send("GET", rest::RecordPath(_config.mountPath, className, objectId), "", std::move(success), std::move(error),
          false);
}

void FetchBackend::Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
                        RecordCallback success, ErrorCallback error) {
    _Send("PUT", rest::RecordPath(_config.mountPath, className, objectId), changes.dump(), std::move(success),
          std::move(error), false);
}

void FetchBackend::Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) {
    _Send("GET", rest::FindPath(_config.mountPath, query), "", rest::QueryAnswer(std::move(success), error),
          std::move(error), false);
}

void FetchBackend::Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
                        ErrorCallback error) {
    _Send("POST", rest::FunctionPath(_config.mountPath, function), params.dump(),
          rest::FunctionAnswer(std::move(success), error), std::move(error), false);
}

}  // namespace online
