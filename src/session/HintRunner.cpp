// The sliced hint runner.
#include "session/HintRunner.h"

// Advances the solver by one slice per poll while it is still searching; once cancelled, polls
// return an empty answer until the next Ask.
void SlicedHintRunner::Ask(const HintSolver::Position& position) {
    _solver.Ask(position, _budget);
    _asked = true;
}

void SlicedHintRunner::Cancel() { _asked = false; }

HintSolver::Answer SlicedHintRunner::Poll() {
    if (!_asked) return {};
    if (_solver.Current().state == HintSolver::STATE::SEARCHING) _solver.StepFor(SLICE);
    return _solver.Current();
}
