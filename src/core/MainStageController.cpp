// Move resolution on the scene objects: the rules decide once, the pieces and traps show it.
#include "core/MainStageController.h"

#include <cassert>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/AbstractTrapModel.h"
#include "core/BoardPlay.h"
#include "core/ICharacterView.h"
#include "core/InputController.h"
#include "core/NumberCharacterModel.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "session/ControllerManager.h"

// The containers must already be bound, because SetupList walks their children.
void MainStageController::OnCreate() {
    _isMoving = false;
    SetupList();
}

void MainStageController::Start() {
    // A built-in board's pieces wake after the board, so their tiles are read again here.
    _history.assign(1, {_BoardOfModels(), 0});
    _SetupCharacterView(false);
}

void MainStageController::Bind(const Refs& refs) {
    engine::RequireRefs("MainStageController",
                        {{"characters", refs.characters}, {"traps", refs.traps}, {"effect", refs.effect}});
    _refs = refs;
}

// Puts the list back in container order: _order becomes 0, 1, 2 and so on, where entry i names the
// container child standing at list position i. Log and history restart with it, so all of them
// describe the same play.
void MainStageController::SetupList() {
    _moveLog.clear();
    _logIsPlus = true;
    _characterList.clear();
    _order.clear();
    _trapList.clear();
    for (const auto& child : _refs.traps->children()) _trapList.push_back(child.get());
    for (const auto& child : _refs.characters->children()) {
        _order.push_back(static_cast<uint8_t>(_characterList.size()));
        _characterList.push_back(child.get());
    }
    for (engine::GameObject* piece : _characterList) {
        if (auto* view = piece->GetComponent<ICharacterView>()) view->EffectParent(_refs.effect);
    }
    _history.assign(1, {_BoardOfModels(), 0});
}

// The index is a position in the list, which a move can reorder, so an index kept from before a
// move may name another piece.
NumberCharacterModel& MainStageController::PieceAt(size_t index) const {
    auto* model = _characterList[index]->GetComponent<NumberCharacterModel>();
    assert(model && "every object in the characters container carries a piece model");
    return *model;
}

AbstractTrapModel& MainStageController::TrapAt(size_t index) const {
    auto* model = _trapList[index]->GetComponent<AbstractTrapModel>();
    assert(model && "every object in the traps container carries a trap model");
    return *model;
}

// Walks the container and not _characterList, because the history keeps its pieces in container
// order.
BoardRules::Board MainStageController::_BoardOfModels() const {
    BoardRules::Board board;
    for (const auto& child : _refs.characters->children()) {
        board.AddPiece(child->GetComponent<NumberCharacterModel>()->ToPiece());
    }
    for (size_t i = 0; i < _trapList.size(); ++i) board.AddTrap(TrapAt(i).ToTrap());
    return board;
}

// Puts the newest state into the current list order: position i takes the stored piece _order[i].
// With _order {2, 0, 1}, stored pieces A, B, C come out as C, A, B; the traps stay as they are.
BoardRules::Board MainStageController::Snapshot() const {
    BoardRules::Board board = _history.back().board;
    for (size_t i = 0; i < _order.size(); ++i) board.pieces[i] = _history.back().board.pieces[_order[i]];
    return board;
}

// The inverse of Snapshot: with _order {2, 0, 1}, a board C, A, B is stored as A, B, C again.
BoardRules::Board MainStageController::_InContainerOrder(const BoardRules::Board& board) const {
    BoardRules::Board stored = board;
    for (size_t i = 0; i < _order.size(); ++i) stored.pieces[_order[i]] = board.pieces[i];
    return stored;
}

void MainStageController::Update() {
    if (!_play || !_ctx.controllers.Input() || !_play->TakesMoves() || _isMoving) return;
    const InputController& input = *_ctx.controllers.Input();
    // Several direction bits can be set in one frame; the chain makes one move of them, left
    // before up, right and down.
    if (input.IsKeyEvent(InputController::KEY_LEFT)) {
        _Move(MOVE::LEFT);
    } else if (input.IsKeyEvent(InputController::KEY_UP)) {
        _Move(MOVE::UP);
    } else if (input.IsKeyEvent(InputController::KEY_RIGHT)) {
        _Move(MOVE::RIGHT);
    } else if (input.IsKeyEvent(InputController::KEY_DOWN)) {
        _Move(MOVE::DOWN);
    }
}

