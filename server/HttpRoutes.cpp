// Routes stay thin: find the real method and the credentials, check the keys, decode the request,
// call the service, encode its answer.
#include "HttpRoutes.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <limits>

#include "base/Log.h"
#include "core/rules/RecordNames.h"
#include "http/QueryString.h"

namespace server {

namespace {

using nlohmann::json;

constexpr std::string_view CLASSES = "/parse/classes/";
// Cloud functions ("/parse/functions/NAME") are decoded as the class "functions/NAME", which no
// record class can be (a class name holds no "/"), so only a function's own row takes them.
constexpr std::string_view FUNCTIONS = "/parse/functions/";
constexpr std::string_view FUNCTION_CLASS = "functions/";

// Fields the official SDK adds to a text/plain body; they are removed before the record is used.
constexpr const char* SDK_FIELDS[] = {"_ApplicationId", "_JavaScriptKey", "_ClientKey",      "_RestKey",
                                      "_SessionToken",  "_ClientVersion", "_InstallationId", "_ContextData"};

// Sets status, type and body but leaves the headers alone, so a caller may add its own before or
// after this call.
void SendJson(HttpResponse& res, int status, const json& body) {
    res.status = status;
    res.contentType = "application/json";
    // Stored text from other programs may not be valid UTF-8; it must not break the answer.
    res.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
}

void SendError(HttpResponse& res, int status, int code, const std::string& message) {
    SendJson(res, status, {{"code", code}, {"error", message}});
}

int StatusOf(int code) {
    if (code == store::ServiceCode::OBJECT_NOT_FOUND) return 404;
    if (code == store::ServiceCode::INTERNAL_SERVER_ERROR) return 500;
    if (code == store::ServiceCode::REQUEST_LIMIT_EXCEEDED) return 503;  // the costly work's threads are all taken
    return 400;
}

void SendServiceError(HttpResponse& res, const store::ServiceError& e) {
    SendError(res, StatusOf(e.code), e.code, e.message);
    if (res.status == 503) res.headers.emplace_back("Retry-After", "1");
}

void Reply(HttpResponse& res, const store::ServiceResult<json>& result, int okStatus) {
    if (!result) {
        SendServiceError(res, result.Error());
        return;
    }
    SendJson(res, okStatus, result.Value());
}

void SendFound(HttpResponse& res, store::ServiceResult<std::string>& found) {
    if (!found) {
        SendServiceError(res, found.Error());
        return;
    }
    res.status = 200;
    res.contentType = "application/json";
    res.body = std::move(found.Value());
}

// Compares secrets in time independent of where they differ.
bool SameSecret(const std::string& a, const std::string& b) {
    // Different lengths count as a difference from the start. Without this the zero padding below
    // would make a text equal to the same text followed by a zero byte.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

// A field that is missing or is not a string reads as empty, so callers treat both as not given.
std::string BodyText(const json& body, const char* field) {
    const auto it = body.find(field);
    return it != body.end() && it->is_string() ? it->get<std::string>() : "";
}

// Changes ASCII letters only, so the result does not depend on the locale: "put" becomes "PUT".
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return s;
}

// Runs a part of a request's handling; an exception becomes a logged 500 in `res` rather than
// the end of the server. False when it threw.
template <class Work>
bool Guarded(HttpResponse& res, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        base::Log::Error(std::string("request failed: ") + e.what());
        // Starts from an empty response, so headers or a pending function set before the exception
        // do not go out with the 500.
        res = HttpResponse{};
        HttpRoutes::Reject(500, res);
        return false;
    }
}

}  // namespace

// The labels of the answers that reach no row: a preflight, a health probe, anything else.
constexpr size_t PREFLIGHT_ROUTE = 0;
constexpr size_t HEALTH_ROUTE = 1;
constexpr size_t NO_ROUTE = 2;
constexpr size_t FIRST_TABLE_ROUTE = 3;

HttpRoutes::HttpRoutes(store::RecordService& service, RoutesConfig config)
    : _service(service),
      _config(std::move(config)),
      _accounts(_config.accountsPerMinute),
      _networkAccounts(_config.networkAccountsPerMinute, RateLimiter::Scope::NETWORK),
      _serverAccounts(_config.serverAccountsPerMinute, RateLimiter::Scope::SERVER),
      _writes(_config.writesPerMinute),
      _patterns(_config.patternsPerMinute),
      _routes(RouteTable()),
      _metrics([this] {
          std::vector<std::string> names = {"preflight", "health", "none"};
          for (const Route& r : _routes) names.emplace_back(r.name);
          return names;
      }()) {}

