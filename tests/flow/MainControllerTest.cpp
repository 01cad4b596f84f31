// The phase machine: phase requests and the recording of results in the save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Devices.h"
#include "flow/BoardSession.h"
#include "flow/GameServices.h"
#include "flow/MainController.h"
#include "platform/RecordingDevices.h"
#include "save/SaveManager.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;
using PHASE = MainController::PHASE;

// A board that clears in one move (L), or in three (R L L) with an undone detour.
StageDataModel OneMoveStage() {
    // A fresh board for each call, with a 3 in cell 0 and a -1 in cell 1.
    StageDataModel stage;
    stage.MapDataAry()[0] = MapData(MAP_TYPE::NUMBER, false, 3);
    stage.MapDataAry()[1] = MapData(MAP_TYPE::NUMBER, false, -1);
    return stage;
}

// Gives each test a save directory of its own and a helper that plays a board through to its
// result, so the tests can look at what the clear left in the save.
class ResultTest : public testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and the test name both go into the path, so tests running side by side do
        // not share a save.
        dir =
            std::filesystem::path(testing::TempDir()) / ("vantile-result-" + std::to_string(::getpid()) + "-" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers under the same name would bring in old records, so the directory is emptied
        // and made again before the save opens in it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game.save.InitAt(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    GameServices game;

    // Plays the moves, one letter each, in a new session on the shared services, so records add up
    // over several calls. A failed ASSERT here leaves this helper but not the calling test, which
    // goes on to its own checks.
    void Clear(int level, const std::string& moves) {
        BoardSession session(game.Context());
        session.Start(OneMoveStage(), true, level);
        for (char c : moves) session.Apply(c);
        ASSERT_TRUE(session.Cleared()) << moves;
        ASSERT_EQ(session.Main().Phase(), PHASE::RESULT);
    }
};

TEST_F(ResultTest, FirstClearUnlocksTheNextStageAndLaterClearsOnlyLowerTheBest) {
    SaveManager& save = game.save;
    // R counts 1, B takes the piece back but not the count, and L makes 2.
    Clear(Define::UNLOCK_WORLD_LEVEL, "RBL");  // the undone move still counts: 2
    EXPECT_TRUE(save.GetUnlockStage(Define::UNLOCK_WORLD_LEVEL + 1));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_EQ(save.GetBestStepScore(Define::UNLOCK_WORLD_LEVEL), 2);
    // Three swipes count here, R, R and L, so the score is 3 against a best of 2.
    Clear(Define::UNLOCK_WORLD_LEVEL, "RBRBL");
    EXPECT_EQ(save.GetBestStepScore(Define::UNLOCK_WORLD_LEVEL), 2) << "a slower clear keeps the best";
    Clear(Define::UNLOCK_WORLD_LEVEL, "L");
    EXPECT_EQ(save.GetBestStepScore(Define::UNLOCK_WORLD_LEVEL), 1);
    // The record survives a restart of the store.
    save.InitAt(dir.string());
    EXPECT_EQ(save.GetBestStepScore(Define::UNLOCK_WORLD_LEVEL), 1);
}

