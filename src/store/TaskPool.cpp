// The queue is emptied before the threads end, so every task taken is run.
#include "store/TaskPool.h"

namespace store {

// Runs submitted tasks on a fixed set of threads fed by one queue. TrySubmit adds a task under the
// mutex and wakes a thread; Run takes tasks in order of arrival and runs them with the mutex
// released. The mutex guards the queue, _idle and _stopping, while the running and refused
// counters are atomic.
TaskPool::TaskPool(int threads, size_t maxWaiting) : _maxWaiting(maxWaiting) {
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Run(); });
}

TaskPool::~TaskPool() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _ready.notify_all();
    for (auto& t : _threads) t.join();
}

bool TaskPool::TrySubmit(std::function<void()> work) {
    if (_threads.empty()) {
        _running.fetch_add(1, std::memory_order_relaxed);
        work();
        _running.fetch_sub(1, std::memory_order_relaxed);
        return true;
    }
    {
        std::lock_guard lock(_mutex);
        // Tasks beyond the idle threads are the ones that wait.
        if (_queue.size() >= _maxWaiting + _idle) {
            _refused.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        _queue.push_back(std::move(work));
    }
    _ready.notify_one();
    return true;
}

TaskPool::Counts TaskPool::Now() {
    Counts c;
    c.running = _running.load(std::memory_order_relaxed);
    c.refused = _refused.load(std::memory_order_relaxed);
    std::lock_guard lock(_mutex);
    c.waiting = _queue.size();
    return c;
}

void TaskPool::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(_mutex);
            ++_idle;
            _ready.wait(lock, [this] { return _stopping || !_queue.empty(); });
            --_idle;
            // The wait ends with an empty queue only when stopping, so queued tasks run before the
            // thread ends.
            if (_queue.empty()) return;
            work = std::move(_queue.front());
            _queue.pop_front();
            _running.fetch_add(1, std::memory_order_relaxed);
        }
        work();
        _running.fetch_sub(1, std::memory_order_relaxed);
    }
}

}  // namespace store
