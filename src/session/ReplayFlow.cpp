// The replay's position and its stepping.
#include "session/ReplayFlow.h"

#include <utility>

namespace {

// Turns a string of actions into two parallel lists, one that plays each action and one that takes
// it back, and moves an index along them. Prepare builds the lists and the counts after each
// action, Enter then starts the replay from the first action, and Next hands out one action per
// call. The pause, speed and step controls only change what Next reads; they never move the index
// themselves.
bool IsSwipe(char c) { return c == 'L' || c == 'U' || c == 'R' || c == 'D'; }

}  // namespace

std::string ReplayFlow::Check(const std::string& actions) {
    int undoable = 0;
    bool swiped = false;
    for (size_t i = 0; i < actions.size(); ++i) {
        const char c = actions[i];
        if (IsSwipe(c)) {
            ++undoable;
            swiped = true;
        } else if (c == 'B') {
            // In "LBB" the first B uses up the swipe, so the second one, at index 2, is refused. S
            // leaves the count alone.
            if (undoable == 0) return "action " + std::to_string(i) + ": an undo B with no move before it";
            --undoable;
        } else if (c != 'S') {
            return "action " + std::to_string(i) + ": '" + std::string(1, c) + "' is none of L U R D S B";
        }
    }
    if (!swiped) return "no swipe to play";
    return {};
}

bool ReplayFlow::Prepare(int level, const std::string& actions, int exitLevel) {
    if (!Check(actions).empty()) return false;
    _forward.clear();
    _backward.clear();
    // Holds one entry more than the lists, so that the counts can still be read when the index
    // stands at the end.
    _after.assign(1, Counts{});
    std::vector<BoardAction> undoable;
    Counts now;
    for (char c : actions) {
        if (IsSwipe(c)) {
            _forward.push_back({c, now.isPlus});
            _backward.push_back({'B', now.isPlus});
            undoable.push_back({c, now.isPlus});
            ++now.step;
            // An undo lowers step but not stepScore: "LBR" ends with step 1 and stepScore 2.
            ++now.stepScore;
        } else if (c == 'S') {
            now.isPlus = !now.isPlus;
            _forward.push_back({'S', now.isPlus});
            _backward.push_back({'S', !now.isPlus});
        } else {
            _forward.push_back({'B', now.isPlus});
            // The swipe keeps the mode it was made in: in "LSB", taking back the B plays L in plus
            // mode although the switch is now off. Check has ensured that the list is not empty
            // here.
            _backward.push_back(undoable.back());
            undoable.pop_back();
            --now.step;
        }
        _after.push_back(now);
    }
    _level = level;
    _exitLevel = exitLevel;
    _prepared = true;
    _active = false;
    return true;
}

void ReplayFlow::Enter(int level) {
    _active = _prepared && level == _level;
    // One Prepare serves one Enter; entering the same level again without a new Prepare ends the
    // replay.
    _prepared = false;
    _at = 0;
    _paused = false;
    _speed = 1;
    _pendingSteps = 0;
    _wait = 0.0;
}

void ReplayFlow::TogglePause() {
    _pendingSteps = 0;
    _paused = !_paused || _at == Of();
    _wait = 0.0;
}

void ReplayFlow::NextSpeed() { _speed = _speed >= 4 ? 1 : _speed * 2; }

void ReplayFlow::StepForward() {
    _paused = true;
    // Counts the steps already queued: at 3 of 5, at most two more are accepted, so Next cannot
    // run past the list.
    if (_at + _pendingSteps < Of()) ++_pendingSteps;
}

void ReplayFlow::StepBack() {
    _paused = true;
    if (_at + _pendingSteps > 0) --_pendingSteps;
}

ReplayFlow::BoardAction ReplayFlow::Next(double seconds) {
    if (!_active) return {};
    // Queued steps go out one per call, regardless of the pause and the wait.
    if (_pendingSteps > 0) {
        --_pendingSteps;
        return _forward[static_cast<size_t>(_at++)];
    }
    if (_pendingSteps < 0) {
        ++_pendingSteps;
        return _backward[static_cast<size_t>(--_at)];
    }
    if (_paused || _at == Of()) return {};
    _wait += seconds;
    if (_wait < ACTION_INTERVAL / _speed) return {};
    // Drops any surplus time, so a long frame plays one action and not a burst. At 4x the interval
    // is 0.15 seconds.
    _wait = 0.0;
    const BoardAction next = _forward[static_cast<size_t>(_at++)];
    if (_at == Of()) _paused = true;
    return next;
}
