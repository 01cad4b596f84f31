// The board rules on plain data: merge tables, slide order, blocks, locks, traps, clear test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules/BoardRules.h"

namespace {

using BoardRules::Board;
using BoardRules::MOVE;
using BoardRules::Piece;
using BoardRules::SwitchState;
using BoardRules::Trap;
using BoardRules::TrapKind;

// One row of the merge table: two numbers, the mode (true for plus, false for minus) and the
// result.
struct MergeCase {
    int a, b;
    bool isPlus;
    int expected;
};

// A side counts as saturated from a magnitude of 100 on. In plus mode 5 and -100 therefore give
// -100 and not -95, whereas -99 and -99 are both small and give -198. In minus mode 99 and 99 give
// the full 9801, but two sides of 9801 give just 100, the sign of their product at the limit. A
// zero still wins over a saturated side there, so 0 and 100 give 0.
TEST(BoardRulesTest, MergeTablesOfBothModes) {
    const MergeCase cases[] = {
        // plus: small + small unclamped, a saturated side wins, opposite saturations cancel
        {60, 50, true, 110},
        {110, -5, true, 110},
        {-100, 110, true, 0},
        {5, -100, true, -100},
        {0, 7, true, 7},
        {-4, 4, true, 0},
        {110, 100, true, 110},
        {-99, -99, true, -198},
        // minus: small × small unclamped, a saturated side keeps only the sign of the product
        {50, 3, false, 150},
        {150, -2, false, -100},
        {0, 100, false, 0},
        {-100, -100, false, 100},
        {-3, -4, false, 12},
        {99, 99, false, 9801},
        {9801, 9801, false, 100},
        {-1, 127, false, -100},
    };
    for (const MergeCase& c : cases) {
        EXPECT_EQ(BoardRules::Merge(c.a, c.b, c.isPlus), c.expected) << c.a << (c.isPlus ? " + " : " x ") << c.b;
    }
}

// Up raises y, so (2, 3) goes to (2, 4), and (4, 7) is the corner where both up and right are
// stopped. A piece that cannot go gets its own tile back, which is how a caller can tell that
// nothing changed. Other pieces play no part here.
TEST(BoardRulesTest, MoveTileStopsAtWallsAndForLockedPieces) {
    const struct {
        Define::Tile from;
        bool isLock;
        MOVE move;
        Define::Tile expected;
    } cases[] = {
        {{2, 3}, false, MOVE::LEFT, {1, 3}},  {{2, 3}, false, MOVE::UP, {2, 4}},   {{2, 3}, false, MOVE::RIGHT, {3, 3}},
        {{2, 3}, false, MOVE::DOWN, {2, 2}},  {{0, 3}, false, MOVE::LEFT, {0, 3}}, {{4, 7}, false, MOVE::UP, {4, 7}},
        {{4, 7}, false, MOVE::RIGHT, {4, 7}}, {{1, 0}, false, MOVE::DOWN, {1, 0}}, {{2, 3}, false, MOVE::NONE, {2, 3}},
        {{2, 3}, true, MOVE::LEFT, {2, 3}},   {{2, 3}, true, MOVE::UP, {2, 3}},    {{2, 3}, true, MOVE::RIGHT, {2, 3}},
        {{2, 3}, true, MOVE::DOWN, {2, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(BoardRules::GetMoveTile(c.from, c.isLock, c.move), c.expected);
}

// One row written as cells separated by spaces: "." empty, "7" a number, "7L" locked,
// "B" a block, "BL" a locked block.
Board Row(int y, const std::string& cells) {
    // Pieces are added from left to right, so their list index follows x until a move sorts them.
    // Tests that count on an index, such as the swap in the merge event test, rely on this.
    Board board;
    size_t pos = 0;
    for (int x = 0; x < Define::STAGE_TILE_NUM_X && pos < cells.size(); ++x) {
        // After the last cell find returns npos, and the minimum turns that into the end of the
        // string. The next pos then lies past the end and stops the loop, so a row may name fewer
        // than five cells.
        const size_t end = std::min(cells.find(' ', pos), cells.size());
        std::string cell = cells.substr(pos, end - pos);
        pos = end + 1;
        if (cell == ".") continue;
        Piece p;
        p.tile = {x, y};
        // The L has to come off before the cell is compared: "BL" would otherwise not match "B"
        // and would go to stoi, which throws on it.
        if (cell.back() == 'L') {
            p.isLock = true;
            cell.pop_back();
        }
        if (cell == "B") {
            p.isBlock = true;
        } else {
            p.number = std::stoi(cell);
        }
        board.AddPiece(p);
    }
    return board;
}

// The reverse of Row, used to compare a whole row in one string. Pieces marked isNone were
// absorbed by a merge and are left out, so 2 and 3 merged read as "5". Tiles without a piece show
// as ".", and traps are not shown at all.
std::string RowText(const Board& board, int y) {
    std::vector<std::string> cells(Define::STAGE_TILE_NUM_X, ".");
    for (const Piece& p : board.Pieces()) {
        if (p.isNone || p.tile.y != y) continue;
        std::string text = p.isBlock ? "B" : std::to_string(p.number);
        if (p.isLock) text += "L";
        std::string& cell = cells[static_cast<size_t>(p.tile.x)];
        // Two visible pieces on one tile would be a fault: both show, joined by "+".
        cell = cell == "." ? text : cell + "+" + text;
    }
    std::string out;
    for (const std::string& c : cells) out += (out.empty() ? "" : " ") + c;
    return out;
}

// Checks the helper itself, since the row tests depend on it to reveal an overlap instead of
// hiding one piece behind another.
TEST(BoardRulesTest, RowTextShowsTwoPiecesOnOneTile) {
    Board board = Row(2, "2 . . . .");
    board.AddPiece({.tile = {0, 2}, .number = 3, .isLock = true});
    EXPECT_EQ(RowText(board, 2), "2+3L . . . .");
}

// A row before and after one move. The moved flag is what ResolveMove should return, and it is
// false exactly when the two texts are equal.
struct RowCase {
    const char* name;
    const char* before;
    MOVE move;
    bool isPlus;
    const char* after;
    bool moved;
};

// Pieces move one tile per swipe, starting with the one nearest the wall they head for. In the
// first case the 2 stays, the 3 enters it to make 5, and the 4 goes from x 3 to x 2. Because the
// front piece leaves first, ". 1 2 3 4" can shift as a whole. A block neither enters a number's
// tile nor lets a number into its own, so a stuck one holds up what stands behind it.
TEST(BoardRulesTest, RowsSlideFrontFirstAndMerge) {
    const RowCase cases[] = {
        {"merge at the wall", "2 3 . 4 .", MOVE::LEFT, true, "5 . 4 . .", true},
        {"onto a locked piece", ". . 2L 3 .", MOVE::LEFT, true, ". . 5L . .", true},
        {"whole row follows", ". 1 2 3 4", MOVE::LEFT, true, "1 2 3 4 .", true},
        {"block slides, number follows", ". B 4 . .", MOVE::LEFT, true, "B 4 . . .", true},
        {"block at the wall holds the row", "B 4 . . .", MOVE::LEFT, true, "B 4 . . .", false},
        {"block cannot enter a number's tile", "1L B 4 . .", MOVE::LEFT, true, "1L B 4 . .", false},
        {"number cannot enter a block's tile", "BL 3 . . .", MOVE::LEFT, true, "BL 3 . . .", false},
        {"right is front first from the right", "4 . 3 2 .", MOVE::RIGHT, true, ". 4 . 3 2", true},
        {"right merge at the wall", ". . . 3 2", MOVE::RIGHT, true, ". . . . 5", true},
        {"minus mode multiplies", "-3 -4 . . .", MOVE::LEFT, false, "12 . . . .", true},
        {"locked pieces never move", "1L 2L . . .", MOVE::RIGHT, true, "1L 2L . . .", false},
        {"nothing at all", ". . . . .", MOVE::LEFT, true, ". . . . .", false},
    };
    for (const RowCase& c : cases) {
        // A new board for each case, because ResolveMove changes the board it is given.
        Board board = Row(3, c.before);
        BoardRules::MoveEvents events;
        EXPECT_EQ(BoardRules::ResolveMove(board, c.move, c.isPlus, &events), c.moved) << c.name;
        EXPECT_EQ(RowText(board, 3), c.after) << c.name;
    }
}

// The pieces are added out of order, at y 5, 7 and 6, to show that the result does not depend on
// list order. The 2 at the top takes in the 4 and becomes 6.
TEST(BoardRulesTest, ColumnsSlideFrontFirstToo) {
    Board board;
    board.AddPiece({{1, 5}, 3});
    board.AddPiece({{1, 7}, 2});
    board.AddPiece({{1, 6}, 4});
    ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::UP, true));
    // Sorted front first: y 7, 6, 5. The 4 merges into the 2; the 3 takes the tile left behind.
    EXPECT_EQ(board.pieces[0], (Piece{{1, 7}, 6}));
    // The absorbed piece keeps its place in the list and is only marked, so the indexes of the
    // others do not shift.
    EXPECT_TRUE(board.pieces[1].isNone);
    // The 3 moves up to y 6 in the same swipe, because the merge had already emptied that tile.
    EXPECT_EQ(board.pieces[2], (Piece{{1, 6}, 3}));
}

// Merge events use indexes into the sorted list, while order leads from a sorted position back to
// the position before the move. After the swap the list is 3, 2; sorting for a move to the left
// puts the 2 first, so order[0] is 1. The board's own list is left sorted, as pieces[0] holding
// the 5 shows.
TEST(BoardRulesTest, MergeEventsNameTheAbsorberAndSortOrder) {
    Board board = Row(0, "2 3 . . .");
    std::swap(board.pieces[0], board.pieces[1]);  // list order need not be tile order
    BoardRules::MoveEvents events;
    ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true, &events));
    ASSERT_EQ(events.mergeCount, 1);
    EXPECT_EQ(events.merges[0].absorber, 0);
    EXPECT_EQ(events.merges[0].absorbed, 1);
    EXPECT_EQ(events.order[0], 1);  // the 2 was second in the list before sorting
    EXPECT_EQ(board.pieces[0].number, 5);
}

