// Replay of recorded actions over the board rules.
#include "core/rules/MoveReplay.h"

#include <array>
#include <utility>
#include <vector>

namespace MoveReplay {

BoardRules::Board FromLayout(const StageDataModel& layout) {
    using MAP_TYPE = StageDataModel::MAP_TYPE;
    BoardRules::Board board;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const StageDataModel::MapData& cell = layout.MapDataAry()[static_cast<size_t>(i)];
        const Define::Tile tile{i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X};
        switch (cell.type) {
            case MAP_TYPE::NUMBER: board.AddPiece({.tile = tile, .number = cell.number, .isLock = cell.isLock}); break;
            case MAP_TYPE::BLOCK:
                board.AddPiece({.tile = tile, .number = cell.number, .isLock = cell.isLock, .isBlock = true});
                break;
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
    if (actions.size() > static_cast<size_t>(Define::MAX_STAGE_MOVE_ACTIONS)) {
        out.error = std::to_string(actions.size()) + " actions are more than the " +
                    std::to_string(Define::MAX_STAGE_MOVE_ACTIONS) + " a clear may hold";
        return out;
    }
    BoardRules::Board board = FromLayout(layout);
    // Each piece keeps its own undo records while the list keeps the order of the last move, as
    // the scene's pieces do: identity[i] is the start index of the piece at list position i.
    std::array<uint8_t, Define::STAGE_CELL_NUM> identity{};
    for (uint8_t i = 0; i < board.pieceCount; ++i) identity[i] = i;
    // One board only: a step keeps just the pieces (by start index) and traps it changed, as
    // they were before it, so an undo puts those back.
    std::vector<std::pair<uint8_t, BoardRules::Piece>> pieceUndo;
    std::vector<std::pair<uint8_t, BoardRules::Trap>> trapUndo;
    std::vector<std::pair<size_t, size_t>> stepStarts;  // undo record counts before each step still on the board
    bool isPlus = true;
    for (size_t i = 0; i < actions.size(); ++i) {
        const char action = actions[i];
        if (out.cleared) {
            out.error = std::string("action '") + action + "' at " + std::to_string(i + 1) +
                        " comes after the board is cleared";
            return out;
        }
        if (action == 'S') {
            isPlus = !isPlus;
            continue;
        }
        if (action == 'B') {
            if (stepStarts.empty()) continue;
            std::array<uint8_t, Define::STAGE_CELL_NUM> positionOf{};
            for (uint8_t p = 0; p < board.pieceCount; ++p) positionOf[identity[p]] = p;
            const auto [pieceStart, trapStart] = stepStarts.back();
            for (size_t k = pieceStart; k < pieceUndo.size(); ++k)
                board.pieces[positionOf[pieceUndo[k].first]] = pieceUndo[k].second;
            for (size_t k = trapStart; k < trapUndo.size(); ++k) board.traps[trapUndo[k].first] = trapUndo[k].second;
            pieceUndo.resize(pieceStart);
            trapUndo.resize(trapStart);
            stepStarts.pop_back();
            continue;
        }
        const BoardRules::MOVE move = MoveOf(action);
        if (move == BoardRules::MOVE::NONE) {
            out.error =
                std::string("unknown action '") + action + "' at " + std::to_string(i + 1) + " (use L U R D S B)";
            return out;
        }
        std::array<BoardRules::Piece, Define::STAGE_CELL_NUM> piecesBefore;
        for (uint8_t p = 0; p < board.pieceCount; ++p) piecesBefore[identity[p]] = board.pieces[p];
        const std::array<BoardRules::Trap, Define::STAGE_CELL_NUM> trapsBefore = board.traps;
        BoardRules::MoveEvents events;
        const bool moved = BoardRules::ResolveMove(board, move, isPlus, &events);
        // The list takes the front-first order whether or not anything moved.
        const std::array<uint8_t, Define::STAGE_CELL_NUM> was = identity;
        for (uint8_t p = 0; p < board.pieceCount; ++p) identity[p] = was[events.order[p]];
        if (!moved) continue;  // nothing moved: no step, nothing to undo
        stepStarts.emplace_back(pieceUndo.size(), trapUndo.size());
        for (uint8_t p = 0; p < board.pieceCount; ++p) {
            const BoardRules::Piece& before = piecesBefore[identity[p]];
            if (!(board.pieces[p] == before)) pieceUndo.emplace_back(identity[p], before);
        }
        for (uint8_t t = 0; t < board.trapCount; ++t) {
            if (!(board.traps[t] == trapsBefore[t])) trapUndo.emplace_back(t, trapsBefore[t]);
        }
        ++out.stepScore;
        out.cleared = BoardRules::IsClear(board);
    }
    return out;
}

}  // namespace MoveReplay
