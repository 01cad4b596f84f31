// The board on real scene objects: move completion, undo, bump feedback, clears.
#include <gtest/gtest.h>

#include "Fakes.h"
#include "audio/SeList.h"
#include "core/InputController.h"
#include "core/MainStageController.h"
#include "core/NumberCharacterModel.h"
#include "core/StageController.h"
#include "flow/BoardSession.h"
#include "flow/MainController.h"

// Plays whole boards through BoardSession and checks what the player would notice: pieces, step
// counts, sounds, vibration, undo and the level that follows a clear. Layout, Num and CellAt build
// the starting board, Start puts it in the scene, and Apply or a raw key event followed by Frames
// makes the moves. Results are read back from the session's JSON, the main controller and the
// device recorders. RecordingView completes the picture by logging the tile its piece's model
// holds at the moment of a merge pulse, or an empty string when the object has no model.
std::string RecordingView::pieceTile() const {
    const auto* model = gameObject().GetComponent<NumberCharacterModel>();
    return model ? std::to_string(model->TilePos().x) + "," + std::to_string(model->TilePos().y) : "";
}

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Cells not listed keep their default value. If an index is listed twice, the later entry replaces
// the earlier one. The index is not range checked, so build it with CellAt.
StageDataModel Layout(std::initializer_list<std::pair<int, MapData>> cells) {
    StageDataModel stage;
    for (const auto& [index, cell] : cells) stage.MapDataAry()[static_cast<size_t>(index)] = cell;
    return stage;
}

MapData Num(int n, bool lock = false) { return MapData(MAP_TYPE::NUMBER, lock, n); }

// Cells are stored row by row from y 0, five to a row: tile (1, 3) is cell 3 * 5 + 1 = 16.
int CellAt(int x, int y) { return y * Define::STAGE_TILE_NUM_X + x; }

class BoardTest : public testing::Test {
protected:
    DeviceRecorders devices;
    BoardSession session;
};

// Uses a raw key event and single frames instead of Apply, so that the state in the middle of a
// move can be checked. The 2 at the wall takes in the -3 and leaves one piece, 2 - 3 = -1.
TEST_F(BoardTest, MoveCountsAStepOnlyAfterTheEffectTime) {
    session.Start(Layout({{CellAt(0, 3), Num(2)}, {CellAt(1, 3), Num(-3)}}));
    session.Input().SetKeyEvent(InputController::KEY_LEFT);
    session.Frames(1);
    ASSERT_TRUE(session.Board()->IsMoving());
    session.Frames(12);  // 0.2 s
    EXPECT_EQ(session.Main().Step(), 0);
    session.Frames(2);  // 0.233 s
    EXPECT_EQ(session.Main().Step(), 1);
    EXPECT_EQ(session.Main().StepScore(), 1);
    EXPECT_FALSE(session.Board()->IsMoving());
    EXPECT_EQ(session.ToJson()["pieces"].dump(), R"([{"x":0,"y":3,"number":-1,"lock":false,"block":false}])");
}

// The move merges 2 and -3 into -1 and slides the 4 from x 3 to x 2, so the undo has to bring back
// an absorbed piece as well as a position. Step returns to 0, but StepScore keeps the 1.
TEST_F(BoardTest, UndoRestoresMergedPiecesAndLowersOnlyStep) {
    session.Start(Layout({{CellAt(0, 3), Num(2)}, {CellAt(1, 3), Num(-3)}, {CellAt(3, 3), Num(4)}}));
    const std::string before = session.ToJson()["pieces"].dump();
    session.Apply('L');
    // Drops the sounds of the move, so that the first recorded effect is the one of the undo.
    devices.audio.effects.clear();
    session.Apply('B');
    EXPECT_EQ(session.ToJson()["pieces"].dump(), before);
    EXPECT_EQ(session.Main().Step(), 0);
    EXPECT_EQ(session.Main().StepScore(), 1);
    EXPECT_FALSE(devices.audio.effects.empty());
    EXPECT_EQ(devices.audio.EffectIds().front(), SeList::ID_007);
    devices.audio.effects.clear();
    session.Apply('B');  // nothing left to undo: no sound, nothing changes
    EXPECT_TRUE(devices.audio.effects.empty());
    EXPECT_EQ(session.Main().StepScore(), 1);
}

// Both pieces already stand at the left wall. The swipe gives one sound and one vibration but
// counts no step and adds nothing to the history.
TEST_F(BoardTest, AMoveThatMovesNothingBumpsAndLeavesHistories) {
    session.Start(Layout({{CellAt(0, 3), Num(-2)}, {CellAt(0, 4), Num(5)}}));
    session.Apply('L');
    EXPECT_EQ(session.Main().Step(), 0);
    EXPECT_EQ(session.Main().StepScore(), 0);
    EXPECT_EQ(devices.audio.EffectIds(), std::vector<int>{SeList::ID_006});
    EXPECT_EQ(devices.haptics.vibrations, std::vector<int>{5});
    MainStageController* board = session.Board();
    // One entry exists before any move has counted; the successful swipe to the right then makes
    // it two.
    EXPECT_EQ(board->History().size(), 1u);
    session.Apply('R');
    ASSERT_EQ(board->History().size(), 2u);
    EXPECT_EQ(board->History().back().action, 'R');
}

