// The backend over HTTP: the Parse REST protocol, spoken to vantile-server or a compatible host.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "online/backend/Backend.h"
#include "online/backend/BackendWorker.h"

namespace online {

struct HttpBackendConfig {
    std::string url;  // "http://127.0.0.1:8080" (https where the host offers it)
    std::string mountPath = "/parse";
    std::string appId;  // configuration, never compiled in
    std::string restKey;
    std::chrono::milliseconds timeout{10000};  // for connecting, and for each read and write
};

class HttpBackend final : public Backend {
public:
    explicit HttpBackend(HttpBackendConfig config);
    ~HttpBackend() override;

    void Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                ErrorCallback error) override;
    void Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
               ErrorCallback error) override;
    void Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
              RecordCallback success, ErrorCallback error) override;
    void Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) override;
    void Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
              ErrorCallback error) override;
    void Poll() override { _worker.Poll(); }
    bool WaitIdle(std::chrono::milliseconds timeout) override { return _worker.WaitIdle(timeout); }
    void SetSessionToken(const std::string& token) override { _sessionToken = token; }
    const std::string& SessionToken() const override { return _sessionToken; }

    struct Transport;

private:
    void SubmitRecord(std::string method, std::string path, std::string body, RecordCallback success,
                      ErrorCallback error, bool adoptSession);

    HttpBackendConfig _config;
    std::unique_ptr<Transport> _transport;  // used on the worker thread only
    std::string _sessionToken;
    BackendWorker _worker;  // last: it stops before the transport goes
};

}  // namespace online
