// Random boards played with random swipes, undos and switches on the real piece and trap looks:
// after every action the scene must show exactly the board the rules give, and the board's
// history must hold one state per move on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/scene/SceneParts.h"
#include "base/Log.h"
#include "core/AbstractTrapModel.h"
#include "core/MainStageController.h"
#include "core/NumberCharacterModel.h"
#include "core/StageController.h"
#include "core/SwitchBlockTrapModel.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "flow/BoardSession.h"
#include "flow/GameServices.h"
#include "flow/MainController.h"
#include "looks/LookNames.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Plays random action strings on a real board session and, in parallel, on a plain stack of rule
// boards, and compares the two after each action. A swipe that changes the board pushes a state,
// an undo pops one and a switch only flips the sign. Pieces from both sides are turned into the
// same short text, so what the sprites show can be compared with what the rules hold. Those text
// builders must stay in step: a change of format in one needs the same change in the other.
constexpr int CASES = 300;

// Both ends are included, so a roll from 0 to 4 equals 0 one time in five.
int Roll(std::mt19937& rng, int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

StageDataModel RandomLayout(std::mt19937& rng) {
    StageDataModel layout;
    std::vector<int> cells(Define::STAGE_CELL_NUM);
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) cells[static_cast<size_t>(i)] = i;
    // Items take cells from the front of the shuffled list, so no two share one. At most 21 are
    // placed (12 numbers, 2 blocks, 2 bolts, 2 zeros and 3 switches), and the stage must have at
    // least that many cells.
    std::shuffle(cells.begin(), cells.end(), rng);
    size_t next = 0;
    auto put = [&](MapData md) { layout.MapDataAry()[static_cast<size_t>(cells[next++])] = md; };
    for (int i = Roll(rng, 2, 12); i > 0; --i) {
        // Mostly small values, some near or past saturation so infinity is shown and merged.
        int n = Roll(rng, -9, 9);
        // One number in five is replaced by one of magnitude 40 to 120, with either sign equally
        // likely.
        if (Roll(rng, 0, 4) == 0) n = Roll(rng, 0, 1) ? Roll(rng, 40, 120) : -Roll(rng, 40, 120);
        put(MapData(MAP_TYPE::NUMBER, Roll(rng, 0, 7) == 0, n));
    }
    for (int i = Roll(rng, 0, 2); i > 0; --i) put(MapData(MAP_TYPE::BLOCK, Roll(rng, 0, 3) == 0, 0));
    for (int i = Roll(rng, 0, 2); i > 0; --i) put(MapData(MAP_TYPE::BOLT));
    for (int i = Roll(rng, 0, 2); i > 0; --i) put(MapData(MAP_TYPE::ZERO));
    for (int i = Roll(rng, 0, 3); i > 0; --i) put(MapData(MAP_TYPE::SWITCH));
    return layout;
}

// The rules' board of a layout: pieces and traps in cell order, as stage construction adds them.
BoardRules::Board BoardOf(const StageDataModel& layout) {
    BoardRules::Board board;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const MapData& cell = layout.MapDataAry()[static_cast<size_t>(i)];
        // Cells run row by row: the remainder gives the column and the quotient the row. Trap
        // order matters, as traps are later compared index by index.
        const Define::Tile tile{i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        switch (cell.type) {
            case MAP_TYPE::NUMBER: board.AddPiece({.tile = tile, .number = cell.number, .isLock = cell.isLock}); break;
            case MAP_TYPE::BLOCK:
                board.AddPiece({.tile = tile, .number = 0, .isLock = cell.isLock, .isBlock = true});
                break;
            case MAP_TYPE::BOLT: board.AddTrap({tile, BoardRules::TrapKind::BOLT}); break;
            case MAP_TYPE::ZERO: board.AddTrap({tile, BoardRules::TrapKind::ZERO}); break;
            case MAP_TYPE::SWITCH: board.AddTrap({tile, BoardRules::TrapKind::SWITCH}); break;
            case MAP_TYPE::NONE: break;
        }
    }
    return board;
}