// 3 - 2 = 1 leaves a single positive number, which clears the board. Comparing the full JSON
// afterwards shows that neither a swipe nor an undo changes anything once the result has been
// requested.
TEST_F(BoardTest, AClearRequestsTheResultAndFreezesTheBoard) {
    session.Start(Layout({{CellAt(0, 3), Num(3)}, {CellAt(1, 3), Num(-2)}}));
    session.Apply('L');
    EXPECT_TRUE(session.Cleared());
    EXPECT_EQ(session.Main().Phase(), MainController::PHASE::RESULT);
    EXPECT_EQ(devices.audio.EffectIds().back(), SeList::ID_009);
    const std::string frozen = session.ToJson().dump();
    session.Apply('R');
    session.Apply('B');
    EXPECT_EQ(session.ToJson().dump(), frozen);
}

// Both pieces slide one tile, so a step counts, but the 0 keeps the board from being clear. The
// second half shows that a board without pieces counts no step and is not reported as cleared,
// although the plain rules call an empty board clear.
TEST_F(BoardTest, ZeroStaysUnclearedAndAnEmptyBoardNeverMoves) {
    session.Start(Layout({{CellAt(1, 3), Num(0)}, {CellAt(3, 3), Num(4)}}));
    session.Apply('L');
    EXPECT_EQ(session.Main().Step(), 1);
    EXPECT_FALSE(session.Cleared());

    BoardSession empty;
    empty.Start(StageDataModel());
    for (char c : std::string("LURD")) empty.Apply(c);
    EXPECT_EQ(empty.Main().StepScore(), 0);
    EXPECT_FALSE(empty.Cleared());
}

struct NextLevelCase {
    int level;
    int nextLevel;  // what NextLevel names while the board is played
    int expected;
};

// A single 1 that moves up one tile clears at once. Level 7 leads on to 8, while level 100 has no
// successor and leads to STAGE_CLEAR_LEVEL. A test play returns to the editor level.
TEST_F(BoardTest, NextLevelAfterAClear) {
    const NextLevelCase cases[] = {
        {7, 7, 8},
        {100, 100, Define::STAGE_CLEAR_LEVEL},
        {Define::STAGE_WORLD_LEVEL, Define::STAGE_WORLD_LEVEL, Define::STAGE_CLEAR_LEVEL},
        {Define::STAGE_TEST_PLAY_LEVEL, Define::STAGE_TEST_PLAY_LEVEL, Define::STAGE_EDIT_LEVEL},
    };
    for (const NextLevelCase& c : cases) {
        // Each case needs its own session, because a cleared board takes no more moves.
        BoardSession s;
        s.Start(Layout({{CellAt(2, 2), Num(1)}}), true, c.level);
        s.Context().play.SetNextLevel(c.nextLevel);
        s.Apply('U');
        ASSERT_TRUE(s.Cleared()) << c.level;
        EXPECT_EQ(s.Context().play.NextLevel(), c.expected) << c.level;
    }
}

TEST_F(BoardTest, MergeAndZeroTrapPulseThroughTheView) {
    std::vector<std::string> log;
    StageTemplates& templates = session.Stage().Templates();
    // A copy of the original template. The replacement calls it to build the piece, so capturing
    // the templates by reference would make the lambda call itself.
    const engine::Template plainNumber = templates.number;
    // Must be replaced before Start, which builds the pieces of the board from these templates.
    // Each number piece then carries the recording view besides its normal parts.
    templates.number = [plainNumber, &log](engine::Scene& scene) {
        auto object = plainNumber(scene);
        object->AddComponent<RecordingView>(&log);
        return object;
    };
    session.Start(Layout({{CellAt(0, 0), MapData(MAP_TYPE::ZERO)},
                          {CellAt(1, 0), Num(2)},
                          {CellAt(2, 0), Num(3)},
                          {CellAt(1, 5), Num(0)},
                          {CellAt(0, 5), MapData(MAP_TYPE::ZERO)}}));
    session.Apply('L');  // the 2 lands on the trap and becomes 0; the 0 lands on the other trap
    // Drops the entries of the first move, which has pulses of its own. After it the row holds a 0
    // on the trap at x 0 and the 3 at x 1.
    log.clear();
    session.Apply('L');
    // The 3 merges into the 0 on the trap first, then the trap zeroes the 3: two pulses. The 0
    // resting on the second trap gets none.
    std::vector<std::string> pulses;
    // The log also holds "slide" entries, and this test makes no claim about them.
    for (const auto& entry : log) {
        if (entry.rfind("merge", 0) == 0) pulses.push_back(entry);
    }
    EXPECT_EQ(pulses, (std::vector<std::string>{"merge:0,0", "merge:0,0"}));
    // The merge gives 0 + 3 = 3 and the trap then sets it back to 0, so the number alone could not
    // show that two things happened.
    EXPECT_EQ(session.ToJson()["pieces"][0]["number"], 0);
}

}  // namespace
