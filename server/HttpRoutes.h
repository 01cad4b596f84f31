// The HTTP face of the record service: Parse REST routes as REST clients and the official
// JavaScript SDK send them, key checks, CORS and error bodies.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientAddress.h"
#include "RateLimiter.h"
#include "http/HttpMessage.h"
#include "store/RecordService.h"

namespace server {

struct RoutesConfig {
    std::string appId;                     // never logged
    std::string restKey;                   // never logged
    std::vector<std::string> corsOrigins;  // browser origins allowed to call; "*" for any; none by default
    bool accessLog = false;
    int accountsPerMinute = 0;         // accounts one address may create a minute (and at once); 0: no limit
    int writesPerMinute = 0;           // other creates and saves one address may send a minute; 0: no limit
    int patternsPerMinute = 0;         // pattern ($regex) queries one address may send a minute; 0: no limit
    int networkAccountsPerMinute = 0;  // accounts one IPv4 /24 or IPv6 /48 may create a minute; 0: no limit
    int serverAccountsPerMinute = 0;   // accounts all clients together may create a minute; 0: no limit
    // Peers whose X-Forwarded-For names the client that limits count (ClientAddress).
    std::vector<AddressRange> trustedProxies = {};
};

class HttpRoutes {
public:
    HttpRoutes(store::RecordService& service, RoutesConfig config);

    // Answers one request (called on a front-end thread).
    void Handle(const HttpRequest& req, HttpResponse& res);
    // The answer to a request the front end refuses before it reaches a route.
    static void Reject(int status, HttpResponse& res);

    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

private:
    // Where the caller's credentials came from: headers, or the body the SDK sends as text/plain.
    struct Credentials {
        std::string appId;
        std::string key;
        std::string sessionToken;
    };

    void Dispatch(const HttpRequest& req, HttpResponse& res, std::string& method);
    bool Authorized(const Credentials& c) const;
    bool OriginAllowed(const std::string& origin) const;
    void Preflight(const HttpRequest& req, HttpResponse& res) const;
    // The answer to a create: 201 with the new record's Location, or the refusal.
    static void AnswerCreated(HttpResponse& res, const std::string& className,
                              const store::ServiceResult<nlohmann::json>& result);
    // `sessionToken` may be empty: a hidden stage shows only to its maker's session.
    void Find(HttpResponse& res, const std::string& className, const HttpRequest& req, const nlohmann::json& body,
              const std::string& sessionToken);
    void ReportLater(HttpResponse& res, const std::string& sessionToken, nlohmann::json body);
    void Health(HttpResponse& res);

    // False (and the answer filled) when the client is over its limit for this kind of write.
    bool WithinLimit(RateLimiter& limiter, const HttpRequest& req, HttpResponse& res);
    // The same for a new account, which every one of its limiters must allow.
    bool WithinAccountLimits(const HttpRequest& req, HttpResponse& res);
    bool WithinLimits(std::initializer_list<RateLimiter*> limiters, const HttpRequest& req, HttpResponse& res);

    store::RecordService& _service;
    const RoutesConfig _config;
    RateLimiter _accounts;
    RateLimiter _networkAccounts;
    RateLimiter _serverAccounts;
    RateLimiter _writes;
    RateLimiter _patterns;
};

}  // namespace server
