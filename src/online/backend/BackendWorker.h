// The one background thread of the game: runs backend requests and queues their completions.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace online {

class BackendWorker {
public:
    // A job runs on the worker thread and returns the completion to run in Poll().
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    BackendWorker();
    // Finishes the running job, drops the rest and every undelivered completion.
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    void Submit(Job job);
    // Runs the completions queued before the call; ones queued meanwhile wait for the next Poll.
    void Poll();
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    std::deque<Completion> _done;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace online
