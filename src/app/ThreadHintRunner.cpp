// The worker-thread hint runner.
#include "app/ThreadHintRunner.h"

#include <utility>

// Runs hint searches on one worker thread, with every shared field but the atomic cancel flag
// guarded by one mutex. A question waits in _pending until the worker takes it, and Poll returns
// an empty answer until the search is done. Each Ask or Cancel raises _asked, and the worker keeps
// an answer only when that number has not moved during its search.
ThreadHintRunner::ThreadHintRunner(const HintSolver::Budget& budget) : _budget(budget), _worker([this] { _Run(); }) {}

ThreadHintRunner::~ThreadHintRunner() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _cancel = true;
    }
    _wake.notify_one();
    _worker.join();
}

void ThreadHintRunner::Ask(const HintSolver::Position& position) {
    {
        std::lock_guard lock(_mutex);
        _cancel = true;
        _pending = position;
        _answer = {};
        ++_asked;
    }
    _wake.notify_one();
}

void ThreadHintRunner::Cancel() {
    std::lock_guard lock(_mutex);
    _cancel = true;
    _pending.reset();
    _answer = {};
    ++_asked;
}

HintSolver::Answer ThreadHintRunner::Poll() {
    std::lock_guard lock(_mutex);
    return _answer;
}

void ThreadHintRunner::_Run() {
    HintSolver solver;
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stop || _pending; });
        if (_stop) return;
        const HintSolver::Position position = std::move(*_pending);
        _pending.reset();
        const unsigned asked = _asked;
        // Cleared under the same lock that takes the question, so an Ask or Cancel that comes
        // later sets it again and is not lost.
        _cancel = false;
        HintSolver::Budget budget = _budget;
        budget.cancel = &_cancel;
        // Unlocked while searching, or Ask, Cancel and Poll would block the game's thread until
        // the search ended.
        lock.unlock();
        HintSolver::Answer answer = solver.NextAction(position, budget);
        lock.lock();
        // A newer question or a drop came in meanwhile: this answer is about another board.
        if (asked == _asked) _answer = std::move(answer);
    }
}