// Anything but L, U or R counts as down, so the caller has to handle B and S first.
BoardRules::MOVE ToMove(char c) {
    return c == 'L'   ? BoardRules::MOVE::LEFT
           : c == 'U' ? BoardRules::MOVE::UP
           : c == 'R' ? BoardRules::MOVE::RIGHT
                      : BoardRules::MOVE::DOWN;
}

// A missing object counts as hidden. Only the object's own flag is read, not its parents'.
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

const std::string& SpriteOf(const engine::GameObject& object) {
    return object.GetComponent<engine::SpriteRenderer>()->sprite;
}

int DigitOf(const engine::GameObject* figure) {
    const std::string& sprite = SpriteOf(*figure);
    for (int d = 0; d < 10; ++d) {
        if (sprite == LookNames::DIGITS[d]) return d;
    }
    // An unknown sprite puts -1 into the text, which then matches no piece of the rules and fails
    // the comparison.
    return -1;
}

// A piece as its look shows it: where it stands, sign and digits (or infinity), lock.
std::string LookText(const engine::GameObject& object) {
    const engine::Vec3 pos = object.transform().localPosition;
    const Define::Tile tile = Proc::PosToTile(pos.x, pos.y);
    std::string text = std::to_string(tile.x) + "," + std::to_string(tile.y);
    if (Shown(object.Find("Lock"))) text += " locked";
    // Blocks have no number to show, so they return before the sign and figures are read, just as
    // in the rules' text.
    if (object.GetComponent<NumberCharacterModel>()->IsBlock()) return text + " block";
    const std::string& sign = SpriteOf(*object.Find("Sign"));
    text += sign == LookNames::PIECE_SIGN_PLUS ? " +" : sign == LookNames::PIECE_SIGN_MINUS ? " -" : " ";
    if (Shown(object.Find("Infinity"))) return text + "inf";
    // One digit uses the first figure alone and two digits use the other two, so 42 reads as 4 and
    // then 2. Three digits cannot be shown, so such a value can only match as infinity.
    if (Shown(object.Find("Fig1"))) return text + std::to_string(DigitOf(object.Find("Fig1")));
    return text + std::to_string(DigitOf(object.Find("Fig2"))) + std::to_string(DigitOf(object.Find("Fig3")));
}

// The same text for a piece of the rules' board.
std::string RuleText(const BoardRules::Piece& piece) {
    std::string text = std::to_string(piece.tile.x) + "," + std::to_string(piece.tile.y);
    if (piece.isLock) text += " locked";
    if (piece.isBlock) return text + " block";
    text += piece.number > 0 ? " +" : piece.number < 0 ? " -" : " ";
    if (BoardRules::IsBig(piece.number)) return text + "inf";
    // The sign is already written, so only the magnitude follows: a locked -7 at column 2, row 3
    // reads "2,3 locked -7", and a zero there reads "2,3 0".
    return text + std::to_string(std::abs(piece.number));
}

