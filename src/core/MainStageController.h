// One board: its pieces and traps, turning one direction of input into one move, and undo.
#pragma once

#include <string>
#include <vector>

#include "core/rules/BoardRules.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}
class NumberCharacterModel;
class AbstractTrapModel;

class MainStageController : public engine::Component {
public:
    explicit MainStageController(GameContext& ctx) : _ctx(ctx) {}

    using MOVE = BoardRules::MOVE;

    // Containers assigned by the board template.
    engine::GameObject* _characters = nullptr;
    engine::GameObject* _traps = nullptr;
    engine::GameObject* _effect = nullptr;

    void OnCreate() override;
    void Start() override;
    void Update() override;

    engine::GameObject* Traps() const { return _traps; }
    engine::GameObject* Chracters() const { return _characters; }

    void SetupList();
    void BackStep();
    static engine::Vec2 GetLocalPosByTile(int x, int y);

    bool IsMoving() const { return _isMoving; }
    // The actions of this board's play so far, as vantile-tool play reads them: a swipe that
    // moved something (L U R D), the plus/minus switch before a move (S), an undo (B). A test
    // play's clear is uploaded with them, for the backend to replay.
    const std::string& MoveLog() const { return _moveLog; }
    // The board as plain data, pieces in list order and traps in child order.
    BoardRules::Board Snapshot() const;
    NumberCharacterModel& PieceAt(size_t index) const;
    AbstractTrapModel& TrapAt(size_t index) const;
    size_t PieceCount() const { return _characterList.size(); }
    size_t TrapCount() const { return _trapList.size(); }

    void _Move(MOVE move);
    bool _CheckCanMove(Define::Tile moveTile, bool isBlock) const;
    bool _IsClear() const;
    void _SetupCharacterView(bool isAnime);

private:
    void _CompleteMove();

    std::vector<engine::GameObject*> _characterList;
    std::vector<engine::GameObject*> _trapList;
    bool _isMoving = false;
    std::string _moveLog;
    bool _logIsPlus = true;  // the mode the logged moves were made in
    GameContext& _ctx;
};
