// A replay's stepping: what the board is handed forward and back, across undos and switches, at
// both ends, and its pace.
#include "session/ReplayFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/Define.h"

namespace {

constexpr int LEVEL = 4;

struct Expected {
    char action;
    bool isPlus;
    int step, stepScore;
    bool plusAfter;
};

// One step in the given direction, and where the replay stands after it.
void ExpectStep(ReplayFlow& replay, bool forward, const Expected& e, const std::string& what) {
    if (forward) {
        replay.StepForward();
    } else {
        replay.StepBack();
    }
    const ReplayFlow::BoardAction next = replay.Next(0.0);
    EXPECT_EQ(next.action, e.action) << what;
    if (next.action != 'B') {
        EXPECT_EQ(next.isPlus, e.isPlus) << what;
    }
    EXPECT_EQ(replay.Step(), e.step) << what;
    EXPECT_EQ(replay.StepScore(), e.stepScore) << what;
    EXPECT_EQ(replay.IsPlus(), e.plusAfter) << what;
    EXPECT_TRUE(replay.IsPaused()) << what << ": a step pauses";
}

ReplayFlow& Started(ReplayFlow& replay, const std::string& actions) {
    EXPECT_TRUE(replay.Prepare(LEVEL, actions, Define::STAGE_MENU_LEVEL));
    replay.Enter(LEVEL);
    EXPECT_TRUE(replay.IsActive());
    return replay;
}

TEST(ReplayFlowTest, StepsForwardAndBackAcrossSwitchesAndUndos) {
    // Left in plus, the switch to minus, right in minus, its undo, up in minus.
    ReplayFlow replay;
    Started(replay, "LSRBU");
    EXPECT_EQ(replay.Of(), 5);
    const Expected forward[] = {
        {'L', true, 1, 1, true},   {'S', false, 1, 1, false}, {'R', false, 2, 2, false},
        {'B', false, 1, 2, false}, {'U', false, 2, 3, false},
    };
    for (int i = 0; i < 5; ++i) ExpectStep(replay, true, forward[i], "forward to " + std::to_string(i + 1));
    EXPECT_EQ(replay.At(), 5);
    replay.StepForward();
    EXPECT_EQ(replay.Next(0.0).action, 0) << "nothing past the end";
    EXPECT_EQ(replay.At(), 5);

    const Expected back[] = {
        {'B', false, 1, 2, false},  // up is undone
        {'R', false, 2, 2, false},  // the undo is taken back: right again, in minus
        {'B', false, 1, 1, false},  // right is undone
        {'S', true, 1, 1, true},    // the switch goes back to plus
        {'B', true, 0, 0, true},    // left is undone
    };
    for (int i = 0; i < 5; ++i) ExpectStep(replay, false, back[i], "back to " + std::to_string(4 - i));
    EXPECT_EQ(replay.At(), 0);
    replay.StepBack();
    EXPECT_EQ(replay.Next(0.0).action, 0) << "nothing before the start";
    EXPECT_EQ(replay.At(), 0);
}

TEST(ReplayFlowTest, AnUndoneSwipeIsMadeAgainInItsOwnMode) {
    // Left in plus, the switch to minus, then the undo of left: taking the undo back must make
    // left in plus, though the board is in minus by then.
    ReplayFlow replay;
    Started(replay, "LSBR");
    for (int i = 0; i < 3; ++i) {
        replay.StepForward();
        replay.Next(0.0);
    }
    EXPECT_FALSE(replay.IsPlus());
    ExpectStep(replay, false, {'L', true, 1, 1, false}, "the undo taken back");
}

TEST(ReplayFlowTest, PlaysAtItsPaceAndStopsAtTheEnd) {
    ReplayFlow replay;
    Started(replay, "LDR");
    EXPECT_FALSE(replay.IsPaused());
    EXPECT_EQ(replay.Speed(), 1);
    const double half = ReplayFlow::ACTION_INTERVAL / 2;
    EXPECT_EQ(replay.Next(half).action, 0) << "half the interval at 1x";
    EXPECT_EQ(replay.Next(half).action, 'L');
    replay.NextSpeed();
    EXPECT_EQ(replay.Speed(), 2);
    EXPECT_EQ(replay.Next(half).action, 'D') << "the same time is a whole interval at 2x";
    replay.TogglePause();
    EXPECT_TRUE(replay.IsPaused());
    EXPECT_EQ(replay.Next(10.0).action, 0) << "paused";
    replay.TogglePause();
    replay.NextSpeed();
    EXPECT_EQ(replay.Speed(), 4);
    EXPECT_EQ(replay.Next(ReplayFlow::ACTION_INTERVAL / 4).action, 'R');
    EXPECT_TRUE(replay.IsPaused()) << "the end pauses";
    replay.TogglePause();
    EXPECT_TRUE(replay.IsPaused()) << "and stays paused";
    replay.NextSpeed();
    EXPECT_EQ(replay.Speed(), 1) << "after 4x comes 1x";
}

TEST(ReplayFlowTest, RefusesWhatCannotBePlayedBack) {
    const struct {
        const char* actions;
        bool playable;
    } cases[] = {
        {"L", true},  {"SLSB", true}, {"LBR", true}, {"", false},  {"S", false},
        {"B", false}, {"LBB", false}, {"LX", false}, {"l", false}, {"L R", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplayFlow::Check(c.actions).empty(), c.playable)
            << c.actions << ": " << ReplayFlow::Check(c.actions);
        ReplayFlow replay;
        EXPECT_EQ(replay.Prepare(LEVEL, c.actions, Define::STAGE_MENU_LEVEL), c.playable) << c.actions;
        replay.Enter(LEVEL);
        EXPECT_EQ(replay.IsActive(), c.playable) << c.actions;
    }
}

TEST(ReplayFlowTest, PlaysOnlyOnTheLevelItWasPreparedFor) {
    ReplayFlow replay;
    ASSERT_TRUE(replay.Prepare(LEVEL, "L", Define::STAGE_CLEAR_LEVEL));
    EXPECT_FALSE(replay.IsActive()) << "not before the transition builds its level";
    EXPECT_EQ(replay.ExitLevel(), Define::STAGE_CLEAR_LEVEL);
    replay.Enter(LEVEL + 1);
    EXPECT_FALSE(replay.IsActive()) << "another level";
    ASSERT_TRUE(replay.Prepare(LEVEL, "L", Define::STAGE_MENU_LEVEL));
    replay.Enter(LEVEL);
    EXPECT_TRUE(replay.IsActive());
    replay.Enter(Define::STAGE_MENU_LEVEL);
    EXPECT_FALSE(replay.IsActive()) << "leaving ends it";
    replay.Enter(LEVEL);
    EXPECT_FALSE(replay.IsActive()) << "once";
}

}  // namespace