// The scene and the rules may hold their pieces in different orders. Sorting removes that
// difference while duplicates still count.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Every visible piece's look, and the models' own shown state, against the rules' board.
void ExpectSceneShows(const MainStageController& board, const BoardRules::Board& rules) {
    std::vector<std::string> looks;
    std::vector<std::string> models;
    for (const auto& child : board.Characters().children()) {
        const auto* model = child->GetComponent<NumberCharacterModel>();
        // A failed assertion leaves only this function; the caller has to check for failures
        // itself to stop the play.
        ASSERT_EQ(child->activeSelf(), !model->IsNone());
        if (!child->activeSelf()) continue;
        looks.push_back(LookText(*child));
        models.push_back(RuleText(model->ToPiece()));
    }
    std::vector<std::string> expected;
    for (const BoardRules::Piece& p : rules.Pieces()) {
        if (!p.isNone) expected.push_back(RuleText(p));
    }
    EXPECT_EQ(Sorted(looks), Sorted(expected));
    EXPECT_EQ(Sorted(models), Sorted(expected));

    // The counts must agree before the loop uses one index for both sides.
    ASSERT_EQ(board.TrapCount(), rules.trapCount);
    for (size_t t = 0; t < board.TrapCount(); ++t) {
        const AbstractTrapModel& trap = board.TrapAt(t);
        EXPECT_EQ(trap.ToTrap(), rules.traps[t]) << "trap " << t;
        if (const auto* sw = dynamic_cast<const SwitchBlockTrapModel*>(&trap)) {
            const BoardRules::SwitchState state = rules.traps[t].state;
            EXPECT_EQ(sw->ShownSprite(), state == BoardRules::SwitchState::OFF  ? SwitchBlockTrapModel::SP_OFF
                                         : state == BoardRules::SwitchState::ON ? SwitchBlockTrapModel::SP_ON
                                                                                : SwitchBlockTrapModel::SP_BLOCK)
                << "trap " << t;
        }
    }
}

TEST(BoardHistoryTest, RandomPlaysWithUndosShowTheRulesBoard) {
    base::Log::SetSink({});
    // The fixed seed repeats the same cases on each run with a given standard library; the
    // distributions and the shuffle may draw differently in another.
    std::mt19937 rng(20270103);
    int undos = 0;
    int merges = 0;
    for (int c = 0; c < CASES; ++c) {
        const StageDataModel layout = RandomLayout(rng);
        std::string actions;
        // Eight of the eleven letters are swipes, two are undos and one is a switch, which sets
        // how often each is drawn.
        for (int i = Roll(rng, 4, 40); i > 0; --i) actions += "LURDLURDBBS"[Roll(rng, 0, 10)];
        SCOPED_TRACE("case " + std::to_string(c) + " layout " + layout.Encode() + " actions " + actions);

        GameServices services;
        BoardSession session(services.Context());
        // The templates are set before the start, which builds the board from the layout.
        session.Stage().Templates() = scene_parts::BoardTemplates(services.Context());
        session.Start(layout);
        MainStageController& board = *session.Board();

        // The rules' side, kept apart from the board: one state per move on the board.
        std::vector<BoardRules::Board> states{BoardOf(layout)};
        bool isPlus = true;
        ExpectSceneShows(board, states.back());
        for (size_t a = 0; a < actions.size() && !session.Cleared(); ++a) {
            const char action = actions[a];
            SCOPED_TRACE("after action " + std::to_string(a) + " " + action);
            if (action == 'S') {
                // A switch adds no state, so history and step count stay put, and a later undo
                // does not bring the old sign back.
                isPlus = !isPlus;
            } else if (action == 'B') {
                // The starting board always stays on the stack; an undo there must change nothing,
                // though it is still sent to the session.
                if (states.size() > 1) {
                    states.pop_back();
                    ++undos;
                }
            } else {
                BoardRules::Board next = states.back();
                BoardRules::MoveEvents events;
                // The move is tried on a copy and kept only if the rules report a change, so a
                // swipe that moves nothing adds no history.
                if (BoardRules::ResolveMove(next, ToMove(action), isPlus, &events)) states.push_back(next);
                merges += events.mergeCount;
            }
            session.Apply(action);
            ExpectSceneShows(board, states.back());
            ASSERT_EQ(board.History().size(), states.size());
            // The starting board is not a step: three moves and one undo leave three states and
            // step 2.
            ASSERT_EQ(session.Main().Step(), static_cast<int>(states.size()) - 1);
            ASSERT_EQ(session.Main().IsPlus(), isPlus);
            // Ends the whole test at the first mismatch, including one found inside the comparison
            // function, so later actions do not bury it under follow-on failures.
            if (HasFailure()) return;
        }
    }
    // The draws reach what the test is about.
    EXPECT_GT(undos, 300);
    EXPECT_GT(merges, 300);
}

}  // namespace
