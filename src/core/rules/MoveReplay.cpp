// Replay of recorded actions over the board rules.
#include "core/rules/MoveReplay.h"

#include <array>
#include <vector>

namespace MoveReplay {

BoardRules::Board FromLayout(const StageDataModel& layout) {
    using MAP_TYPE = StageDataModel::MAP_TYPE;
    BoardRules::Board board;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const StageDataModel::MapData& cell = layout.MapDataAry()[static_cast<size_t>(i)];
        const Define::Tile tile{i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        switch (cell.type) {
            case MAP_TYPE::NUMBER: board.AddPiece({tile, cell.number, cell.isLock, false, false}); break;
            case MAP_TYPE::BLOCK: board.AddPiece({tile, cell.number, cell.isLock, false, true}); break;
            case MAP_TYPE::BOLT: board.AddTrap({tile, BoardRules::TrapKind::BOLT}); break;
            case MAP_TYPE::SWITCH: board.AddTrap({tile, BoardRules::TrapKind::SWITCH}); break;
            case MAP_TYPE::ZERO: board.AddTrap({tile, BoardRules::TrapKind::ZERO}); break;
            case MAP_TYPE::NONE: break;
        }
    }
    return board;
}

namespace {

BoardRules::MOVE MoveOf(char action) {
    switch (action) {
        case 'L': return BoardRules::MOVE::LEFT;
        case 'U': return BoardRules::MOVE::UP;
        case 'R': return BoardRules::MOVE::RIGHT;
        case 'D': return BoardRules::MOVE::DOWN;
        default: return BoardRules::MOVE::NONE;
    }
}

}  // namespace

Outcome Replay(const StageDataModel& layout, std::string_view actions) {
    Outcome out;
    BoardRules::Board board = FromLayout(layout);
    // Each piece keeps its own undo records while the list keeps the order of the last move, as
    // the scene's pieces do: identity[i] is the start index of the piece at list position i, and
    // a saved board holds the pieces by start index.
    std::array<uint8_t, Define::STAGE_CELL_NUM> identity{};
    for (uint8_t i = 0; i < board.pieceCount; ++i) identity[i] = i;
    std::vector<BoardRules::Board> history;  // by start index: the board before each step still on it
    bool isPlus = true;
    for (size_t i = 0; i < actions.size(); ++i) {
        const char action = actions[i];
        const std::string at = " at " + std::to_string(i + 1);
        if (out.cleared) {
            out.error = std::string("action '") + action + "'" + at + " comes after the board is cleared";
            return out;
        }
        if (action == 'S') {
            isPlus = !isPlus;
            continue;
        }
        if (action == 'B') {
            if (history.empty()) continue;
            const BoardRules::Board& saved = history.back();
            for (uint8_t p = 0; p < board.pieceCount; ++p) board.pieces[p] = saved.pieces[identity[p]];
            board.traps = saved.traps;
            history.pop_back();
            continue;
        }
        const BoardRules::MOVE move = MoveOf(action);
        if (move == BoardRules::MOVE::NONE) {
            out.error = std::string("unknown action '") + action + "'" + at + " (use L U R D S B)";
            return out;
        }
        BoardRules::Board before = board;
        for (uint8_t p = 0; p < board.pieceCount; ++p) before.pieces[identity[p]] = board.pieces[p];
        BoardRules::MoveEvents events;
        const bool moved = BoardRules::ResolveMove(board, move, isPlus, &events);
        // The list takes the front-first order whether or not anything moved.
        const std::array<uint8_t, Define::STAGE_CELL_NUM> was = identity;
        for (uint8_t p = 0; p < board.pieceCount; ++p) identity[p] = was[events.order[p]];
        if (!moved) continue;  // nothing moved: no step, nothing to undo
        history.push_back(before);
        ++out.stepScore;
        out.cleared = BoardRules::IsClear(board);
    }
    return out;
}

}  // namespace MoveReplay
