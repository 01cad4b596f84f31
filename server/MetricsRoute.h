// The admin address's one route: GET /metrics, every figure of the server in the Prometheus
// text format.
#pragma once

#include <atomic>

#include "HttpRoutes.h"
#include "http/HttpMessage.h"
#include "http/HttpServer.h"
#include "store/RecordService.h"

namespace server {

class MetricsRoute {
public:
    MetricsRoute(const HttpRoutes& routes, store::RecordService& service) : _routes(routes), _service(service) {}

    // The public front end, for its connections; until set they count as none.
    void Watch(const HttpServer& front) { _front.store(&front); }
    void Handle(const HttpRequest& req, HttpResponse& res);
    std::string Text();

private:
    const HttpRoutes& _routes;
    store::RecordService& _service;
    std::atomic<const HttpServer*> _front{nullptr};
};

}  // namespace server