// Each block covers one effect on a board of its own: a plain landing, a landing by merge, a block
// that the zero trap ignores, and a bolt.
TEST(BoardRulesTest, TrapsActAfterMergesOnTheFirstVisiblePiece) {
    {
        Board board = Row(0, ". 5 . . .");
        board.AddTrap({{0, 0}, TrapKind::ZERO});
        ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true));
        EXPECT_EQ(RowText(board, 0), "0 . . . .");
    }
    {
        Board board = Row(0, "2 3 . . .");
        board.AddTrap({{0, 0}, TrapKind::ZERO});
        BoardRules::MoveEvents events;
        ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true, &events));
        // The row ends as 0 whether or not the numbers merged, so the count proves that 2 and 3
        // were joined before the trap acted.
        EXPECT_EQ(events.mergeCount, 1);
        EXPECT_EQ(RowText(board, 0), "0 . . . .");
    }
    {
        Board board = Row(0, ". B . . .");
        board.AddTrap({{0, 0}, TrapKind::ZERO});
        ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true));
        EXPECT_FALSE(BoardRules::ZeroTrapActs(board.pieces[0]));
        EXPECT_EQ(RowText(board, 0), "B . . . .");
    }
    {
        Board board = Row(0, ". . 4 . .");
        board.AddTrap({{1, 0}, TrapKind::BOLT});
        ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true));
        EXPECT_EQ(RowText(board, 0), ". 4L . . .");
        // The locked 4 has a free tile to its left, so the lock alone is what stops it.
        EXPECT_FALSE(BoardRules::ResolveMove(board, MOVE::LEFT, true)) << "a bolted piece stays for good";
    }
}

