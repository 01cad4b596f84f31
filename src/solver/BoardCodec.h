// Compact, canonical byte form of a board for the search: the traps' fixed part lives here once,
// each state holds only what a move can change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/rules/BoardRules.h"
#include "core/rules/StageDataModel.h"

class BoardCodec {
public:
    // A board as stage construction builds it: pieces and traps in cell index order. Cells of a
    // type no layout of ours writes are skipped, as the scene skips them.
    static BoardRules::Board FromLayout(const StageDataModel& layout);

    // Fixes the trap list and the widest state from the start board.
    explicit BoardCodec(const BoardRules::Board& start);

    size_t Width() const { return _width; }
    // Whether board can be encoded here: the same traps in the same order (switch states aside)
    // and no more visible pieces, as every board a play reaches from the start has.
    bool Fits(const BoardRules::Board& board) const;
    // Writes the canonical form of board into out (Width() bytes). Hidden pieces are dropped,
    // visible ones are ordered by tile, saturated magnitudes become 100 and a block's number 0:
    // none of that changes any later move, so equal forms behave alike.
    void Encode(const BoardRules::Board& board, uint8_t* out) const;
    // The board of a canonical form; pieces in tile order, traps in their start order.
    BoardRules::Board Decode(const uint8_t* in) const;
    // The canonical value of a number: magnitudes of 100 and more keep only their sign.
    static int32_t CanonicalNumber(int32_t number);

private:
    std::vector<BoardRules::Trap> _traps;  // start order; only switch states vary
    std::vector<uint8_t> _switchIndex;     // trap index of each switch block
    size_t _switchBytes = 0;
    size_t _maxPieces = 0;
    size_t _width = 0;
};