std::vector<HttpRoutes::Route> HttpRoutes::RouteTable() {
    const std::vector<RateLimiter*> none;
    const std::vector<RateLimiter*> writes = {&_writes};
    const std::vector<RateLimiter*> accounts = {&_accounts, &_networkAccounts, &_serverAccounts};
    return {
        // Pattern queries go to their own threads and answer later; the others answer at once.
        {"GET", false, "", none, Mode::NOW, &HttpRoutes::Find, "find"},
        {"GET", true, "", none, Mode::NOW, &HttpRoutes::Fetch, "fetch"},
        // Writes wait for their commit's flush: off the loop, so its other connections go on.
        {"PUT", true, "", writes, Mode::WORKER, &HttpRoutes::Save, "save"},
        // A new account's session is a second write made in turn: on a worker.
        {"POST", false, RecordNames::ACCOUNT, accounts, Mode::WORKER, &HttpRoutes::CreateAccount, "create_account"},
        // A report counts the stage's reports and may hide it, reads and a write made in turn: on a worker.
        {"POST", false, RecordNames::STAGE_REPORT, writes, Mode::WORKER, &HttpRoutes::Report, "report"},
        // No thread waits for the commit's flush: the store answers once the record is on disk.
        {"POST", false, "", writes, Mode::LATER, &HttpRoutes::Create, "create"},
        // The maker's clear, for a player whose play on the stage has earned it.
        {"POST", false, "functions/makerClear", none, Mode::NOW, &HttpRoutes::MakerClear, "maker_clear"},
        // Where players open the page, the base of a shared stage's link.
        {"POST", false, "functions/publicUrl", none, Mode::NOW, &HttpRoutes::PublicUrl, "public_url"},
        {"DELETE", true, "", none, Mode::NOW, &HttpRoutes::Delete, "delete"},
        {"DELETE", false, "", none, Mode::NOW, &HttpRoutes::Delete, "delete_class"},
    };
}

// Checks only the application id and the key; the session token is passed to the service with each
// write.
bool HttpRoutes::Authorized(const Credentials& c) const {
    return SameSecret(c.appId, _config.appId) && SameSecret(c.key, _config.restKey);
}

// An entry must equal the whole Origin value, scheme and port included, unless it is "*". With an
// empty list no origin is allowed.
bool HttpRoutes::OriginAllowed(const std::string& origin) const {
    for (const auto& allowed : _config.corsOrigins) {
        if (allowed == "*" || allowed == origin) return true;
    }
    return false;
}

