// What each level number stands for, what a clear of it leads to and where it is recorded.
#include "session/PlayFlow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/rules/Define.h"
#include "flow/GameServices.h"
#include "online/WorldStageDataManager.h"

namespace {

using KIND = PlayFlow::KIND;

// The rows cover both sides of the last built-in stage: the one before it leads on to another
// stage, while the last leads to the clear screen. A test play returns to the editor whether it is
// cleared or left.
TEST(PlayFlowTest, EachLevelHasItsKindAndItsFollower) {
    const struct {
        int level;
        KIND kind;
        int afterClear;
        int exit;
    } cases[] = {
        {1, KIND::BUILT_IN, 2, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_MAX_LEVEL - 1, KIND::BUILT_IN, Define::STAGE_MAX_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_MAX_LEVEL, KIND::BUILT_IN, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_WORLD_LEVEL, KIND::WORLD, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_TEST_PLAY_LEVEL, KIND::TEST_PLAY, Define::STAGE_EDIT_LEVEL, Define::STAGE_EDIT_LEVEL},
        {Define::STAGE_TITLE_LEVEL, KIND::TITLE, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_MENU_LEVEL, KIND::MENU, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_CLEAR_LEVEL, KIND::CLEAR, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
        {Define::STAGE_EDIT_LEVEL, KIND::EDIT, Define::STAGE_CLEAR_LEVEL, Define::STAGE_MENU_LEVEL},
    };
    // The level is added to each message, since the line number of a failure would not tell which
    // row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(PlayFlow::KindOf(c.level), c.kind) << c.level;
        EXPECT_EQ(PlayFlow::NextAfterClear(c.level), c.afterClear) << c.level;
        EXPECT_EQ(PlayFlow::ExitLevel(c.level), c.exit) << c.level;
    }
}

// Opens the save in an emptied directory before each test. The path holds the process id but no
// test name, so tests of this class within one process use the same path in turn.
class PlayFlowRecordTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) / ("vantile-playflow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        game.save.InitAt(dir.string());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    GameServices game{"", 1};
};

TEST_F(PlayFlowRecordTest, ClearsAreRecordedWhereTheirKindKeepsThem) {
    PlayFlow& flow = game.play;

    // The move string is as long as the step count, so a mix-up between two records would show in
    // either.
    flow.RecordClear(7, 12, std::string(12, 'U'));
    EXPECT_EQ(flow.ShownBest(7), 12);
    EXPECT_TRUE(game.save.GetUnlockStage(8));
    flow.RecordClear(7, 15, std::string(15, 'U'));
    EXPECT_EQ(flow.ShownBest(7), 12) << "a slower clear keeps the best";
    EXPECT_EQ(game.save.GetBestStepMoves(7), std::string(12, 'U')) << "and the moves of the best";
    // The result screen gets the lower of the record and the clear just made: 12 against 15.
    EXPECT_EQ(flow.ResultBest(7, 15), 12);

    ConnectionManager::EditStage::Fields f;
    f.objectId = "World1";
    f.stageName = "HILL";
    game.worldStages.AddWorldStageData(ConnectionManager::EditStage(f));
    // World stages share one level number, so this id tells which stage the clear belongs to. It
    // has to be set before the clear is recorded.
    flow.SetWorldObjectId("World1");
    flow.RecordClear(Define::STAGE_WORLD_LEVEL, 9, std::string(9, 'U'));
    EXPECT_EQ(flow.ShownBest(Define::STAGE_WORLD_LEVEL), 9);
    EXPECT_EQ(flow.StageName(Define::STAGE_WORLD_LEVEL), "HILL");
    EXPECT_EQ(game.save.GetBestStepScore(7), 12) << "a world clear leaves the built-in records alone";

    // A test play compares with the slot's record, or with itself when the slot has none.
    EXPECT_EQ(flow.ResultBest(Define::STAGE_TEST_PLAY_LEVEL, 6), 6);
    // This is a copy, so the changed step count reaches the save through SetSlotData.
    SaveManager::SlotData slot = *game.save.GetSlotData(0);
    slot.clearStep = 4;
    game.save.SetSlotData(0, slot);
    flow.SetSlotId(0);
    // With the slot chosen, its 4 steps beat the 6 just played.
    EXPECT_EQ(flow.ResultBest(Define::STAGE_TEST_PLAY_LEVEL, 6), 4);
    // The slot has a record by now, but a test play shows none while playing.
    EXPECT_EQ(flow.ShownBest(Define::STAGE_TEST_PLAY_LEVEL), 0);

    // A test play's clear goes into its slot, moves and all, when it is the slot's best.
    flow.RecordClear(Define::STAGE_TEST_PLAY_LEVEL, 3, "UUU");
    // The first clear, 3 steps against the slot's 4, replaces the record. The second, 5 against 3,
    // must change neither the steps nor the moves.
    flow.RecordClear(Define::STAGE_TEST_PLAY_LEVEL, 5, "UUUUU");
    EXPECT_EQ(game.save.GetSlotData(0)->clearStep, 3);
    EXPECT_EQ(game.save.GetSlotData(0)->clearMoves, "UUU");
    EXPECT_EQ(flow.ResultBest(Define::STAGE_TEST_PLAY_LEVEL, 5), 3);
}

}  // namespace
