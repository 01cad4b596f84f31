// Traps on real scene objects: their looks over time and their undo.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "audio/SeList.h"
#include "core/InputController.h"
#include "core/MainStageController.h"
#include "core/NumberCharacterModel.h"
#include "core/SwitchBlockTrapModel.h"
#include "flow/BoardSession.h"
#include "flow/MainController.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Sets traps and pieces up in the bottom row and drives them through BoardSession. Tests use Apply
// when only the outcome matters and Swipe when they need to look at the frames in between.
class TrapTest : public testing::Test {
protected:
    DeviceRecorders devices;
    BoardSession session;

    void StartRow(std::initializer_list<std::pair<int, MapData>> cells) {
        StageDataModel stage;
        // In row 0 the cell index equals x, so the pairs can be written with x alone.
        for (const auto& [x, cell] : cells) stage.MapDataAry()[static_cast<size_t>(x)] = cell;
        session.Start(stage);
    }
    // Expects the first trap of the board to be a switch; with any other kind the cast to a
    // reference throws and the test fails.
    SwitchBlockTrapModel& Switch() { return dynamic_cast<SwitchBlockTrapModel&>(session.Board()->TrapAt(0)); }
    // Runs a single frame after the key, so the move has begun but its animation has not ended.
    void Swipe(int key) {
        session.Input().SetKeyEvent(key);
        session.Frames(1);
    }
};

// The -4 steps onto the switch, which arms it, and then steps off, which turns it into a wall. The
// state changes in the first frame of the move, while the sprite follows only between 0.18 and
// 0.22 seconds.
TEST_F(TrapTest, SwitchBlockLooksFollowItsStateAndUndoSkipsTheAnimation) {
    StartRow({{0, MapData(MAP_TYPE::SWITCH)}, {1, MapData(MAP_TYPE::NUMBER, false, -4)}});
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_OFF);

    session.Apply('L');
    EXPECT_EQ(Switch().State(), SwitchBlockTrapModel::STATE::ON);
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_ON);

    // Removes the sounds of the first move, so a found ID_013 must come from the change to a wall.
    devices.audio.effects.clear();
    Swipe(InputController::KEY_RIGHT);
    EXPECT_EQ(Switch().State(), SwitchBlockTrapModel::STATE::BLOCK) << "the state changes at once";
    session.Frames(11);  // 0.18 s: the look waits for the pulse
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_ON);
    session.Frames(2);  // 0.22 s
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_BLOCK);
    const std::vector<int> effects = devices.audio.EffectIds();
    EXPECT_NE(std::find(effects.begin(), effects.end(), SeList::ID_013), effects.end());
    // Lets the move finish before the undo is asked for.
    session.Frames(10);

    // Each undo takes back one move: BLOCK to ON, then ON to OFF, with the sprite matching the
    // state each time.
    session.Apply('B');
    EXPECT_EQ(Switch().State(), SwitchBlockTrapModel::STATE::ON);
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_ON);
    session.Apply('B');
    EXPECT_EQ(Switch().State(), SwitchBlockTrapModel::STATE::OFF);
    EXPECT_EQ(Switch().ShownSprite(), SwitchBlockTrapModel::SP_OFF);
}

// The piece moves from x 2 onto the bolt at x 1 and is locked there. The second swipe moves
// nothing and so counts no step, which means that a single undo takes back both the lock and the
// position.
TEST_F(TrapTest, BoltLockIsUndoneWithTheBoard) {
    StartRow({{1, MapData(MAP_TYPE::BOLT)}, {2, MapData(MAP_TYPE::NUMBER, false, -1)}});
    session.Apply('L');
    // This reference is used across the undo, so the undo has to restore the same piece object and
    // not build another.
    NumberCharacterModel& piece = session.Board()->PieceAt(0);
    EXPECT_TRUE(piece.IsLock());
    EXPECT_EQ(piece.TilePos(), (Define::Tile{1, 0}));
    session.Apply('L');
    EXPECT_EQ(piece.TilePos(), (Define::Tile{1, 0})) << "locked for good";
    EXPECT_EQ(session.Main().Step(), 1);
    session.Apply('B');
    EXPECT_FALSE(piece.IsLock());
    EXPECT_EQ(piece.TilePos(), (Define::Tile{2, 0}));
}

// The block slides onto the trap at x 0 and remains a block, while the 7 moves one tile from x 3
// to x 2. The trap acts only on what stands on its own tile.
TEST_F(TrapTest, ZeroTrapLeavesBlocksAlone) {
    StartRow({{0, MapData(MAP_TYPE::ZERO)}, {1, MapData(MAP_TYPE::BLOCK)}, {3, MapData(MAP_TYPE::NUMBER, false, 7)}});
    session.Apply('L');
    EXPECT_EQ(
        session.ToJson()["pieces"].dump(),
        R"([{"x":0,"y":0,"number":0,"lock":false,"block":true},{"x":2,"y":0,"number":7,"lock":false,"block":false}])");
}

}  // namespace