void HttpRoutes::Reject(int status, HttpResponse& res) {
    switch (status) {
        case 413:
            SendError(res, 413, store::ServiceCode::INVALID_JSON,
                      "request body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
            return;
        case 431: SendError(res, 431, store::ServiceCode::INVALID_JSON, "request head too large"); return;
        case 408: SendError(res, 408, store::ServiceCode::INVALID_JSON, "request not received in time"); return;
        case 500: SendError(res, 500, store::ServiceCode::INTERNAL_SERVER_ERROR, "Internal server error."); return;
    }
    SendError(res, status, store::ServiceCode::INVALID_JSON, "bad request");
}

void HttpRoutes::Handle(const HttpRequest& req, HttpResponse& res) {
    const auto arrived = std::chrono::steady_clock::now();
    Call call;
    call.method = req.method;
    size_t route = NO_ROUTE;
    Guarded(res, [&] { route = Dispatch(req, res, call); });
    std::string allowedOrigin;
    if (const std::string* origin = req.Header("origin"); origin && req.method != "OPTIONS" && OriginAllowed(*origin)) {
        allowedOrigin = *origin;
    }
    auto finish = [this, allowedOrigin, method = std::move(call.method), path = req.path, route,
                   arrived](HttpResponse& out) {
        if (!allowedOrigin.empty()) {
            out.headers.emplace_back("Access-Control-Allow-Origin", allowedOrigin);
            out.headers.emplace_back("Vary", "Origin");
        }
        if (_config.accessLog) {
            // Method, path and status only: headers and bodies carry the keys and session tokens.
            base::Log::Info(method + " " + path + " " + std::to_string(out.status));
        }
        _metrics.Answered(route, out.status, std::chrono::steady_clock::now() - arrived);
    };
    if (res.answerLater) {
        res.answerLater = [start = std::move(res.answerLater), finish](const HttpAnswer& answer) {
            const HttpAnswer finished = [answer, finish](HttpResponse out) {
                finish(out);
                answer(std::move(out));
            };
            // The front end keeps only the first answer, so a failure's counts only if none came.
            HttpResponse failed;
            if (!Guarded(failed, [&] { start(finished); })) finished(std::move(failed));
        };
        return;
    }
    if (!res.deferred) {
        finish(res);
        return;
    }
    res.deferred = [inner = std::move(res.deferred), finish](HttpResponse& out) {
        Guarded(out, [&] { inner(out); });
        finish(out);
    };
}

// Answers a browser's question before the actual call. The caller's own origin is echoed even when
// the list holds "*", and the browser may keep the answer for 86400 seconds, one day.
void HttpRoutes::Preflight(const HttpRequest& req, HttpResponse& res) const {
    const std::string* origin = req.Header("origin");
    if (!origin || !OriginAllowed(*origin)) {
        SendJson(res, 403, {{"error", "origin not allowed"}});
        return;
    }
    res.status = 200;
    res.contentType = "text/plain";
    res.headers = {{"Access-Control-Allow-Origin", *origin},
                   {"Vary", "Origin"},
                   {"Access-Control-Allow-Methods", "GET, POST, PUT, DELETE, OPTIONS"},
                   {"Access-Control-Allow-Headers",
                    "X-Parse-Application-Id, X-Parse-REST-API-Key, X-Parse-Session-Token, X-Parse-Client-Version, "
                    "X-Parse-Installation-Id, X-Requested-With, Content-Type"},
                   {"Access-Control-Max-Age", "86400"}};
}

size_t HttpRoutes::Dispatch(const HttpRequest& req, HttpResponse& res, Call& call) {
    const std::string& method = call.method;
    if (method == "OPTIONS") {
        Preflight(req, res);
        return PREFLIGHT_ROUTE;
    }
    if ((req.path == "/health" && method == "GET") ||
        (req.path == "/parse/health" && (method == "GET" || method == "POST"))) {
        Health(res);
        return HEALTH_ROUTE;
    }
    if (!Decode(req, res, call)) return NO_ROUTE;
    if (!Authorized(call.credentials)) {
        SendJson(res, 403, {{"error", "unauthorized"}});
        return NO_ROUTE;
    }
    const Route* route = Match(call);
    if (!route) {
        SendError(res, 404, store::ServiceCode::OPERATION_FORBIDDEN, "no such route");
        return NO_ROUTE;
    }
    const size_t label = FIRST_TABLE_ROUTE + size_t(route - _routes.data());
    if (!route->limits.empty() && !WithinLimits(route->limits, req, res)) return label;
    if (route->mode == Mode::WORKER) {
        // The method stays for the access log.
        Call taken = std::move(call);
        call.method = taken.method;
        res.deferred = [this, handler = route->handler, taken = std::move(taken)](HttpResponse& out) mutable {
            (this->*handler)(taken, out);
        };
    } else {
        call.request = &req;
        (this->*route->handler)(call, res);
    }
    return label;
}

bool HttpRoutes::Decode(const HttpRequest& req, HttpResponse& res, Call& call) const {
    auto noRoute = [&res] {
        SendError(res, 404, store::ServiceCode::OPERATION_FORBIDDEN, "no such route");
        return false;
    };
    if (req.path.compare(0, FUNCTIONS.size(), FUNCTIONS) == 0) {
        const std::string name = req.path.substr(FUNCTIONS.size());
        if (name.empty() || name.find('/') != std::string::npos) return noRoute();
        call.className = std::string(FUNCTION_CLASS) + name;
    } else {
        if (req.path.compare(0, CLASSES.size(), CLASSES) != 0) return noRoute();
        const std::string rest = req.path.substr(CLASSES.size());
        const auto slash = rest.find('/');
        call.className = rest.substr(0, slash);
        call.objectId = slash == std::string::npos ? "" : rest.substr(slash + 1);
        if (call.className.empty() || call.objectId.find('/') != std::string::npos ||
            (slash != std::string::npos && call.objectId.empty())) {
            return noRoute();
        }
    }

    // The SDK sends every call as POST with a JSON body (as text/plain, which needs no CORS
    // preflight), the real method in "_method" and the credentials among the fields.
    json& body = call.body;
    body = json::object();
    if (!req.body.empty()) {
        body = json::parse(req.body, nullptr, false);
        if (body.is_discarded()) {
            if (call.method != "GET") {
                SendError(res, 400, store::ServiceCode::INVALID_JSON, "Invalid JSON");
                return false;
            }
            body = json::object();
        }
    }
    Credentials& cred = call.credentials;
    cred = {req.HeaderOr("x-parse-application-id"), req.HeaderOr("x-parse-rest-api-key"),
            req.HeaderOr("x-parse-session-token")};
    if (!body.is_object()) return true;
    if (call.method == "POST") {
        if (const auto m = body.find("_method"); m != body.end()) {
            if (!m->is_string()) {
                SendError(res, 400, store::ServiceCode::INVALID_JSON, "_method must be a string");
                return false;
            }
            call.method = Upper(m->get<std::string>());
            body.erase(m);
        }
    }
    if (cred.appId.empty()) cred.appId = BodyText(body, "_ApplicationId");
    if (cred.key.empty()) {
        for (const char* field : {"_RestKey", "_JavaScriptKey", "_ClientKey"}) {
            cred.key = BodyText(body, field);
            if (!cred.key.empty()) break;
        }
    }
    if (cred.sessionToken.empty()) cred.sessionToken = BodyText(body, "_SessionToken");
    for (const char* field : SDK_FIELDS) body.erase(field);
    return true;
}

const HttpRoutes::Route* HttpRoutes::Match(const Call& call) const {
    const bool function = call.className.rfind(FUNCTION_CLASS, 0) == 0;
    for (const Route& r : _routes) {
        if (r.method == call.method && r.hasId == !call.objectId.empty() &&
            ((r.className.empty() && !function) || r.className == call.className)) {
            return &r;
        }
    }
    return nullptr;
}

void HttpRoutes::Fetch(Call& call, HttpResponse& res) {
    Reply(res, _service.Fetch(call.className, call.objectId, call.credentials.sessionToken), 200);
}

void HttpRoutes::Save(Call& call, HttpResponse& res) {
    Reply(res, _service.Save(call.credentials.sessionToken, call.className, call.objectId, call.body), 200);
}

void HttpRoutes::CreateAccount(Call& call, HttpResponse& res) {
    AnswerCreated(res, call.className, _service.Create(call.credentials.sessionToken, call.className, call.body));
}

void HttpRoutes::Report(Call& call, HttpResponse& res) {
    AnswerCreated(res, call.className, _service.Create(call.credentials.sessionToken, call.className, call.body));
}

void HttpRoutes::Create(Call& call, HttpResponse& res) {
    res.answerLater = [this, token = std::move(call.credentials.sessionToken), className = std::move(call.className),
                       body = std::move(call.body)](const HttpAnswer& answer) {
        _service.CreateThen(token, className, body, [answer, className](store::ServiceResult<json> result) {
            HttpResponse out;
            AnswerCreated(out, className, result);
            answer(std::move(out));
        });
    };
}

void HttpRoutes::MakerClear(Call& call, HttpResponse& res) {
    Reply(res, _service.MakerClear(call.credentials.sessionToken, call.body), 200);
}

void HttpRoutes::PublicUrl(Call&, HttpResponse& res) {
    json result = json::object();
    if (!_config.publicUrl.empty()) result["publicUrl"] = _config.publicUrl;
    SendJson(res, 200, {{"result", result}});
}

void HttpRoutes::Delete(Call&, HttpResponse& res) {
    SendError(res, 400, store::ServiceCode::OPERATION_FORBIDDEN, "Permission denied: records are never removed");
}

bool HttpRoutes::WithinLimits(const std::vector<RateLimiter*>& limiters, const HttpRequest& req, HttpResponse& res) {
    const std::string client = ClientAddress(req, _config.trustedProxies);
    // Looked at first, so a request refused by one limit takes nothing from the others.
    RateLimiter* over = nullptr;
    for (RateLimiter* l : limiters) {
        if (!over && l->SecondsUntilAllowed(client) > 0) over = l;
    }
    for (RateLimiter* l : limiters) {
        if (!over && !l->Allow(client)) over = l;
    }
    if (!over) return true;
    _metrics.Refused(LimitOf(over));
    const char* refusal = "Too many requests from this address";
    if (over->CountedBy() == RateLimiter::Scope::NETWORK) refusal = "Too many requests from this network";
    if (over->CountedBy() == RateLimiter::Scope::SERVER) refusal = "Too many new accounts on this server; try later";
    SendError(res, 429, store::ServiceCode::REQUEST_LIMIT_EXCEEDED, refusal);
    res.headers.emplace_back("Retry-After", std::to_string(std::max(1, over->SecondsUntilAllowed(client))));
    return false;
}

ServerMetrics::Limit HttpRoutes::LimitOf(const RateLimiter* limiter) const {
    if (limiter == &_accounts) return ServerMetrics::Limit::ACCOUNT;
    if (limiter == &_networkAccounts) return ServerMetrics::Limit::NETWORK_ACCOUNT;
    if (limiter == &_serverAccounts) return ServerMetrics::Limit::SERVER_ACCOUNT;
    if (limiter == &_patterns) return ServerMetrics::Limit::PATTERN;
    return ServerMetrics::Limit::WRITE;
}

void HttpRoutes::AnswerCreated(HttpResponse& res, const std::string& className,
                               const store::ServiceResult<json>& result) {
    // A path on this server: the Host header is the client's word, and the server is not told
    // the address it is reached at (behind a proxy, not its own).
    if (result) {
        res.headers.emplace_back("Location",
                                 "/parse/classes/" + className + "/" + result.Value()["objectId"].get<std::string>());
    }
    Reply(res, result, 201);
}

void HttpRoutes::Find(Call& call, HttpResponse& res) {
    const HttpRequest& req = *call.request;
    const json& body = call.body;
    // Parameters from the URL come as text; from an SDK body as typed JSON. The body wins.
    json params = json::object();
    for (auto& [name, value] : ParseQueryString(req.query)) params[name] = std::move(value);
    if (body.is_object()) {
        for (const auto& [name, value] : body.items()) params[name] = value;
    }
    store::FindRequest q;
    q.className = call.className;
    // A hidden stage shows only to its maker's session.
    q.sessionToken = call.credentials.sessionToken;
    if (const auto w = params.find("where"); w != params.end()) {
        q.where = w->is_string() ? json::parse(w->get<std::string>(), nullptr, false) : *w;
        if (q.where.is_discarded()) {
            SendError(res, 400, store::ServiceCode::INVALID_JSON, "where is not valid JSON");
            return;
        }
    }
    if (const auto o = params.find("order"); o != params.end()) {
        if (!o->is_string()) {
            SendError(res, 400, store::ServiceCode::INVALID_QUERY, "order must be a text");
            return;
        }
        q.order = o->get<std::string>();
    }
    // Parameters that would change the answer's shape are refused rather than ignored.
    for (const char* unsupported : {"keys", "include", "excludeKeys", "explain"}) {
        if (params.contains(unsupported)) {
            SendError(res, 400, store::ServiceCode::INVALID_QUERY, std::string(unsupported) + " is not supported");
            return;
        }
    }
    for (const char* name : {"limit", "skip"}) {
        const auto l = params.find(name);
        if (l == params.end()) continue;
        std::optional<int64_t> n;
        if (l->is_number_unsigned() && l->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
            n = std::numeric_limits<int64_t>::max();  // saturated, as for a text
        } else if (l->is_number_integer()) {
            n = l->get<int64_t>();
        } else if (l->is_string()) {
            const std::string& v = l->get_ref<const std::string&>();
            char* end = nullptr;
            // Out of range saturates: a huge limit is then cut like any other, a huge skip skips all.
            const long long parsed = std::strtoll(v.c_str(), &end, 10);
            if (!v.empty() && *end == '\0') n = parsed;
        }
        if (!n) {
            SendError(res, 400, store::ServiceCode::INVALID_QUERY, std::string(name) + " must be an integer");
            return;
        }
        (std::string(name) == "limit" ? q.limit : q.skip) = *n;
    }
    if (const auto c = params.find("count"); c != params.end()) {
        const bool on = *c == 1 || *c == true || *c == "1" || *c == "true";
        if (!on && *c != 0 && *c != false && *c != "0" && *c != "false") {
            SendError(res, 400, store::ServiceCode::INVALID_QUERY, "count must be 1 or 0 (true or false)");
            return;
        }
        q.count = on;
    }
    // A query nobody waits for any more stops; the socket is looked at every few milliseconds.
    if (req.clientGone) {
        q.cancelled = [gone = req.clientGone, next = std::chrono::steady_clock::time_point{}, left = false]() mutable {
            const auto now = std::chrono::steady_clock::now();
            if (left || now < next) return left;
            next = now + std::chrono::milliseconds(10);
            left = gone();
            return left;
        };
    }
    if (store::RecordService::HasPattern(q) && !WithinLimits({&_patterns}, req, res)) return;
    if (auto found = _service.FindTextAtOnce(q)) {
        SendFound(res, *found);
        return;
    }
    // Patterns run on their own threads, so this loop serves its other connections meanwhile.
    res.answerLater = [this, q = std::move(q)](const HttpAnswer& answer) {
        _service.FindPatternThen(q, [answer](store::ServiceResult<std::string> found) {
            HttpResponse out;
            SendFound(out, found);
            answer(std::move(out));
        });
    };
}

void HttpRoutes::Health(HttpResponse& res) {
    // Asks the store on each request, so the answer shows whether records can be reached and not
    // just that the server runs.
    if (_service.Store().Ping()) {
        SendJson(res, 200, {{"status", "ok"}});
    } else {
        SendJson(res, 503, {{"status", "unavailable"}});
    }
}

}  // namespace server
