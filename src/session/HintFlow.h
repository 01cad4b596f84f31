// The play's hint: the question asked about the board as it stood, and its answer as the runner
// gives it. The play screen shows the answer while the board is still the one asked about.
#pragma once

#include <memory>
#include <utility>

#include "session/HintRunner.h"

class HintFlow {
public:
    HintFlow() : _runner(std::make_unique<SlicedHintRunner>()) {}
    HintFlow(const HintFlow&) = delete;
    HintFlow& operator=(const HintFlow&) = delete;

    // The host's runner (a worker thread on the desktop) in place of the sliced one.
    void UseRunner(std::unique_ptr<HintRunner> runner);

    // The player asked for a hint; the play screen, which knows the board, takes the request.
    void Request() { _requested = true; }
    bool TakeRequest() { return std::exchange(_requested, false); }
    // Asks about the board as it stands; `stamp` tells that board from the next (the play's step
    // and step score).
    void Ask(const HintSolver::Position& position, long stamp);
    // Drops the hint, as when the board it was about has changed.
    void Drop();
    // Drops the hint whose search ran out of budget: nothing was proven, so the hint stops
    // following the board until the player asks again.
    void GiveUp();
    // Once a frame: takes the runner's answer so far.
    void Poll();

    bool Asked() const { return _asked; }
    bool GaveUp() const { return _gaveUp; }
    long Stamp() const { return _stamp; }
    const HintSolver::Answer& Current() const { return _answer; }

private:
    std::unique_ptr<HintRunner> _runner;
    HintSolver::Answer _answer;
    bool _requested = false;
    bool _asked = false;
    bool _gaveUp = false;
    long _stamp = 0;
};
