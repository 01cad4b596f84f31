// The event-driven HTTP front end: an accepting thread hands connections in turn to a fixed set
// of event loops; each loop parses and answers its connections' requests on its own thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "http/ConnectionTable.h"
#include "http/EventLoop.h"
#include "store/Result.h"

namespace server {

struct HttpServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;   // 0: any free port
    int loops = 4;  // event-loop threads
    // Threads for deferred answers (saves, new accounts): enough for a write in flight from each
    // of the clients a loaded server sees at once.
    int workers = 64;
    int backlog = 4096;
    HttpLimits limits;
    // Open connections at most, in all and from one client address (an IPv6 client's /64);
    // beyond a cap a new connection is closed at once. At 90 % of maxConnections the loops close
    // their idle keep-alive connections first.
    size_t maxConnections = 10000;
    size_t maxPerAddress = 256;
};

class HttpServer {
public:
    HttpServer(HttpServerConfig config, HttpHandler handler, HttpRejecter reject);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; answers the port actually bound.
    store::Result<int, std::string> Listen();
    // Accepts connections until Stop, then lets the loops finish their answers; blocks.
    void Run();
    // From any thread (a signal thread): ends Run.
    void Stop();

    // For metrics, from any thread.
    size_t OpenConnections() const { return _table.Total(); }
    // Answers made and not yet sent in full to their clients.
    size_t AnswersWaiting() const;

private:
    HttpServerConfig _config;
    ConnectionTable _table;  // outlives the loops, which release their connections into it
    HttpHandler _handler;
    HttpRejecter _reject;
    int _listenFd = -1;
    int _stopFd = -1;  // eventfd
    // One count per loop, each on a cache line of its own: the loops never share a line.
    struct alignas(64) LoopCount {
        std::atomic<size_t> value{0};
    };
    std::unique_ptr<LoopCount[]> _unsentAnswers;
    std::unique_ptr<WorkerPool> _workers;
    std::vector<std::unique_ptr<EventLoop>> _loops;
};

}  // namespace server
