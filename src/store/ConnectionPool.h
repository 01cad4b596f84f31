// A bounded pool of database connections shared by the server's request threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "store/StoreTypes.h"

namespace store {

template <class Conn>
class ConnectionPool {
public:
    using Factory = std::function<StoreResult<std::unique_ptr<Conn>>()>;

    ConnectionPool(size_t maxSize, Factory factory) : _maxSize(maxSize ? maxSize : 1), _factory(std::move(factory)) {}

    // A borrowed connection; it goes back to the pool when the lease ends unless discarded.
    class Lease {
    public:
        Lease(ConnectionPool* pool, std::unique_ptr<Conn> conn) : _pool(pool), _conn(std::move(conn)) {}
        Lease(Lease&& o) noexcept : _pool(o._pool), _conn(std::move(o._conn)) { o._pool = nullptr; }
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (_pool) _pool->Return(std::move(_conn));
        }
        Conn* operator->() const { return _conn.get(); }
        Conn& operator*() const { return *_conn; }
        // A broken connection is dropped instead of returned; the pool opens a new one later.
        void Discard() { _conn.reset(); }

    private:
        ConnectionPool* _pool;
        std::unique_ptr<Conn> _conn;
    };

    StoreResult<Lease> Acquire() {
        std::unique_lock lock(_mutex);
        _cv.wait(lock, [&] { return !_idle.empty() || _open < _maxSize; });
        if (!_idle.empty()) {
            auto conn = std::move(_idle.back());
            _idle.pop_back();
            return Lease(this, std::move(conn));
        }
        ++_open;
        lock.unlock();
        auto made = _factory();
        if (!made) {
            lock.lock();
            --_open;
            _cv.notify_one();
            return made.Error();
        }
        return Lease(this, std::move(made.Value()));
    }

private:
    void Return(std::unique_ptr<Conn> conn) {
        std::lock_guard lock(_mutex);
        if (conn) {
            _idle.push_back(std::move(conn));
        } else {
            --_open;
        }
        _cv.notify_one();
    }

    const size_t _maxSize;
    Factory _factory;
    std::mutex _mutex;
    std::condition_variable _cv;
    std::vector<std::unique_ptr<Conn>> _idle;
    size_t _open = 0;
};

}  // namespace store
