// The search on small boards whose answers are known by hand.
#include "solver/StageSolver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/BoardRules.h"

namespace {

using BoardRules::Board;
using BoardRules::MOVE;
using BoardRules::Piece;
using OUTCOME = StageSolver::OUTCOME;

Piece Num(int x, int y, int n, bool lock = false) { return {{x, y}, n, lock, false, false}; }
Piece Block(int x, int y, bool lock = false) { return {{x, y}, 0, lock, false, true}; }

Board Make(std::vector<Piece> pieces, std::vector<BoardRules::Trap> traps = {}) {
    Board b;
    for (const Piece& p : pieces) b.AddPiece(p);
    for (const auto& t : traps) b.AddTrap(t);
    return b;
}

// Replays a solution with the plain rules: every swipe must move, the board must clear exactly
// at the last one, and the swipes counted must be the reported steps.
void ExpectClearsExactly(const Board& start, const std::string& moves, int steps) {
    Board board = start;
    bool isPlus = true;
    int counted = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const char c = moves[i];
        if (c == 'S') {
            isPlus = !isPlus;
            continue;
        }
        const MOVE move = c == 'L' ? MOVE::LEFT : c == 'U' ? MOVE::UP : c == 'R' ? MOVE::RIGHT : MOVE::DOWN;
        ASSERT_TRUE(BoardRules::ResolveMove(board, move, isPlus))
            << "swipe " << i << " of " << moves << " moved nothing";
        ++counted;
        EXPECT_EQ(BoardRules::IsClear(board), i + 1 == moves.size()) << "after swipe " << i << " of " << moves;
    }
    EXPECT_EQ(counted, steps);
}

struct Case {
    const char* name;
    Board board;
    bool allowSwitch;
    OUTCOME outcome;
    int steps;
};

TEST(StageSolverTest, KnownBoards) {
    const BoardRules::Trap zero{{1, 0}, BoardRules::TrapKind::ZERO};
    const std::vector<Case> cases = {
        {"a 1 three tiles from a 0 at the wall", Make({Num(0, 0, 0), Num(3, 0, 1)}), false, OUTCOME::SOLVED, 3},
        {"already clear still needs one moving step", Make({Num(2, 2, 5)}), true, OUTCOME::SOLVED, 1},
        {"a lone negative can never rise", Make({Num(2, 3, -1)}), true, OUTCOME::UNSOLVABLE, -1},
        {"two negatives need the multiply mode", Make({Num(0, 0, -2), Num(2, 0, -3)}), true, OUTCOME::SOLVED, 2},
        {"without the switch two negatives stay negative", Make({Num(0, 0, -2), Num(2, 0, -3)}), false,
         OUTCOME::UNSOLVABLE, -1},
        {"an empty board never moves, so it is never cleared", Make({}), true, OUTCOME::UNSOLVABLE, -1},
        {"a locked board never moves", Make({Num(1, 1, 4, true), Num(3, 3, -1, true)}), true, OUTCOME::UNSOLVABLE, -1},
        // Straight left the 3 stops on the zero trap; it goes up first and meets the -2 above it.
        {"a zero trap in the straight path", Make({Num(0, 0, -2), Num(2, 0, 3)}, {zero}), false, OUTCOME::SOLVED, 3},
        // One row: every swipe moves all three or none, so the block stays between them.
        {"a block between two pieces of one row", Make({Num(0, 0, -1), Block(1, 0), Num(2, 0, 2)}), true,
         OUTCOME::UNSOLVABLE, -1},
        // The block at the wall stays; the 2 passes above it and comes down onto the -1: L L D.
        {"a block to go round", Make({Num(0, 0, -1), Block(1, 0), Num(2, 1, 2)}), false, OUTCOME::SOLVED, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageSolver::Options options;
        options.allowSwitch = c.allowSwitch;
        const StageSolver::Result r = StageSolver::Solve(c.board, options);
        EXPECT_EQ(r.outcome, c.outcome) << StageSolver::OutcomeName(r.outcome);
        EXPECT_EQ(r.steps, c.steps);
        if (r.outcome == OUTCOME::SOLVED) ExpectClearsExactly(c.board, r.moves, r.steps);
    }
}

TEST(StageSolverTest, StepLimitIsNotAProof) {
    StageSolver::Options options;
    options.maxSteps = 2;
    const StageSolver::Result r = StageSolver::Solve(Make({Num(0, 0, 0), Num(3, 0, 1)}), options);
    EXPECT_EQ(r.outcome, OUTCOME::STEP_LIMIT);
    options.maxSteps = 3;
    EXPECT_EQ(StageSolver::Solve(Make({Num(0, 0, 0), Num(3, 0, 1)}), options).outcome, OUTCOME::SOLVED);
}

TEST(StageSolverTest, StateLimitStopsTheSearch) {
    StageSolver::Options options;
    options.maxStates = 3;
    // Far apart pieces that can never clear: the search would run on without the limit.
    const Board board = Make({Num(0, 7, -9), Num(4, 0, -8), Num(2, 3, -7), Num(1, 5, 1)});
    const StageSolver::Result r = StageSolver::Solve(board, options);
    EXPECT_EQ(r.outcome, OUTCOME::STATE_LIMIT);
    EXPECT_LE(r.states, 3u);
}

TEST(StageSolverTest, SwitchIsFreeButOptimalInSwipes) {
    // -2 and -3 apart, a 4 above: multiplying the negatives (one swipe) beats adding the 4 to them.
    const Board board = Make({Num(0, 0, -2), Num(1, 0, -3), Num(0, 4, 4)});
    StageSolver::Options options;
    const StageSolver::Result r = StageSolver::Solve(board, options);
    ASSERT_EQ(r.outcome, OUTCOME::SOLVED);
    EXPECT_EQ(r.steps, 1);
    EXPECT_EQ(r.moves, "SL");
    ExpectClearsExactly(board, r.moves, r.steps);
}

}  // namespace
