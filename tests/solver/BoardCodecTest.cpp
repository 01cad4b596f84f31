// The canonical state form: what it keeps, what it forgets, and that equal forms play alike.
#include "solver/BoardCodec.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BoardRules::Board;
using BoardRules::Piece;
using BoardRules::Trap;
using BoardRules::TrapKind;

// A visible number piece: the two flags at the end, hidden and block, stay false.
Piece Num(int x, int y, int n, bool lock = false) { return {{x, y}, n, lock, false, false}; }

// Encode writes into the caller's buffer, which must hold Width() bytes of the same codec.
std::vector<uint8_t> Key(const BoardCodec& codec, const Board& b) {
    std::vector<uint8_t> key(codec.Width());
    codec.Encode(b, key.data());
    return key;
}

TEST(BoardCodecTest, ListOrderHiddenPiecesAndSaturationDoNotMatter) {
    // Both boards hold the same three visible pieces in opposite order. 150 and 100 give one key
    // because numbers saturate at 100, while 99 below stays distinct.
    Board a;
    a.AddPiece(Num(0, 0, 150));
    a.AddPiece(Num(3, 2, -4, true));
    a.AddPiece({.tile = {1, 1}, .number = 0, .isBlock = true});
    Board b;
    b.AddPiece({.tile = {1, 1}, .number = 7, .isBlock = true});  // a block's number is never read
    b.AddPiece(Num(3, 2, -4, true));
    b.AddPiece(Num(0, 0, 100));
    b.AddPiece({.tile = {4, 4}, .number = 9, .isNone = true});  // merged away
    // One codec encodes all the boards here, so the keys have one width and compare byte by byte.
    const BoardCodec codec(b);
    EXPECT_EQ(Key(codec, a), Key(codec, b));

    Board c = a;
    c.pieces[0].number = 99;  // not saturated: a different board
    EXPECT_NE(Key(codec, a), Key(codec, c));
    Board d = a;
    d.pieces[1].isLock = false;
    EXPECT_NE(Key(codec, a), Key(codec, d));
}

TEST(BoardCodecTest, RoundTripKeepsPiecesAndSwitchStates) {
    Board start;
    // Pieces 0 to 4 fill row 2 and piece 5 starts row 3, with numbers from -3 to 2; only piece 2
    // is locked.
    for (int i = 0; i < 6; ++i) start.AddPiece(Num(i % 5, i / 5 + 2, i - 3, i == 2));
    // Five switch blocks spill into a second byte; a bolt and a zero trap keep their places.
    for (int i = 0; i < 5; ++i) start.AddTrap({{i, 7}, TrapKind::SWITCH});
    start.AddTrap({{0, 0}, TrapKind::BOLT});
    start.AddTrap({{1, 0}, TrapKind::ZERO});
    const BoardCodec codec(start);
    // Three switch states need two bits, so five switches take ten bits, or 2 bytes. Six pieces at
    // 2 bytes each bring the width to 14; the bolt and the zero trap add nothing.
    EXPECT_EQ(codec.Width(), 2u + 2 * 6);

    Board b = start;
    const BoardRules::SwitchState states[] = {BoardRules::SwitchState::ON, BoardRules::SwitchState::BLOCK,
                                              BoardRules::SwitchState::OFF, BoardRules::SwitchState::ON,
                                              BoardRules::SwitchState::BLOCK};
    for (int i = 0; i < 5; ++i) b.traps[static_cast<size_t>(i)].state = states[i];
    // A hidden piece is left out of the key, so five of the six come back. It stands after pieces
    // 0 and 2, whose indices below therefore still hold.
    b.pieces[4].isNone = true;
    b.pieces[0].number = -250;

    // The temporary key lives until the end of this full expression, long enough for Decode to
    // read it.
    const Board back = codec.Decode(Key(codec, b).data());
    ASSERT_EQ(back.trapCount, start.trapCount);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(back.traps[static_cast<size_t>(i)].state, states[i]) << i;
    EXPECT_EQ(back.traps[5].kind, TrapKind::BOLT);
    EXPECT_EQ(back.traps[6].kind, TrapKind::ZERO);
    ASSERT_EQ(back.pieceCount, 5);
    EXPECT_EQ(back.pieces[0].number, -100);
    EXPECT_EQ(back.pieces[2].isLock, true);
    // The decoded board holds -100 where b holds -250, yet both encode alike: decoding loses only
    // what the key forgets.
    EXPECT_EQ(Key(codec, back), Key(codec, b));
}

// A cell index i stands for column i % 5 and row i / 5, so 7 is (2, 1) and 39 is (4, 7). The cells
// are filled out of order on purpose: the block in cell 2 must come before the number in cell 7.
TEST(BoardCodecTest, FromLayoutFollowsCellOrder) {
    StageDataModel layout;
    layout.MapDataAry()[7] = {StageDataModel::MAP_TYPE::NUMBER, true, -3};
    layout.MapDataAry()[2] = {StageDataModel::MAP_TYPE::BLOCK, true, 0};
    layout.MapDataAry()[12] = StageDataModel::MapData(StageDataModel::MAP_TYPE::SWITCH);
    layout.MapDataAry()[39] = StageDataModel::MapData(StageDataModel::MAP_TYPE::ZERO);
    layout.MapDataAry()[5] = StageDataModel::MapData(static_cast<StageDataModel::MAP_TYPE>(9));  // no such type
    const Board b = BoardCodec::FromLayout(layout);
    // Two pieces and two traps account for four of the five cells set; the unknown type in cell 5
    // becomes neither.
    ASSERT_EQ(b.pieceCount, 2);
    EXPECT_TRUE(b.pieces[0].isBlock && b.pieces[0].isLock && b.pieces[0].tile == Define::Tile(2, 0));
    EXPECT_EQ(b.pieces[1].number, -3);
    EXPECT_TRUE(b.pieces[1].tile == Define::Tile(2, 1));
    ASSERT_EQ(b.trapCount, 2);
    EXPECT_EQ(b.traps[0].kind, TrapKind::SWITCH);
    EXPECT_TRUE(b.traps[1].tile == Define::Tile(4, 7));
}

}  // namespace
