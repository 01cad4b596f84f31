// The numbers-only proof: the cases it must catch, and never a board that some play clears.
#include "solver/NumberBound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/rules/BuiltinStageList.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace {

using BoardRules::Board;
using BoardRules::Piece;

// The last flag is isBlock, so a piece made here always counts as a number.
Piece Num(int x, int y, int n, bool lock = false) { return {{x, y}, n, lock, false, false}; }

// The trap has a fixed cell, (4, 7), which no piece in the cases below starts on.
Board Make(std::vector<Piece> pieces, bool zeroTrap = false) {
    Board b;
    for (const Piece& p : pieces) b.AddPiece(p);
    if (zeroTrap) b.AddTrap({{4, 7}, BoardRules::TrapKind::ZERO});
    return b;
}

// neverClears is the exact answer expected from the bound. False means only that no proof is
// found, not that a clear is known to exist.
struct Case {
    const char* name;
    Board board;
    bool allowSwitch;
    bool neverClears;
};

TEST(NumberBoundTest, KnownLists) {
    // The sums behind some rows: 63 + -72 = -9, and 63 * -72 is negative too. For 4, 2 and -8 the
    // best order is 4 * 2 = 8, then 8 + -8 = 0, and 0 is no clear. With two locks the -2 can turn
    // only one of them positive, and the 3 lifts -5 no higher than -2.
    const std::vector<Case> cases = {
        {"two negatives multiply", Make({Num(0, 0, -2), Num(3, 3, -3)}), true, false},
        {"two negatives without the switch", Make({Num(0, 0, -2), Num(3, 3, -3)}), false, true},
        {"two locked negatives never meet", Make({Num(0, 0, -2, true), Num(3, 3, -3, true)}), true, true},
        {"a free negative can reach a locked one", Make({Num(0, 0, -2, true), Num(3, 3, -3)}), true, false},
        {"a lone 0", Make({Num(1, 1, 0)}), true, true},
        {"already positive, a zero trap or not", Make({Num(1, 1, 5)}, true), true, false},
        {"63 and -72: the sum and the product stay negative", Make({Num(0, 0, 63), Num(0, 4, -72)}), true, true},
        {"4, 2 and -8 in any order", Make({Num(0, 0, 4), Num(1, 0, 2), Num(2, 0, -8)}), true, true},
        {"two locks, one negative to share",
         Make({Num(0, 0, -9, true), Num(4, 0, -5, true), Num(2, 3, -2), Num(2, 5, 3)}), true, true},
        {"saturated: -100 times -1 is a big positive", Make({Num(0, 0, -150), Num(2, 2, -1)}), true, false},
        {"a zero trap makes 0 of a negative, then a 3 adds", Make({Num(0, 0, -4), Num(2, 2, 3)}, true), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in plus mode, so multiplying is within reach only where allowSwitch is
        // true.
        EXPECT_EQ(NumberBound::NeverClears(c.board, true, c.allowSwitch, 10'000), c.neverClears);
    }
}

TEST(NumberBoundTest, NeverRefusesABoardThatAPlayClears) {
    std::ifstream file(std::string(VANTILE_RESOURCE_DIR) + "/Stages/main_stages.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // A fixed seed makes every run take the same walks, so a failing level and swipe can be
    // reached again.
    std::mt19937 rng(7);
    int proofs = 0;
    for (const BuiltinStageList::Stage& stage : BuiltinStageList::Parse(text.str())) {
        if (stage.level % 3 != 0) continue;
        StageDataModel model;
        ASSERT_TRUE(model.Decode(stage.layout).ok());
        const bool allowSwitch = stage.level > 2;
        // The start and boards of a random play: proven ones must have no clear the search finds.
        Board board = BoardCodec::FromLayout(model);
        bool isPlus = true;
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("level " + std::to_string(stage.level) + " after " + std::to_string(i) + " swipes");
            StageSolver::Options options;
            options.allowSwitch = allowSwitch;
            // The search has to start in the mode the walk is in now, the same one the bound gets,
            // or the two would judge different positions.
            options.startPlus = isPlus;
            options.maxStates = 200'000;
            const bool never = NumberBound::NeverClears(board, isPlus, allowSwitch, 10'000);
            if (never) {
                ++proofs;
                // Only SOLVED contradicts a proof. UNSOLVABLE agrees with it, and a search that
                // stops at its state limit has found no clear either.
                EXPECT_NE(StageSolver::Solve(board, options).outcome, StageSolver::OUTCOME::SOLVED);
                break;  // every later board is proven too
            }
            if (i == 0) {
                EXPECT_FALSE(never) << "a built-in start clears";
            }
            if (allowSwitch && rng() % 3 == 0) isPlus = !isPlus;
            Board next = board;
            // The cast turns 1 to 4 into a direction. A swipe that moves nothing uses up one of
            // the ten rounds and leaves board as it was, though a mode change just before it
            // stays.
            if (!BoardRules::ResolveMove(next, static_cast<BoardRules::MOVE>(1 + rng() % 4), isPlus)) continue;
            if (BoardRules::IsClear(next)) break;
            board = next;
        }
    }
    // Without this the test could pass with no proof ever made, for example if the stage file gave
    // no stages.
    EXPECT_GT(proofs, 3) << "the walks should reach some boards that can no longer clear";
}

}  // namespace
