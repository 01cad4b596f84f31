// The backend in the browser: the same Parse REST requests as the desktop's HTTP backend, sent
// with the browser's fetch to the server that served the page (or any origin given).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "online/backend/Backend.h"

namespace online {

struct FetchBackendConfig {
    std::string origin;  // "" : the page's own server
    std::string mountPath = "/parse";
    std::string appId;  // from the page's server, never compiled in
    std::string restKey;
    unsigned timeoutMs = 10000;
};

class FetchBackend final : public Backend {
public:
    explicit FetchBackend(FetchBackendConfig config);
    // Answers still on their way are dropped when they arrive.
    ~FetchBackend() override;

    void Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                ErrorCallback error) override;
    void Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
               ErrorCallback error) override;
    void Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
              RecordCallback success, ErrorCallback error) override;
    void Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) override;
    void Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
              ErrorCallback error) override;
    void Poll() override;
    // A page cannot block: true when nothing is in flight.
    bool WaitIdle(std::chrono::milliseconds timeout) override;
    void SetSessionToken(const std::string& token) override { _sessionToken = token; }
    const std::string& SessionToken() const override { return _sessionToken; }

    // What the browser's answers share with this backend; they outlive it.
    struct State {
        std::deque<std::function<void()>> done;
        int inFlight = 0;
    };

private:
    void _Send(const char* method, const std::string& path, const std::string& body, RecordCallback success,
               ErrorCallback error, bool adoptSession);

    FetchBackendConfig _config;
    std::string _sessionToken;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace online
