// The rules of the board as pure functions over plain data: merging, the slide order, the
// can-move test, trap actions and the clear test. The scene classes and the solver both call
// these, so every rule lives here once.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/rules/Define.h"

namespace BoardRules {

enum class MOVE : int32_t { NONE = 0, LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };
enum class SwitchState : int32_t { OFF = 0, ON = 1, BLOCK = 2 };
enum class TrapKind : uint8_t { BOLT, SWITCH, ZERO };

inline constexpr int32_t SATURATION = 100;  // magnitudes from here on show as infinity

struct Piece {
    Define::Tile tile;
    int32_t number = 0;
    bool isLock = false;
    bool isNone = false;  // merged away: hidden, skipped by every pass
    bool isBlock = false;
    friend bool operator==(const Piece&, const Piece&) = default;
};

struct Trap {
    Define::Tile tile;
    TrapKind kind = TrapKind::BOLT;
    SwitchState state = SwitchState::OFF;  // switch blocks only
    friend bool operator==(const Trap&, const Trap&) = default;
};

// A board as plain values: pieces in list order, traps in child order. A cell holds at most one
// thing, so 40 of each is a hard bound.
struct Board {
    std::array<Piece, Define::STAGE_CELL_NUM> pieces{};
    std::array<Trap, Define::STAGE_CELL_NUM> traps{};
    uint8_t pieceCount = 0;
    uint8_t trapCount = 0;

    std::span<Piece> Pieces() { return {pieces.data(), pieceCount}; }
    std::span<const Piece> Pieces() const { return {pieces.data(), pieceCount}; }
    std::span<Trap> Traps() { return {traps.data(), trapCount}; }
    std::span<const Trap> Traps() const { return {traps.data(), trapCount}; }
    void AddPiece(const Piece& p) { pieces[pieceCount++] = p; }
    void AddTrap(const Trap& t) { traps[trapCount++] = t; }
};

// What one move did, for the scene to replay on its objects.
struct MoveEvents {
    struct Merge {
        uint8_t absorber;  // list index (after sorting) of the piece that stays
        uint8_t absorbed;  // list index of the piece that is hidden
    };
    bool moved = false;
    std::array<uint8_t, Define::STAGE_CELL_NUM> order{};  // order[new index] = index before sorting
    std::array<Merge, Define::STAGE_CELL_NUM> merges{};
    uint8_t mergeCount = 0;
    std::array<int8_t, Define::STAGE_CELL_NUM> trapTarget{};  // per trap: piece index, or -1 (not hit)
    std::array<bool, Define::STAGE_CELL_NUM> trapActed{};     // per trap: it changed its piece (lock, zero)
};

inline bool IsBig(int32_t value) { return value >= SATURATION || value <= -SATURATION; }

// The merged number when a piece holding a absorbs one holding b.
int32_t Merge(int32_t a, int32_t b, bool isPlus);
// The tile a piece asks for; a locked piece and a piece at the wall get their own tile.
Define::Tile GetMoveTile(Define::Tile tile, bool isLock, MOVE move);
// Whether a piece (a block when isBlock) may enter target on this board.
bool CanMove(const Board& board, Define::Tile target, bool isBlock);
bool TrapBlocks(const Trap& trap);
// A zero trap changes only number pieces that are not already 0.
bool ZeroTrapActs(const Piece& piece);
SwitchState SwitchAfterHit(SwitchState state);
SwitchState SwitchAfterNotHit(SwitchState state);
// Sorts the pieces front first in the direction of the move (stable); order gets the permutation.
void SortFrontFirst(Board& board, MOVE move, std::array<uint8_t, Define::STAGE_CELL_NUM>* order);
// One whole move: sort, slide, merge, traps. Returns whether any piece moved; when none did the
// board is only re-sorted and no trap acts.
bool ResolveMove(Board& board, MOVE move, bool isPlus, MoveEvents* events = nullptr);
// Cleared when no visible number piece is 0 or below.
bool IsClear(const Board& board);

}  // namespace BoardRules
