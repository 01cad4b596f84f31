// The HTTP face of the record service: Parse REST routes as REST clients and the official
// JavaScript SDK send them, key checks, CORS and error bodies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientAddress.h"
#include "RateLimiter.h"
#include "ServerMetrics.h"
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
    // The page's public address, which the function "publicUrl" names; empty: none.
    std::string publicUrl = {};
};

class HttpRoutes {
public:
    HttpRoutes(store::RecordService& service, RoutesConfig config);

    // Answers one request (called on a front-end thread).
    void Handle(const HttpRequest& req, HttpResponse& res);
    // The answer to a request the front end refuses before it reaches a route.
    static void Reject(int status, HttpResponse& res);

    // Requests by route and status, their latencies, rate-limit refusals.
    const ServerMetrics& Metrics() const { return _metrics; }

    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

private:
    // Where the caller's credentials came from: headers, or the body the SDK sends as text/plain.
    struct Credentials {
        std::string appId;
        std::string key;
        std::string sessionToken;
    };
    // A request decoded once: the method after "_method", the class and object id of its path,
    // its body without the SDK's fields, and the caller's credentials.
    struct Call {
        std::string method;
        std::string className;
        std::string objectId;
        nlohmann::json body;
        Credentials credentials;
        // Only while the route runs on the loop (mode NOW, LATER); never on a worker.
        const HttpRequest* request = nullptr;
    };
    // Where a route's handler runs: on the loop, answering at once; on a worker, for work that
    // blocks for long; or started on the loop and answered later without a thread waiting.
    enum class Mode { NOW, WORKER, LATER };
    using Handler = void (HttpRoutes::*)(Call& call, HttpResponse& res);
    struct Route {
        std::string_view method;
        bool hasId;
        std::string_view className;  // empty: any class
        std::vector<RateLimiter*> limits;
        Mode mode;
        Handler handler;
        std::string_view name;  // the metrics' label
    };
    std::vector<Route> RouteTable();

    // Answers the request, its method (after "_method") left in `call`; the index of its route
    // in the metrics' labels.
    size_t Dispatch(const HttpRequest& req, HttpResponse& res, Call& call);
    // False (and the refusal in `res`) when the path, the body or the "_method" is not one of a call.
    bool Decode(const HttpRequest& req, HttpResponse& res, Call& call) const;
    const Route* Match(const Call& call) const;
    bool Authorized(const Credentials& c) const;
    bool OriginAllowed(const std::string& origin) const;
    void Preflight(const HttpRequest& req, HttpResponse& res) const;
    void Health(HttpResponse& res);

    void Find(Call& call, HttpResponse& res);
    void Fetch(Call& call, HttpResponse& res);
    void Save(Call& call, HttpResponse& res);
    void CreateAccount(Call& call, HttpResponse& res);
    void Report(Call& call, HttpResponse& res);
    void Create(Call& call, HttpResponse& res);
    void MakerClear(Call& call, HttpResponse& res);
    void PublicUrl(Call& call, HttpResponse& res);
    void Delete(Call& call, HttpResponse& res);
    // The answer to a create: 201 with the new record's Location, or the refusal.
    static void AnswerCreated(HttpResponse& res, const std::string& className,
                              const store::ServiceResult<nlohmann::json>& result);

    // False (and the refusal in `res`) when the client is over one of the limits; every one
    // must allow the request.
    bool WithinLimits(const std::vector<RateLimiter*>& limiters, const HttpRequest& req, HttpResponse& res);
    ServerMetrics::Limit LimitOf(const RateLimiter* limiter) const;

    store::RecordService& _service;
    const RoutesConfig _config;
    RateLimiter _accounts;
    RateLimiter _networkAccounts;
    RateLimiter _serverAccounts;
    RateLimiter _writes;
    RateLimiter _patterns;
    const std::vector<Route> _routes;  // the first row that fits a call takes it
    ServerMetrics _metrics;
};

}  // namespace server
