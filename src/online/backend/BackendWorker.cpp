// Requests run in submission order on one thread; completions cross back under one mutex.
#include "online/backend/BackendWorker.h"

namespace online {

// Submitted jobs pass through one queue to a single thread, and the completion each job returns
// goes into a second queue that Poll empties on its caller's thread. The mutex guards both queues
// and the flags but is released while a job or a completion runs, so a completion may itself
// submit work.
BackendWorker::BackendWorker() : _thread([this] { Run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void BackendWorker::Submit(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void BackendWorker::Poll() {
    std::deque<Completion> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_done);
    }
    for (auto& c : ready) {
        if (c) c();
    }
}

bool BackendWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, timeout, [&] { return _jobs.empty() && !_busy; });
}

void BackendWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_jobs.empty(); });
        if (_stopping) return;
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set before the lock is released, so WaitIdle does not take the emptied queue for
        // idleness while the last job still runs.
        _busy = true;
        lock.unlock();
        Completion done = job();
        lock.lock();
        _busy = false;
        if (!_stopping) _done.push_back(std::move(done));
        if (_jobs.empty()) _idle.notify_all();
    }
}

}  // namespace online
