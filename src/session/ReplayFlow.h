// A replay: a kept clear's actions (L U R D S B) played back on the real board. It holds where
// the playback stands, its pause and speed, and what the board does next; the play screen drives
// the board with it. While a replay plays the player's input moves nothing and its clear is no
// result, so it records nothing.
#pragma once

#include <string>
#include <vector>

class ReplayFlow {
public:
    // Real seconds between two actions at 1x; 2x and 4x divide it.
    static constexpr double ACTION_INTERVAL = 0.6;

    ReplayFlow() = default;
    ReplayFlow(const ReplayFlow&) = delete;
    ReplayFlow& operator=(const ReplayFlow&) = delete;

    // Why `actions` cannot be played back, "" when they can: only the letters L U R D S B, at
    // least one swipe, and a swipe before every B for it to undo.
    static std::string Check(const std::string& actions);

    // Prepares a replay of `actions` on `level`, which plays once the transition builds that
    // level (Enter); leaving it goes to `exitLevel`. False, keeping nothing, when Check refuses.
    bool Prepare(int level, const std::string& actions, int exitLevel);
    // The transition built `level`: the replay prepared for it starts, any other replay ends.
    void Enter(int level);
    bool IsActive() const { return _active; }
    int ExitLevel() const { return _exitLevel; }

    // Actions played so far, of how many; paused; 1, 2 or 4 times the normal pace.
    int At() const { return _at; }
    int Of() const { return static_cast<int>(_forward.size()); }
    bool IsPaused() const { return _paused; }
    int Speed() const { return _speed; }
    // Plays on or pauses; at the end it stays paused.
    void TogglePause();
    // 1x, 2x, 4x, then 1x again.
    void NextSpeed();
    // One action forward or back, at once; the replay pauses.
    void StepForward();
    void StepBack();

    // What the board does next: a swipe (L U R D) made in the mode isPlus, the switch S turned to
    // isPlus, or an undo B; action 0 for nothing.
    struct BoardAction {
        char action = 0;
        bool isPlus = true;
    };
    // Asked once a frame while the board has settled, with the real seconds since the frame
    // before: the next action due, which then counts as played.
    BoardAction Next(double seconds);

    // The play's step (moves not undone), step score (swipes) and mode after the actions played.
    int Step() const { return _after[static_cast<size_t>(_at)].step; }
    int StepScore() const { return _after[static_cast<size_t>(_at)].stepScore; }
    bool IsPlus() const { return _after[static_cast<size_t>(_at)].isPlus; }

private:
    struct Counts {
        int step = 0;
        int stepScore = 0;
        bool isPlus = true;
    };

    // For each action: doing it, and taking it back (an undo for a swipe, the switch back for S,
    // the undone swipe again, in its own mode, for B).
    std::vector<BoardAction> _forward;
    std::vector<BoardAction> _backward;
    std::vector<Counts> _after{Counts{}};  // after 0, 1, ... actions
    int _level = 0;
    int _exitLevel = 0;
    bool _prepared = false;
    bool _active = false;
    int _at = 0;
    bool _paused = false;
    int _speed = 1;
    int _pendingSteps = 0;  // steps asked for, forward (> 0) or back (< 0)
    double _wait = 0.0;     // real seconds since the last action
};
