// One front-end thread: an epoll set of connections whose requests it parses and answers itself.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "http/ConnectionTable.h"
#include "http/HttpConnection.h"
#include "http/WorkerPool.h"

namespace server {

class EventLoop {
public:
    // Deferred answers run on workers; the pool must outlive the loop's last connection.
    // Connections are counted in `table`; the loop releases each one it closes. `unsentAnswers`
    // counts the answers its connections have not yet sent in full.
    EventLoop(const HttpLimits& limits, HttpHandler handler, HttpRejecter reject, WorkerPool& workers,
              ConnectionTable& table, std::atomic<size_t>& unsentAnswers);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    void Start();
    // Hands an accepted, non-blocking socket to this loop (from any thread); `key` is the client
    // address it was counted under in the table.
    void Adopt(int fd, std::string key);
    // From any thread: close the idle keep-alive connections now, to make room for new ones.
    void ShedIdle();
    // From any thread: idle connections close at once, the others after their answers are sent
    // (within the write timeout); then the thread ends.
    void Stop();
    void Join();

private:
    struct Entry {
        std::unique_ptr<HttpConnection> connection;
        uint64_t id = 0;
        uint32_t watching = 0;  // the epoll events asked for
        std::string key;        // the client address in the connection table
    };
    struct Completion {
        uint64_t connection;
        HttpResponse res;
    };

    void Run();
    void TakeInbox(HttpConnection::Clock::time_point now);
    void Defer(uint64_t connection, HttpResponse pending);
    // From any thread: the answer of deferred work.
    void Post(uint64_t connection, HttpResponse res);
    HttpDeferrer DeferrerFor(uint64_t connection);
    void Close(HttpConnection* c);
    void Watch(Entry& e);
    void Sweep(HttpConnection::Clock::time_point now);
    void CloseIdle();

    const HttpLimits& _limits;
    HttpHandler _handler;
    HttpRejecter _reject;
    int _epoll = -1;
    int _wake = -1;  // eventfd: new sockets or a stop
    std::mutex _inboxMutex;
    std::vector<std::pair<int, std::string>> _inbox;
    std::vector<Completion> _completions;
    WorkerPool& _workers;
    ConnectionTable& _table;
    std::atomic<size_t>& _unsentAnswers;
    uint64_t _nextId = 1;
    std::unordered_map<uint64_t, HttpConnection*> _byId;  // for completions of deferred work
    size_t _inFlight = 0;  // deferred work started and not yet taken back from _completions
    std::atomic<bool> _stopAsked{false};
    std::atomic<bool> _shedAsked{false};
    std::unordered_map<HttpConnection*, Entry> _connections;
    std::thread _thread;
};

}  // namespace server
