// Level-triggered epoll: a connection is watched for reading, or for writing while its answers
// wait on a slow reader (so it sends no more requests than it reads answers).
#include "http/EventLoop.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <memory>

namespace server {

namespace {

using Clock = HttpConnection::Clock;

// Deadlines are checked this often, so they hold to within this much.
constexpr std::chrono::milliseconds SWEEP_INTERVAL{200};

}  // namespace

EventLoop::EventLoop(const HttpLimits& limits, HttpHandler handler, HttpRejecter reject, WorkerPool& workers,
                     ConnectionTable& table, std::atomic<size_t>& unsentAnswers)
    : _limits(limits),
      _handler(std::move(handler)),
      _reject(std::move(reject)),
      _workers(workers),
      _table(table),
      _unsentAnswers(unsentAnswers) {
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
        for (const auto& adopted : _inbox) {
            ::close(adopted.first);
            _table.Closed(adopted.second);
        }
    }
    ::close(_wake);
    ::close(_epoll);
}

void EventLoop::Start() {
    _thread = std::thread([this] { Run(); });
}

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
    std::vector<Completion> done;
    {
        std::lock_guard lock(_inboxMutex);
        fds.swap(_inbox);
        done.swap(_completions);
    }
    _inFlight -= done.size();
    for (auto& adopted : fds) {
        auto c = std::make_unique<HttpConnection>(adopted.first, _limits, now, _unsentAnswers);
        HttpConnection* key = c.get();
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.ptr = key;
        if (epoll_ctl(_epoll, EPOLL_CTL_ADD, adopted.first, &ev) != 0) {
            _table.Closed(adopted.second);
            continue;  // the socket closes with c
        }
        const uint64_t id = _nextId++;
        _byId.emplace(id, key);
        _connections.emplace(key, Entry{std::move(c), id, EPOLLIN, std::move(adopted.second)});
    }
    for (Completion& d : done) {
        // A connection that closed meanwhile (the client left) just loses its answer.
        const auto it = _byId.find(d.connection);
        if (it == _byId.end()) continue;
        HttpConnection* c = it->second;
        if (!c->Complete(std::move(d.res), _handler, _reject, DeferrerFor(d.connection), now)) {
            Close(c);
            continue;
        }
        Watch(_connections.at(c));
    }
}

HttpDeferrer EventLoop::DeferrerFor(uint64_t connection) {
    return [this, connection](HttpResponse pending) { Defer(connection, std::move(pending)); };
}

void EventLoop::Defer(uint64_t connection, HttpResponse pending) {
    ++_inFlight;
    // Whatever happens, the request gets one answer, or the loop would wait for it at a stop.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    HttpAnswer answer = [this, connection, answered](HttpResponse res) {
        if (!answered->exchange(true)) Post(connection, std::move(res));
    };
    auto fail = [this, answer] {
        HttpResponse res;
        _reject(500, res);
        answer(std::move(res));
    };
    if (pending.answerLater) {
        try {
            pending.answerLater(answer);
        } catch (const std::exception&) {
            fail();
        }
        return;
    }
    _workers.Submit([answer, fail, work = std::move(pending.deferred)] {
        HttpResponse res;
        try {
            work(res);
        } catch (const std::exception&) {
            fail();
            return;
        }
        answer(std::move(res));
    });
}

void EventLoop::Post(uint64_t connection, HttpResponse res) {
    // Under the lock, so the loop cannot end between the answer's arrival and its wake-up; one
    // wake-up serves every answer that arrives before the loop takes them.
    std::lock_guard lock(_inboxMutex);
    const bool wake = _completions.empty();
    _completions.push_back({connection, std::move(res)});
    if (wake) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(_wake, &one, sizeof one);
    }
}

void EventLoop::Close(HttpConnection* c) {
    epoll_ctl(_epoll, EPOLL_CTL_DEL, c->Fd(), nullptr);
    const auto it = _connections.find(c);
    if (it == _connections.end()) return;
    _byId.erase(it->second.id);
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
    // Writing while answers wait on the client; nothing while deferred work runs; else reading.
    const uint32_t want = e.connection->WantsWrite() ? uint32_t(EPOLLOUT)
                          : e.connection->Busy()     ? 0u
                                                     : uint32_t(EPOLLIN);
    if (want == e.watching) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.ptr = e.connection.get();
    epoll_ctl(_epoll, EPOLL_CTL_MOD, e.connection->Fd(), &ev);
    e.watching = want;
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
        bool woken = false;
        for (int i = 0; i < n; ++i) {
            auto* c = static_cast<HttpConnection*>(events[i].data.ptr);
            if (!c) {
                woken = true;  // taken after this batch: completions may close connections listed in it
                continue;
            }
            const uint32_t ev = events[i].events;
            bool keep = (ev & EPOLLERR) == 0;
            Entry& entry = _connections.at(c);  // stays valid until Close erases it
            const HttpDeferrer defer = DeferrerFor(entry.id);
            if (keep && (ev & EPOLLOUT)) keep = c->OnWritable(_handler, _reject, defer, now);
            if (keep && (ev & (EPOLLIN | EPOLLHUP)) && !c->WantsWrite()) {
                keep = c->OnReadable(_handler, _reject, defer, now);
            }
            if (!keep) {
                Close(c);
                continue;
            }
            Watch(entry);
        }
        if (woken) TakeInbox(now);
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
        // Work started for a client that has gone still answers into this loop: wait for it.
        if (stopping && _connections.empty() && _inFlight == 0) break;
    }
}

}  // namespace server
