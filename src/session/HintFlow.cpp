// The play's hint.
#include "session/HintFlow.h"

// Passes the hint question to the runner and keeps its latest answer; _asked decides whether Poll
// and Drop reach the runner. Dropping first cancels a pending question on the old runner.
void HintFlow::UseRunner(std::unique_ptr<HintRunner> runner) {
    Drop();
    _runner = std::move(runner);
}

void HintFlow::Ask(const HintSolver::Position& position, long stamp) {
    _runner->Ask(position);
    _answer = {};
    _asked = true;
    _gaveUp = false;
    _stamp = stamp;
}

void HintFlow::Drop() {
    if (_asked) _runner->Cancel();
    _answer = {};
    _asked = false;
}

void HintFlow::GiveUp() {
    Drop();
    // Set after Drop, which leaves this flag alone; the next Ask clears it.
    _gaveUp = true;
}

void HintFlow::Poll() {
    if (_asked) _answer = _runner->Poll();
}