// The trap goes from OFF to ON when the 4 lands and from ON to BLOCK when it leaves. From then on
// the tile is a wall: the 4 stays at x 1 although nothing visible stands at x 0.
TEST(BoardRulesTest, SwitchBlockArmsThenWallsOnceLeft) {
    Board board = Row(0, ". 4 . . .");
    board.AddTrap({{0, 0}, TrapKind::SWITCH});
    ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::LEFT, true));
    EXPECT_EQ(board.traps[0].state, SwitchState::ON);
    // The 4 is already at the wall, so this swipe moves nothing. Had the trap acted anyway, its
    // state could have changed while the piece was still resting on it.
    EXPECT_FALSE(BoardRules::ResolveMove(board, MOVE::LEFT, true));
    EXPECT_EQ(board.traps[0].state, SwitchState::ON) << "no trap acts when nothing moved";
    ASSERT_TRUE(BoardRules::ResolveMove(board, MOVE::RIGHT, true));
    EXPECT_EQ(board.traps[0].state, SwitchState::BLOCK);
    EXPECT_FALSE(BoardRules::ResolveMove(board, MOVE::LEFT, true)) << "the wall stops the piece";
    EXPECT_EQ(RowText(board, 0), ". 4 . . .");
    EXPECT_FALSE(BoardRules::CanMove(board, {0, 0}, false));
}

// A board is clear when each visible number is above zero, so both a 0 and a -2 prevent it. A
// block carries the number 0 but does not count, and a board with no numbers left passes.
TEST(BoardRulesTest, ClearTestIgnoresBlocksAndMergedPieces) {
    const struct {
        const char* row;
        bool clear;
    } cases[] = {
        {"1 2 3 . .", true}, {"1 0 3 . .", false}, {"1 -2 . . .", false},
        {"B . . . .", true}, {". . . . .", true},  {"110 BL . . .", true},
    };
    for (const auto& c : cases) EXPECT_EQ(BoardRules::IsClear(Row(0, c.row)), c.clear) << c.row;
    Board merged = Row(0, "0 . . . .");
    // The same 0 that would block a clear stops counting once it is marked as absorbed.
    merged.pieces[0].isNone = true;
    EXPECT_TRUE(BoardRules::IsClear(merged));
}

}  // namespace
