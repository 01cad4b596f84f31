// Move resolution on a full board and layout string encode/decode.
#include <benchmark/benchmark.h>

#include "core/rules/BoardRules.h"
#include "core/rules/StageDataModel.h"

namespace {

// 40 pieces: numbers 1..9 with a few blocks and locks, so every pass walks the whole list.
BoardRules::Board FullBoard() {
    BoardRules::Board board;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        // Cells are numbered row by row, so i % STAGE_TILE_NUM_X is the column and i /
        // STAGE_TILE_NUM_X the row.
        BoardRules::Piece p;
        p.tile = {i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        // The numbers cycle with the cell index: i = 8 gets 9 and i = 9 starts again at 1.
        p.number = 1 + i % 9;
        // Over 40 cells the blocks fall on i = 5, 16, 27 and 38 and the locks on 7, 20 and 33, so
        // no piece is both.
        p.isBlock = i % 11 == 5;
        p.isLock = i % 13 == 7;
        board.AddPiece(p);
    }
    return board;
}

// A board with a gap in every row, so every move slides and merges.
BoardRules::Board BusyBoard() {
    BoardRules::Board board;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        if (i % Define::STAGE_TILE_NUM_X == 2) continue;
        BoardRules::Piece p;
        p.tile = {i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        p.number = 1 + i % 9;
        board.AddPiece(p);
    }
    // Both traps lie in column 2, which the loop left empty, so no piece starts on a trap.
    board.AddTrap({{2, 0}, BoardRules::TrapKind::ZERO});
    board.AddTrap({{2, 4}, BoardRules::TrapKind::SWITCH});
    return board;
}

void BM_ResolveMoveFullBoard(benchmark::State& state) {
    const BoardRules::Board start = FullBoard();
    for (auto _ : state) {
        // Each pass works on a fresh copy, so every iteration resolves the same position; the copy
        // is part of the measured time.
        BoardRules::Board board = start;
        BoardRules::MoveEvents events;
        benchmark::DoNotOptimize(BoardRules::ResolveMove(board, BoardRules::MOVE::LEFT, true, &events));
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_ResolveMoveFullBoard);

void BM_ResolveMoveSliding(benchmark::State& state) {
    const BoardRules::Board start = BusyBoard();
    for (auto _ : state) {
        BoardRules::Board board = start;
        BoardRules::MoveEvents events;
        benchmark::DoNotOptimize(BoardRules::ResolveMove(board, BoardRules::MOVE::LEFT, true, &events));
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_ResolveMoveSliding);

StageDataModel SampleLayout() {
    StageDataModel stage;
    for (int i = 0; i < Define::STAGE_CELL_NUM; i += 3) {
        // Every third cell gets a number from -20 (i = 0) up to 19 (i = 39), and the flag
        // alternates because i switches between even and odd.
        stage.MapDataAry()[i] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, i % 2 == 0, i - 20);
    }
    return stage;
}

void BM_LayoutEncode(benchmark::State& state) {
    const StageDataModel stage = SampleLayout();
    for (auto _ : state) benchmark::DoNotOptimize(stage.Encode());
}
BENCHMARK(BM_LayoutEncode);

void BM_LayoutDecode(benchmark::State& state) {
    const std::string text = SampleLayout().Encode();
    for (auto _ : state) {
        // A new model per pass keeps one decode from starting on the result of the last; building
        // it is timed too.
        StageDataModel stage;
        benchmark::DoNotOptimize(stage.Decode(text));
        benchmark::DoNotOptimize(stage);
    }
}
BENCHMARK(BM_LayoutDecode);

}  // namespace
