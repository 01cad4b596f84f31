// Routes stay thin: check the keys, decode the request, call the service, encode its answer.
#include "HttpRoutes.h"

#include <chrono>
#include <cstdlib>

#include "base/Log.h"

namespace server {

namespace {

using nlohmann::json;

constexpr const char* JSON_TYPE = "application/json";

void SendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Stored text from other programs may not be valid UTF-8; it must not break the answer.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), JSON_TYPE);
}

void SendError(httplib::Response& res, int status, int code, const std::string& message) {
    SendJson(res, status, {{"code", code}, {"error", message}});
}

int StatusOf(int code) {
    if (code == store::ServiceCode::OBJECT_NOT_FOUND) return 404;
    if (code == store::ServiceCode::INTERNAL_SERVER_ERROR) return 500;
    return 400;
}

// Compares secrets in time independent of where they differ.
bool SameSecret(const std::string& a, const std::string& b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= static_cast<unsigned char>(x ^ y);
    }
    return diff == 0;
}

bool ParseBody(const httplib::Request& req, httplib::Response& res, json& out) {
    out = json::parse(req.body, nullptr, false);
    if (out.is_discarded()) {
        SendError(res, 400, store::ServiceCode::INVALID_JSON, "Invalid JSON");
        return false;
    }
    return true;
}

bool ValidHost(const std::string& h) {
    if (h.empty() || h.size() > 255) return false;
    for (char c : h) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

HttpRoutes::HttpRoutes(store::RecordService& service, std::string appId, std::string restKey, bool accessLog)
    : _service(service), _appId(std::move(appId)), _restKey(std::move(restKey)), _accessLog(accessLog) {}

bool HttpRoutes::Authorized(const httplib::Request& req) const {
    return SameSecret(req.get_header_value("X-Parse-Application-Id"), _appId) &&
           SameSecret(req.get_header_value("X-Parse-REST-API-Key"), _restKey);
}

void HttpRoutes::Reply(httplib::Response& res, const store::ServiceResult<json>& result, int okStatus) const {
    if (!result) {
        SendError(res, StatusOf(result.Error().code), result.Error().code, result.Error().message);
        return;
    }
    SendJson(res, okStatus, result.Value());
}

void HttpRoutes::Install(httplib::Server& http) {
    // Kept simple: std::regex expands bounded repeats into long chains of states. The class
    // whitelist and the id check in the service do the real validation.
    const std::string name = "([A-Za-z_]+)";
    const std::string id = "([^/]+)";
    auto guarded = [this](void (HttpRoutes::*handler)(const httplib::Request&, httplib::Response&)) {
        return [this, handler](const httplib::Request& req, httplib::Response& res) {
            if (!Authorized(req)) {
                SendJson(res, 403, {{"error", "unauthorized"}});
                return;
            }
            (this->*handler)(req, res);
        };
    };
    http.Post("/parse/classes/" + name, guarded(&HttpRoutes::Create));
    http.Get("/parse/classes/" + name, guarded(&HttpRoutes::Find));
    http.Get("/parse/classes/" + name + "/" + id, guarded(&HttpRoutes::Fetch));
    http.Put("/parse/classes/" + name + "/" + id, guarded(&HttpRoutes::Save));
    http.Get("/health", [this](const httplib::Request&, httplib::Response& res) { Health(res); });

    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        switch (res.status) {
        case 404:
            SendError(res, 404, store::ServiceCode::OPERATION_FORBIDDEN, "no such route");
            break;
        case 413:
            SendError(res, 413, store::ServiceCode::INVALID_JSON,
                      "request body larger than " + std::to_string(MAX_BODY_BYTES) + " bytes");
            break;
        default:
            SendError(res, res.status, store::ServiceCode::INVALID_JSON, "bad request");
            break;
        }
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            base::Log::Error(std::string("request failed: ") + e.what());
        } catch (...) {
            base::Log::Error("request failed");
        }
        SendError(res, 500, store::ServiceCode::INTERNAL_SERVER_ERROR, "Internal server error.");
    });
    if (_accessLog) {
        // Method, path and status only: headers carry the keys and session tokens.
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            base::Log::Info(req.method + " " + req.path + " " + std::to_string(res.status));
        });
    }
}

void HttpRoutes::Create(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!ParseBody(req, res, body)) return;
    const std::string className = req.matches[1];
    auto result = _service.Create(req.get_header_value("X-Parse-Session-Token"), className, body);
    if (result) {
        const std::string host = req.get_header_value("Host");
        const std::string path = "/parse/classes/" + className + "/" + result.Value()["objectId"].get<std::string>();
        res.set_header("Location", ValidHost(host) ? "http://" + host + path : path);
    }
    Reply(res, result, 201);
}

void HttpRoutes::Fetch(const httplib::Request& req, httplib::Response& res) {
    Reply(res, _service.Fetch(req.matches[1], req.matches[2]), 200);
}

void HttpRoutes::Save(const httplib::Request& req, httplib::Response& res) {
    json body;
    if (!ParseBody(req, res, body)) return;
    Reply(res, _service.Save(req.get_header_value("X-Parse-Session-Token"), req.matches[1], req.matches[2], body),
          200);
}

void HttpRoutes::Find(const httplib::Request& req, httplib::Response& res) {
    store::FindRequest q;
    q.className = req.matches[1];
    if (req.has_param("where")) {
        q.where = json::parse(req.get_param_value("where"), nullptr, false);
        if (q.where.is_discarded()) {
            SendError(res, 400, store::ServiceCode::INVALID_JSON, "where is not valid JSON");
            return;
        }
    }
    q.order = req.get_param_value("order");
    if (req.has_param("limit")) {
        const std::string v = req.get_param_value("limit");
        char* end = nullptr;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        if (v.empty() || v.size() > 12 || *end != '\0') {
            SendError(res, 400, store::ServiceCode::INVALID_QUERY, "limit must be an integer");
            return;
        }
        q.limit = n;
    }
    if (req.has_param("count")) {
        const std::string v = req.get_param_value("count");
        q.count = v == "1" || v == "true";
    }
    auto found = _service.FindText(q);
    if (!found) {
        SendError(res, StatusOf(found.Error().code), found.Error().code, found.Error().message);
        return;
    }
    res.status = 200;
    res.set_content(std::move(found.Value()), JSON_TYPE);
}

void HttpRoutes::Health(httplib::Response& res) {
    if (_service.Store().Ping()) {
        SendJson(res, 200, {{"status", "ok"}});
    } else {
        SendJson(res, 503, {{"status", "unavailable"}});
    }
}

}  // namespace server
