// One board: its pieces and traps, turning one direction of input into one move, and undo. The
// board keeps its history as whole states: each move is resolved once by the rules, and the
// pieces and traps are handed the result to show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/rules/BoardRules.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}
class AbstractTrapModel;
class BoardPlay;
class NumberCharacterModel;

class MainStageController : public engine::Component {
public:
    explicit MainStageController(GameContext& ctx) : _ctx(ctx) {}

    using MOVE = BoardRules::MOVE;

    // One state of the history: the board after a move, pieces in the order the characters
    // container holds them, and the move's letter (L U R D; 0 for the start).
    struct State {
        BoardRules::Board board;
        char action = 0;
    };

    // The containers the board template hands in; Bind names any left empty.
    struct Refs {
        engine::GameObject* characters = nullptr;
        engine::GameObject* traps = nullptr;
        engine::GameObject* effect = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    engine::GameObject& Traps() const { return *_refs.traps; }
    engine::GameObject& Characters() const { return *_refs.characters; }

    // The play this board belongs to; without one the board takes no moves.
    void SetPlay(BoardPlay* play) { _play = play; }
    void SetupList();
    void BackStep();
    // A swipe as the input gives one, for a replay (the input moves nothing then); nothing while
    // a move runs.
    void Swipe(MOVE move);
    static engine::Vec2 GetLocalPosByTile(int x, int y);

    bool IsMoving() const { return _isMoving; }
    // The actions of this board's play so far, as vantile-tool play reads them: a swipe that
    // moved something (L U R D), the plus/minus switch before a move (S), an undo (B). A test
    // play's clear is uploaded with them, for the backend to replay.
    const std::string& MoveLog() const { return _moveLog; }
    // The start and every move not undone, oldest first.
    const std::vector<State>& History() const { return _history; }
    // The board now, as plain data: pieces in list order and traps in child order.
    BoardRules::Board Snapshot() const;
    NumberCharacterModel& PieceAt(size_t index) const;
    AbstractTrapModel& TrapAt(size_t index) const;
    size_t PieceCount() const { return _characterList.size(); }
    size_t TrapCount() const { return _trapList.size(); }

private:
    void _Move(MOVE move);
    bool _CheckCanMove(Define::Tile moveTile, bool isBlock) const;
    bool _IsClear() const;
    void _SetupCharacterView(bool isAnimated);
    void _CompleteMove();
    // The pieces and traps as they hold themselves, in container order: the start state.
    BoardRules::Board _BoardOfModels() const;
    // A board in list order, in the order the history keeps.
    BoardRules::Board _InContainerOrder(const BoardRules::Board& board) const;

    // The pieces in list order, the front-first order of the last move (an undo keeps it, as it
    // keeps their order of drawing), and each one's place in the characters container.
    Refs _refs;
    std::vector<engine::GameObject*> _characterList;
    std::vector<uint8_t> _order;
    std::vector<engine::GameObject*> _trapList;
    std::vector<State> _history;
    bool _isMoving = false;
    std::string _moveLog;
    bool _logIsPlus = true;  // the mode the logged moves were made in
    BoardPlay* _play = nullptr;
    GameContext& _ctx;
};
