// Canonical board encoding for the search.
#include "solver/BoardCodec.h"

#include "core/rules/MoveReplay.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t LOCK_BIT = 0x40;
constexpr uint8_t BLOCK_BIT = 0x80;
// Six bits hold the cell index, so a cell must be below 64 to stay clear of the two flag bits.
constexpr uint8_t TILE_MASK = 0x3F;
constexpr uint8_t EMPTY_SLOT = 0xFF;  // tile 63 with both flags: no real piece looks like it

int TileIndex(Define::Tile t) { return t.y * Define::STAGE_TILE_NUM_X + t.x; }

}  // namespace

BoardRules::Board BoardCodec::FromLayout(const StageDataModel& layout) { return MoveReplay::FromLayout(layout); }

// Clamping keeps the value within the signed byte that Encode stores: with saturation at 100, 250
// becomes 100 and -130 becomes -100.
int32_t BoardCodec::CanonicalNumber(int32_t number) {
    if (number >= BoardRules::SATURATION) return BoardRules::SATURATION;
    if (number <= -BoardRules::SATURATION) return -BoardRules::SATURATION;
    return number;
}

BoardCodec::BoardCodec(const BoardRules::Board& start) {
    for (const BoardRules::Trap& t : start.Traps()) {
        if (t.kind == BoardRules::TrapKind::SWITCH) _switchIndex.push_back(static_cast<uint8_t>(_traps.size()));
        _traps.push_back(t);
    }
    // Two bits per switch, rounded up to whole bytes: 5 switches need 10 bits, and (10 + 7) / 8 =
    // 2 bytes.
    _switchBytes = (_switchIndex.size() * 2 + 7) / 8;
    for (const BoardRules::Piece& p : start.Pieces()) {
        if (!p.isNone) ++_maxPieces;  // merges only ever remove pieces
    }
    _width = _switchBytes + 2 * _maxPieces;
    if (_width == 0) _width = 1;  // an empty board still needs a key
}

// Check this before encoding a board from another position: Encode itself tests neither the trap
// order nor the piece count.
bool BoardCodec::Fits(const BoardRules::Board& board) const {
    if (board.trapCount != _traps.size()) return false;
    for (size_t t = 0; t < _traps.size(); ++t) {
        if (!(board.traps[t].tile == _traps[t].tile) || board.traps[t].kind != _traps[t].kind) return false;
    }
    // Hidden pieces don't count, since Encode writes no slot for them.
    const auto visible = std::count_if(board.pieces.begin(), board.pieces.begin() + board.pieceCount,
                                       [](const BoardRules::Piece& p) { return !p.isNone; });
    return static_cast<size_t>(visible) <= _maxPieces;
}

void BoardCodec::Encode(const BoardRules::Board& board, uint8_t* out) const {
    // The states are ORed in below, so leftover bits in the caller's buffer would corrupt the key.
    std::memset(out, 0, _switchBytes);
    for (size_t s = 0; s < _switchIndex.size(); ++s) {
        const auto state = static_cast<uint8_t>(board.traps[_switchIndex[s]].state);
        // Four switches share a byte, lowest bits first: switch 5 lands in byte 1, shifted by 2.
        out[s / 4] = static_cast<uint8_t>(out[s / 4] | (state << ((s % 4) * 2)));
    }
    // Bucket by tile: at most one visible piece stands on a tile between moves.
    std::array<int8_t, Define::STAGE_CELL_NUM> at;
    at.fill(-1);
    for (size_t i = 0; i < board.pieceCount; ++i) {
        const BoardRules::Piece& p = board.pieces[i];
        if (!p.isNone) at[static_cast<size_t>(TileIndex(p.tile))] = static_cast<int8_t>(i);
    }
    uint8_t* w = out + _switchBytes;
    uint8_t* const end = out + _switchBytes + 2 * _maxPieces;
    // Walking the cells in ascending order makes the key independent of the order of the pieces in
    // the board. The end test keeps writes inside the piece slots.
    for (int cell = 0; cell < Define::STAGE_CELL_NUM && w < end; ++cell) {
        if (at[static_cast<size_t>(cell)] < 0) continue;
        const BoardRules::Piece& p = board.pieces[static_cast<size_t>(at[static_cast<size_t>(cell)])];
        // A locked piece on cell 5 with number -3 becomes 0x45, 0xFD; Decode masks out 5, sees the
        // lock bit and sign-extends 0xFD back to -3.
        w[0] = static_cast<uint8_t>(cell | (p.isLock ? LOCK_BIT : 0) | (p.isBlock ? BLOCK_BIT : 0));
        w[1] = static_cast<uint8_t>(static_cast<int8_t>(p.isBlock ? 0 : CanonicalNumber(p.number)));
        w += 2;
    }
    // Unused slots get a fixed value, so equal boards give equal bytes after merges have removed
    // pieces.
    std::fill(w, end, EMPTY_SLOT);
    // True only for the one-byte key of a board with no switches and no pieces, whose single byte
    // nothing above has written.
    if (_width > 2 * _maxPieces + _switchBytes) out[_width - 1] = 0;
}

BoardRules::Board BoardCodec::Decode(const uint8_t* in) const {
    BoardRules::Board board;
    // Traps go in first and in start order, because the switch indices below point into that
    // order; the stored states then replace the start ones.
    for (const BoardRules::Trap& t : _traps) board.AddTrap(t);
    for (size_t s = 0; s < _switchIndex.size(); ++s) {
        board.traps[_switchIndex[s]].state = static_cast<BoardRules::SwitchState>((in[s / 4] >> ((s % 4) * 2)) & 3);
    }
    const uint8_t* r = in + _switchBytes;
    for (size_t i = 0; i < _maxPieces; ++i, r += 2) {
        // Encode fills slots from the front, so the first empty one ends the list.
        if (r[0] == EMPTY_SLOT) break;
        const int cell = r[0] & TILE_MASK;
        BoardRules::Piece p;
        p.tile = {cell % Define::STAGE_TILE_NUM_X, cell / Define::STAGE_TILE_NUM_X};
        p.isLock = (r[0] & LOCK_BIT) != 0;
        p.isBlock = (r[0] & BLOCK_BIT) != 0;
        p.number = static_cast<int8_t>(r[1]);
        board.AddPiece(p);
    }
    return board;
}
