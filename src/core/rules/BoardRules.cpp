// The rules of the board.
#include "core/rules/BoardRules.h"

#include <algorithm>

namespace BoardRules {
namespace {

// Works out the result of a move on plain board data, without scene objects. ResolveMove runs the
// steps in a fixed order: sort front first, slide each piece by at most one tile, merge pieces
// that share a tile, then let the traps react. Each step relies on the one before: sliding needs
// the pieces in front already moved, and traps must see merged numbers. Merged pieces stay in the
// array with isNone set, so the indices in MoveEvents keep their meaning.
int Sign(int32_t v) { return (v > 0) - (v < 0); }

// Sort key: smaller comes first.
int32_t FrontKey(const Piece& p, MOVE move) {
    // Negated where the front is the larger coordinate: for RIGHT, pieces at x = 3 and x = 1 get
    // keys -3 and -1, so the one at 3 comes first.
    switch (move) {
        case MOVE::LEFT: return p.tile.x;
        case MOVE::UP: return -p.tile.y;
        case MOVE::RIGHT: return -p.tile.x;
        case MOVE::DOWN: return p.tile.y;
        case MOVE::NONE: return 0;
    }
    return 0;
}

}  // namespace

int32_t Merge(int32_t a, int32_t b, bool isPlus) {
    const bool bigA = IsBig(a);
    const bool bigB = IsBig(b);
    if (isPlus) {
        // Both magnitudes are below 100, so nothing overflows. The sum is not capped: 60 + 70
        // gives 130, which counts as big from then on.
        if (!bigA && !bigB) return a + b;
        if (bigA && !bigB) return a;
        if (!bigA && bigB) return b;
        // Two big values of opposite sign cancel to 0 whatever their size, so 150 and -100 give 0.
        return Sign(a) == Sign(b) ? a : 0;
    }
    if (!bigA && !bigB) return a * b;
    // Saturated products keep only their sign; computed from the signs so nothing overflows.
    const int sign = Sign(a) * Sign(b);
    // For example 100 times -3 gives -100, and 100 times 0 gives 0.
    return sign > 0 ? SATURATION : sign < 0 ? -SATURATION : 0;
}

Define::Tile GetMoveTile(Define::Tile tile, bool isLock, MOVE move) {
    if (isLock) return tile;
    switch (move) {
        case MOVE::LEFT: return {std::max(tile.x - 1, 0), tile.y};
        case MOVE::UP: return {tile.x, std::min(tile.y + 1, Define::STAGE_TILE_NUM_Y - 1)};
        case MOVE::RIGHT: return {std::min(tile.x + 1, Define::STAGE_TILE_NUM_X - 1), tile.y};
        case MOVE::DOWN: return {tile.x, std::max(tile.y - 1, 0)};
        case MOVE::NONE: return tile;
    }
    return tile;
}

bool TrapBlocks(const Trap& trap) { return trap.kind == TrapKind::SWITCH && trap.state == SwitchState::BLOCK; }

bool ZeroTrapActs(const Piece& piece) { return !piece.isBlock && piece.number != 0; }

SwitchState SwitchAfterHit(SwitchState state) { return state == SwitchState::OFF ? SwitchState::ON : state; }

SwitchState SwitchAfterNotHit(SwitchState state) { return state == SwitchState::ON ? SwitchState::BLOCK : state; }

bool CanMove(const Board& board, Define::Tile target, bool isBlock) {
    for (const Piece& p : board.Pieces()) {
        // Two number pieces may share a tile, which is what leads to a merge; a block on either
        // side forbids it. A locked piece can still be entered.
        if (!p.isNone && p.tile == target && (isBlock || p.isBlock)) return false;
    }
    for (const Trap& t : board.Traps()) {
        if (t.tile == target && TrapBlocks(t)) return false;
    }
    return true;
}

void SortFrontFirst(Board& board, MOVE move, std::array<uint8_t, Define::STAGE_CELL_NUM>* order) {
    std::array<uint8_t, Define::STAGE_CELL_NUM> perm;
    // Starts as the identity, so order is also correct for NONE, where no sorting happens.
    for (uint8_t i = 0; i < board.pieceCount; ++i) perm[i] = i;
    if (move != MOVE::NONE) {
        // Stable, so pieces with equal keys keep their list order and the same board always gives
        // the same indices.
        std::stable_sort(perm.begin(), perm.begin() + board.pieceCount, [&](uint8_t a, uint8_t b) {
            return FrontKey(board.pieces[a], move) < FrontKey(board.pieces[b], move);
        });
        std::array<Piece, Define::STAGE_CELL_NUM> sorted;
        for (uint8_t i = 0; i < board.pieceCount; ++i) sorted[i] = board.pieces[perm[i]];
        std::copy_n(sorted.begin(), board.pieceCount, board.pieces.begin());
    }
    if (order) *order = perm;
}

bool ResolveMove(Board& board, MOVE move, bool isPlus, MoveEvents* events) {
    MoveEvents local;
    MoveEvents& ev = events ? *events : local;
    // Only the merge count is reset. If nothing moves, trapTarget and trapActed keep what a reused
    // events object held, so read them only when moved is true.
    ev.mergeCount = 0;
    SortFrontFirst(board, move, &ev.order);

    bool moved = false;
    // Updates tiles in place, front piece first. With blocks at x = 1 and x = 2 moving LEFT, the
    // first goes to 0 and frees tile 1 for the second; in reverse order the second would be
    // stopped.
    for (Piece& p : board.Pieces()) {
        if (p.isNone) continue;
        const Define::Tile target = GetMoveTile(p.tile, p.isLock, move);
        if (target == p.tile || !CanMove(board, target, p.isBlock)) continue;
        p.tile = target;
        moved = true;
    }
    ev.moved = moved;
    if (!moved) return false;

    std::span<Piece> pieces = board.Pieces();
    for (int j = static_cast<int>(pieces.size()) - 1; j >= 1; --j) {
        if (pieces[j].isNone) continue;
        for (int k = 0; k < j; ++k) {
            if (pieces[k].isNone || !(pieces[k].tile == pieces[j].tile)) continue;
            // The lower index, the piece further in front, absorbs the other and keeps its own
            // lock. Moving LEFT with isPlus, 2 at x = 0 and 3 at x = 1 become 5 in piece 0, and
            // the recorded merge is {0, 1}.
            pieces[k].number = Merge(pieces[k].number, pieces[j].number, isPlus);
            pieces[j].isNone = true;
            ev.merges[ev.mergeCount++] = {static_cast<uint8_t>(k), static_cast<uint8_t>(j)};
            break;  // piece j is gone; a tile never holds a third piece
        }
    }

    std::span<Trap> traps = board.Traps();
    for (size_t t = 0; t < traps.size(); ++t) {
        Trap& trap = traps[t];
        int8_t target = -1;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i].isNone && pieces[i].tile == trap.tile) {
                target = static_cast<int8_t>(i);
                break;
            }
        }
        ev.trapTarget[t] = target;
        ev.trapActed[t] = false;
        if (target < 0) {
            // Reached when no piece is on the tile after the slide. A switch turns ON when
            // entered, stays ON while covered, even if another piece takes over in the same move,
            // and becomes BLOCK once left empty.
            if (trap.kind == TrapKind::SWITCH) trap.state = SwitchAfterNotHit(trap.state);
            continue;
        }
        Piece& piece = pieces[static_cast<size_t>(target)];
        switch (trap.kind) {
            case TrapKind::BOLT:
                // Read before the lock is set, so the trap counts as acting only on the move that
                // locks the piece.
                ev.trapActed[t] = !piece.isLock;
                piece.isLock = true;
                break;
            case TrapKind::ZERO:
                ev.trapActed[t] = ZeroTrapActs(piece);
                if (ev.trapActed[t]) piece.number = 0;
                break;
            case TrapKind::SWITCH: trap.state = SwitchAfterHit(trap.state); break;
        }
    }
    return true;
}

bool IsClear(const Board& board) {
    for (const Piece& p : board.Pieces()) {
        // Blocks and merged pieces do not count, so a board without number pieces is clear.
        if (!p.isNone && !p.isBlock && p.number <= 0) return false;
    }
    return true;
}

}  // namespace BoardRules
