// Where a hint's search runs: the game asks and polls once a frame on its own thread, and never
// waits. The desktop runs the search on a worker thread (platform::ThreadHintRunner); without
// threads SlicedHintRunner runs a slice of it in each poll.
#pragma once

#include "solver/HintSolver.h"

class HintRunner {
public:
    virtual ~HintRunner() = default;
    // Starts a question about the board as it stands, dropping any unfinished one.
    virtual void Ask(const HintSolver::Position& position) = 0;
    // Drops the question; the search stops as soon as it looks at its cancel flag.
    virtual void Cancel() = 0;
    // The answer so far (SEARCHING while the search runs); once a frame, on the game's thread.
    virtual HintSolver::Answer Poll() = 0;

    // The budget a hint runs under unless its host gives another: the solver's default time and
    // storage.
    static HintSolver::Budget DefaultBudget() { return {}; }
};

// Runs the search on the game's thread, in a slice of time per poll, so that a frame is held
// at most a slice longer than its own work.
class SlicedHintRunner : public HintRunner {
public:
    static constexpr std::chrono::milliseconds SLICE{8};

    explicit SlicedHintRunner(const HintSolver::Budget& budget = DefaultBudget()) : _budget(budget) {}

    void Ask(const HintSolver::Position& position) override;
    void Cancel() override;
    HintSolver::Answer Poll() override;

private:
    HintSolver::Budget _budget;
    HintSolver _solver;
    bool _asked = false;
};
