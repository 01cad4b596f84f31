// The desktop's hint runner: one worker thread owns the solver and answers the newest question;
// the game's thread only hands questions over, sets the cancel flag and reads the answer.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "session/HintRunner.h"

class ThreadHintRunner : public HintRunner {
public:
    // Every question runs under the budget, with the runner's own cancel flag.
    explicit ThreadHintRunner(const HintSolver::Budget& budget = DefaultBudget());
    ~ThreadHintRunner() override;
    ThreadHintRunner(const ThreadHintRunner&) = delete;
    ThreadHintRunner& operator=(const ThreadHintRunner&) = delete;

    void Ask(const HintSolver::Position& position) override;
    void Cancel() override;
    HintSolver::Answer Poll() override;

private:
    void _Run();

    const HintSolver::Budget _budget;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<HintSolver::Position> _pending;  // the newest question, not yet taken
    HintSolver::Answer _answer;                    // of the question numbered _asked
    unsigned _asked = 0;                           // questions asked (or dropped) so far
    bool _stop = false;
    std::atomic<bool> _cancel{false};
    std::thread _worker;  // last: it starts once everything it uses is in place
};