// Each unlock flag hangs on its own level, so clearing the edit level must leave the world flag
// unset. The last stage has no follower to unlock, yet its clear must still be recorded.
TEST_F(ResultTest, EditUnlockAndTheLastStage) {
    SaveManager& save = game.save;
    Clear(Define::UNLOCK_EDIT_LEVEL, "L");
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_FALSE(save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    Clear(Define::STAGE_MAX_LEVEL, "L");
    EXPECT_TRUE(save.GetUnlockStage(Define::STAGE_MAX_LEVEL));
    EXPECT_EQ(save.GetBestStepScore(Define::STAGE_MAX_LEVEL), 1);
}

TEST_F(ResultTest, WorldAndTestPlaysLeaveTheStageRecordsAlone) {
    SaveManager& save = game.save;
    // Compared with a count taken beforehand, so the check does not depend on how many stages a
    // new save starts with.
    const int32_t before = save.GetClearStageNum();
    Clear(Define::STAGE_TEST_PLAY_LEVEL, "L");
    EXPECT_EQ(save.GetClearStageNum(), before);
}

// A request waits until the next frame, and a later one replaces it. MENU is therefore never
// entered, and the previous phase is still TITLE.
TEST(PhaseTest, OnlyTheLastRequestBeforeAStepIsApplied) {
    BoardSession session;
    MainController& main = session.Main();
    ASSERT_EQ(main.Phase(), PHASE::TITLE);
    main.NextPhase(PHASE::MENU);
    main.NextPhase(PHASE::READY);
    session.Frames(1);
    EXPECT_EQ(main.Phase(), PHASE::READY);
    EXPECT_EQ(main.PrevPhase(), PHASE::TITLE);
}

TEST(PhaseTest, GoingToALevelGetsItReadyOnlyWhileThePhaseControllerLives) {
    GameServices game{"", 1};
    {
        // The session sits in an inner block so that it is destroyed while the services live on.
        BoardSession session(game.Context());
        session.Frames(1);
        game.play.GoTo(Define::STAGE_MENU_LEVEL);
        EXPECT_EQ(game.play.NextLevel(), Define::STAGE_MENU_LEVEL);
        // Without an argument NextPhase reads the request. No frame has run since GoTo, so this
        // checks what was asked for, not the current phase.
        EXPECT_EQ(session.Main().NextPhase(), PHASE::READY);
    }
    // Its phase controller is gone: the next level is kept, and nothing runs.
    game.play.GoTo(3);
    EXPECT_EQ(game.play.NextLevel(), 3);
}

// No frame runs here: the second write alone moves 7 to the previous level and makes 8 the current
// one.
TEST(PhaseTest, LevelWritesKeepThePreviousLevel) {
    BoardSession session;
    session.Context().play.SetLevel(7);
    session.Context().play.SetLevel(8);
    EXPECT_EQ(session.Context().play.PrevLevel(), 7);
    EXPECT_EQ(session.Context().play.Level(), 8);
}

}  // namespace

namespace {

// A save of its own, with reminders allowed (the default).
class ForegroundTest : public ResultTest {};

// Drives the foreground changes in two ways, by direct calls and through the scene's input, and
// compares the whole list of notification calls, order included.
TEST_F(ForegroundTest, EachChangeOfForegroundActsOnce) {
    ASSERT_TRUE(game.save.IsNotification());
    platform::RecordingNotifications notifications;
    // Installed before the session is built, because start-up already makes calls that the test
    // expects.
    engine::Devices::SetNotifications(&notifications);
    // The delays are in seconds: 30 days are 30 * 86400 = 2592000, and likewise 259200 for 3 days
    // and 604800 for 7.
    const std::vector<std::string> back = {"channel remind_alarm_30day", "send remind_alarm_30day 2592000",
                                           "cancel scheduled", "cancel shown"};
    const std::vector<std::string> away = {"cancel scheduled",           "cancel shown",
                                           "channel remind_alarm_3day",  "send remind_alarm_3day 259200",
                                           "channel remind_alarm_7day",  "send remind_alarm_7day 604800",
                                           "channel remind_alarm_30day", "send remind_alarm_30day 2592000"};
    // Strings the expected runs together in the order given, to match the recorder's single flat
    // list.
    auto joined = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    {
        BoardSession session(game.Context());  // start-up runs the coming-back path once
        EXPECT_EQ(notifications.calls, back);
        MainController& main = session.Main();
        main.OnGameStop(true);  // focus lost
        main.OnGameStop(true);  // and the pause notice for the same change
        main.OnGameStop(false);
        main.OnGameStop(false);
        // This change arrives as input, so nothing happens until the next frame reads it.
        session.scene().input().focusLost = true;
        session.Frames(1);
        EXPECT_EQ(notifications.calls, joined({back, away, back, away}));
        // The four runs send 1 + 3 + 1 + 3 = 8 reminders, but each run also cancels. What stays
        // scheduled is the three sent after the last cancel.
        EXPECT_EQ(notifications.scheduled.size(), 3u);
        EXPECT_TRUE(main.IsGameStop());
    }
    // The recorder is a local object, so the global pointer to it must be cleared before the test
    // returns.
    engine::Devices::SetNotifications(nullptr);
}

}  // namespace
