// Eight free pieces around a locked -1: the board never clears and no numbers-only proof says so,
// so a hint's search fills its whole budget and the hash set doubles at its largest. The slowest
// slice a hint can meet (bench_hints on the desktop, hint_slices_bench in the page's build).
#pragma once

#include "solver/HintSolver.h"

inline HintSolver::Position WanderingBoard() {
    HintSolver::Position wandering;
    wandering.stepCap = 0;
    wandering.board.AddPiece({.tile = {0, 0}, .number = -1, .isLock = true});
    wandering.board.AddPiece({.tile = {1, 0}, .number = 0, .isLock = true, .isBlock = true});
    wandering.board.AddPiece({.tile = {0, 1}, .number = 0, .isLock = true, .isBlock = true});
    const int cells[] = {7, 11, 13, 19, 22, 26, 33, 38};
    const int numbers[] = {3, -7, 5, -8, 2, -6, 4, -5};
    for (int i = 0; i < 8; ++i) wandering.board.AddPiece({.tile = {cells[i] % 5, cells[i] / 5}, .number = numbers[i]});
    wandering.board.AddTrap({{2, 2}, BoardRules::TrapKind::SWITCH});
    wandering.board.AddTrap({{1, 5}, BoardRules::TrapKind::ZERO});
    return wandering;
}
