// Level-triggered epoll: a connection is watched for reading, or for writing while its answers
// wait on a slow reader (so it sends no more requests than it reads answers).
#include "http/EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace server {

namespace {

using Clock = HttpConnection::Clock;

// Deadlines are checked this often, so they hold to within this much.
constexpr std::chrono::milliseconds SWEEP_INTERVAL{200};

}  // namespace

EventLoop::EventLoop(const HttpLimits& limits, HttpHandler handler, HttpRejecter reject, ConnectionTable& table)
    : _limits(limits), _handler(std::move(handler)), _reject(std::move(reject)), _table(table) {
    _epoll = epoll_create1(EPOLL_CLOEXEC);
    _wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = nullptr;
    epoll_ctl(_epoll, EPOLL_CTL_ADD, _wake, &ev);
}

EventLoop::~EventLoop() {
    Stop();
    Join();
    for (const auto& entry : _connections) _table.Closed(entry.second.key);
    _connections.clear();
    {
        std::lock_guard lock(_inboxMutex);
        for (const auto& [fd, key] : _inbox) {
            ::close(fd);
            _table.Closed(key);
        }
    }
    ::close(_wake);
    ::close(_epoll);
}

void EventLoop::Start() { _thread = std::thread([this] { Run(); }); }

void EventLoop::Join() {
    if (_thread.joinable()) _thread.join();
}

void EventLoop::Adopt(int fd, std::string key) {
    {
        std::lock_guard lock(_inboxMutex);
        _inbox.emplace_back(fd, std::move(key));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(_wake, &one, sizeof one);
}

void EventLoop::ShedIdle() {
    if (_shedAsked.exchange(true)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(_wake, &one, sizeof one);
}

void EventLoop::Stop() {
    _stopAsked = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t w = ::write(_wake, &one, sizeof one);
}

void EventLoop::TakeInbox(Clock::time_point now) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t r = ::read(_wake, &count, sizeof count);
    std::vector<std::pair<int, std::string>> fds;
    {
        std::lock_guard lock(_inboxMutex);
        fds.swap(_inbox);
    }
    for (auto& adopted : fds) {
        auto c = std::make_unique<HttpConnection>(adopted.first, _limits, now);
        HttpConnection* key = c.get();
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.ptr = key;
        if (epoll_ctl(_epoll, EPOLL_CTL_ADD, adopted.first, &ev) != 0) {
            _table.Closed(adopted.second);
            continue;  // the socket closes with c
        }
        _connections.emplace(key, Entry{std::move(c), false, std::move(adopted.second)});
    }
}

void EventLoop::Close(HttpConnection* c) {
    epoll_ctl(_epoll, EPOLL_CTL_DEL, c->Fd(), nullptr);
    const auto it = _connections.find(c);
    if (it == _connections.end()) return;
    _table.Closed(it->second.key);
    _connections.erase(it);
}

void EventLoop::CloseIdle() {
    std::vector<HttpConnection*> idle;
    for (auto& [key, e] : _connections) {
        if (e.connection->IdleKeepAlive()) idle.push_back(key);
    }
    for (HttpConnection* c : idle) Close(c);
}

void EventLoop::Watch(Entry& e) {
    const bool write = e.connection->WantsWrite();
    if (write == e.watchingWrite) return;
    epoll_event ev{};
    ev.events = write ? EPOLLOUT : EPOLLIN;
    ev.data.ptr = e.connection.get();
    epoll_ctl(_epoll, EPOLL_CTL_MOD, e.connection->Fd(), &ev);
    e.watchingWrite = write;
}

void EventLoop::Sweep(Clock::time_point now) {
    std::vector<HttpConnection*> finished;
    for (auto& [key, e] : _connections) {
        if (e.connection->Expired(now, _reject) || (_stopAsked && e.connection->Idle())) finished.push_back(key);
    }
    for (HttpConnection* c : finished) Close(c);
}

void EventLoop::Run() {
    epoll_event events[128];
    auto nextSweep = Clock::now() + SWEEP_INTERVAL;
    bool stopping = false;
    for (;;) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextSweep - Clock::now()).count();
        const int n = epoll_wait(_epoll, events, 128, int(std::max<int64_t>(wait, 0)));
        const auto now = Clock::now();
        for (int i = 0; i < n; ++i) {
            auto* c = static_cast<HttpConnection*>(events[i].data.ptr);
            if (!c) {
                TakeInbox(now);
                continue;
            }
            const uint32_t ev = events[i].events;
            bool keep = (ev & EPOLLERR) == 0;
            if (keep && (ev & EPOLLOUT)) keep = c->OnWritable(now);
            if (keep && (ev & (EPOLLIN | EPOLLHUP)) && !c->WantsWrite()) keep = c->OnReadable(_handler, _reject, now);
            if (!keep) {
                Close(c);
                continue;
            }
            Watch(_connections.at(c));
        }
        // Nearly full: idle keep-alive connections go first, so new clients are not refused.
        if (_shedAsked.exchange(false)) CloseIdle();
        if (_stopAsked && !stopping) {
            // Connections closing after their answers: no new keep-alive is promised.
            stopping = true;
            for (auto& [key, e] : _connections) e.connection->CloseAfterAnswers();
            nextSweep = now;
        }
        if (now >= nextSweep) {
            Sweep(now);
            nextSweep = now + SWEEP_INTERVAL;
        }
        if (stopping && _connections.empty()) break;
    }
}

}  // namespace server
