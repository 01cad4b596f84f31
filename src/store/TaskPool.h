// A fixed set of threads for one kind of costly work (move replays, pattern queries) with a
// bounded queue: work beyond it is refused at once, so a flood of it neither grows memory nor
// takes the threads that serve everything else.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace store {

class TaskPool {
public:
    // With 0 threads every task runs on the caller's thread as it is submitted.
    TaskPool(int threads, size_t maxWaiting);
    // Runs what was taken, then ends the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // False, and the work not taken, when maxWaiting tasks already wait for a thread.
    bool TrySubmit(std::function<void()> work);

    struct Counts {
        size_t running = 0;
        size_t waiting = 0;
        uint64_t refused = 0;  // since the start
    };
    // For metrics, from any thread.
    Counts Now();

private:
    void Run();

    const size_t _maxWaiting;
    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _queue;
    size_t _idle = 0;  // threads waiting for work
    std::atomic<size_t> _running{0};
    std::atomic<uint64_t> _refused{0};
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace store