void MainStageController::_Move(MOVE move) {
    // Holds off Update, Swipe and BackStep until _CompleteMove; a refused move releases it at
    // once.
    _isMoving = true;
    const bool isPlus = _play ? _play->IsPlus() : true;
    BoardRules::Board board = Snapshot();
    BoardRules::MoveEvents events;
    const bool moved = BoardRules::ResolveMove(board, move, isPlus, &events);

    // The list takes the front-first order whether or not anything moved.
    const std::vector<engine::GameObject*> before = _characterList;
    const std::vector<uint8_t> orderBefore = _order;
    // events.order[i] is the earlier list position of the piece now at i. Reading from the copies
    // matters, since writing in place would pick up entries already replaced. With _order {2, 0,
    // 1} and events.order {1, 0, 2}, _order becomes {0, 2, 1}.
    for (size_t i = 0; i < _characterList.size(); ++i) {
        _characterList[i] = before[events.order[i]];
        _order[i] = orderBefore[events.order[i]];
    }

    // A refused move adds no state, letter or step. The new list order still fits the last state,
    // because the history does not depend on it.
    if (!moved) {
        if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_006);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
        _isMoving = false;
        return;
    }

    // The enum value is the index, so MOVE has to count left, up, right and down from 1.
    const char action = "?LURD"[static_cast<int>(move)];
    // The switch is logged only when the mode differs from that of the last logged move, so
    // switching there and back between moves leaves no trace. Minus left, minus up, plus right
    // from the start gives SLUSR.
    if (isPlus != _logIsPlus) _moveLog.push_back('S');
    _logIsPlus = isPlus;
    _moveLog.push_back(action);
    // Must come after _order is updated, because the resolved board is already in the new list
    // order.
    _history.push_back({_InContainerOrder(board), action});

    // The looks play in the order of the move: merges, then the traps, then the slides.
    for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).Show(board.pieces[i]);
    for (uint8_t m = 0; m < events.mergeCount; ++m) PieceAt(events.merges[m].absorber).Pulse();
    for (size_t t = 0; t < _trapList.size(); ++t) {
        TrapAt(t).Show(board.traps[t], true);
        if (events.trapActed[t]) TrapAt(t).ShowActed(PieceAt(static_cast<size_t>(events.trapTarget[t])));
    }
    _SetupCharacterView(true);
    // The wait is 0.2 + 0.1 * 0.3 = 0.23, the time the merge pulse takes from its delay to its
    // end.
    scene().timers().After(ICharacterView::GetEffectTime(), &gameObject(), [this] { _CompleteMove(); });
}

// Counts the move before testing for a clear, so BoardCleared runs with the last move included.
void MainStageController::_CompleteMove() {
    if (!_play) return;
    _play->SetStep(_play->Step() + 1);
    _play->SetStepScore(_play->StepScore() + 1);
    if (!_IsClear()) {
        _isMoving = false;
        return;
    }
    _play->BoardCleared();
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_009);
    // A cleared board takes no more moves or undo; the next stage replaces it. A replay's stays
    // open, to be stepped back.
    if (_play->IsReplay()) _isMoving = false;
}

void MainStageController::Swipe(MOVE move) {
    if (!_isMoving) _Move(move);
}

bool MainStageController::_CheckCanMove(Define::Tile moveTile, bool isBlock) const {
    return BoardRules::CanMove(Snapshot(), moveTile, isBlock);
}

bool MainStageController::_IsClear() const { return BoardRules::IsClear(Snapshot()); }

void MainStageController::_SetupCharacterView(bool isAnimated) {
    for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).ShowLook(static_cast<int>(i), isAnimated);
}

// Drops the newest state and shows the one before it. Snapshot applies the current _order, so an
// older state still matches the list although later moves reordered it. The start state is never
// popped. Only Step goes down: after three moves and one undo this class has left Step one lower
// than StepScore.
void MainStageController::BackStep() {
    if (!_play || _play->Step() == 0 || _isMoving) return;
    if (_history.size() > 1) {
        _history.pop_back();
        const BoardRules::Board board = Snapshot();
        for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).Show(board.pieces[i]);
        for (size_t t = 0; t < _trapList.size(); ++t) TrapAt(t).Show(board.traps[t], false);
        if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_007);
    }
    _SetupCharacterView(false);
    _play->SetStep(_play->Step() - 1);
    // The undone move's letter stays in the log, so the log replays what was done and not just
    // what remained.
    _moveLog.push_back('B');
}

engine::Vec2 MainStageController::GetLocalPosByTile(int x, int y) { return Proc::TileToPos(x, y); }
