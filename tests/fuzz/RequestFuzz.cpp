// Request handling as a client would drive it: any bytes on a connection go through the HTTP
// parser, the routes and the record service (a real SQLite store) without a memory fault.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "HttpRoutes.h"
#include "base/Log.h"
#include "http/HttpConnection.h"
#include "store/RecordService.h"
#include "store/SqliteStore.h"

namespace {

struct World {
    std::string dir;
    std::unique_ptr<store::ObjectStore> db;
    std::unique_ptr<store::RecordService> service;
    std::unique_ptr<server::HttpRoutes> routes;
    server::HttpLimits limits;
};

World& TheWorld() {
    static World* w = [] {
        base::Log::SetSink({});
        auto* made = new World;
        char tmpl[] = "/tmp/vantile-fuzz-request.XXXXXX";
        made->dir = mkdtemp(tmpl);
        std::atexit([] { std::filesystem::remove_all(TheWorld().dir); });
        made->db = std::move(store::SqliteStore::Open(made->dir + "/store.sqlite", 1).Value());
        made->service = std::make_unique<store::RecordService>(*made->db);
        // The keys the seed requests carry, so the fuzzer starts past the key check.
        made->routes = std::make_unique<server::HttpRoutes>(
            *made->service, server::RoutesConfig{"fuzz-app", "fuzz-key", {"https://example.com"}, false, 0, 0});
        return made;
    }();
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    if (size > 60000) return 0;  // what one socket buffer takes at once
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds) != 0) return 0;
    ::send(fds[1], data, size, MSG_NOSIGNAL);
    ::shutdown(fds[1], SHUT_WR);
    const auto now = server::HttpConnection::Clock::now();
    {
        std::atomic<size_t> unsentAnswers{0};
        server::HttpConnection c(fds[0], w.limits, now, unsentAnswers);
        auto handler = [&w](const server::HttpRequest& req, server::HttpResponse& res) { w.routes->Handle(req, res); };
        const server::HttpRejecter reject = &server::HttpRoutes::Reject;
        // Work the routes hand off (writes) runs here at once, as a worker or the store would, and is answered.
        std::vector<server::HttpResponse> deferred;
        const server::HttpDeferrer defer = [&deferred](server::HttpResponse pending) {
            deferred.push_back(std::move(pending));
        };
        bool open = true;
        for (int i = 0; i < 64 && open; ++i) {
            open = c.OnReadable(handler, reject, defer, now);
            while (open && !deferred.empty()) {
                server::HttpResponse pending = std::move(deferred.back());
                deferred.pop_back();
                server::HttpResponse res;
                if (pending.answerLater) {
                    pending.answerLater([&res](server::HttpResponse answer) { res = std::move(answer); });
                } else {
                    pending.deferred(res);
                }
                open = c.Complete(std::move(res), handler, reject, defer, now);
            }
            char sink[65536];
            while (::recv(fds[1], sink, sizeof sink, 0) > 0) {}
            if (open && c.WantsWrite()) open = c.OnWritable(handler, reject, defer, now);
        }
        c.Expired(now + std::chrono::hours(1), reject);
    }  // closes fds[0]
    ::close(fds[1]);
    return 0;
}
