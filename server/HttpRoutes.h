// The HTTP face of the record service: Parse REST routes, key checks and error bodies.
#pragma once

#include <string>

#include <httplib.h>

#include "store/RecordService.h"

namespace server {

class HttpRoutes {
public:
    HttpRoutes(store::RecordService& service, std::string appId, std::string restKey, bool accessLog);

    // Registers every route and the error, exception and logging hooks.
    void Install(httplib::Server& http);

    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

private:
    bool Authorized(const httplib::Request& req) const;
    void Reply(httplib::Response& res, const store::ServiceResult<nlohmann::json>& result, int okStatus) const;
    void Create(const httplib::Request& req, httplib::Response& res);
    void Fetch(const httplib::Request& req, httplib::Response& res);
    void Save(const httplib::Request& req, httplib::Response& res);
    void Find(const httplib::Request& req, httplib::Response& res);
    void Health(httplib::Response& res);

    store::RecordService& _service;
    const std::string _appId;
    const std::string _restKey;
    const bool _accessLog;
};

}  // namespace server
