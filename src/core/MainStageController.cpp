// Move resolution on the scene objects: the rules decide, the pieces and traps replay it.
#include "core/MainStageController.h"

#include <algorithm>
#include <cassert>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/AbstractTrapModel.h"
#include "core/ICharacterView.h"
#include "core/InputController.h"
#include "core/NumberCharacterModel.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

void MainStageController::OnCreate() {
    _isMoving = false;
    SetupList();
}

void MainStageController::Start() { _SetupCharacterView(false); }

void MainStageController::SetupList() {
    _moveLog.clear();
    _logIsPlus = true;
    _characterList.clear();
    _trapList.clear();
    if (_traps) {
        for (const auto& child : _traps->children()) _trapList.push_back(child.get());
    }
    if (_characters) {
        for (const auto& child : _characters->children()) _characterList.push_back(child.get());
    }
    for (engine::GameObject* piece : _characterList) {
        if (auto* view = piece->GetComponent<ICharacterView>()) view->EffectParent(_effect);
    }
}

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

BoardRules::Board MainStageController::Snapshot() const {
    BoardRules::Board board;
    for (size_t i = 0; i < _characterList.size(); ++i) board.AddPiece(PieceAt(i).ToPiece());
    for (size_t i = 0; i < _trapList.size(); ++i) board.AddTrap(TrapAt(i).ToTrap());
    return board;
}

void MainStageController::Update() {
    ControllerManager& cm = _ctx.controllers;
    if (!cm.Main() || !cm.Input() || cm.Main()->Phase() != MainController::PHASE::PLAY || _isMoving) return;
    const InputController& input = *cm.Input();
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
    _isMoving = true;
    for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).RecNowData();
    for (size_t i = 0; i < _trapList.size(); ++i) TrapAt(i).RecNowData();
    BoardRules::Board board = Snapshot();
    BoardRules::MoveEvents events;
    const bool moved = BoardRules::ResolveMove(board, move, _ctx.play.IsPlus(), &events);

    // The list takes the front-first order whether or not anything moved.
    const std::vector<engine::GameObject*> before = _characterList;
    for (size_t i = 0; i < _characterList.size(); ++i) _characterList[i] = before[events.order[i]];

    if (!moved) {
        for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).RemoveLastRecData();
        for (size_t i = 0; i < _trapList.size(); ++i) TrapAt(i).RemoveLastRecData();
        if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_006);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
        _isMoving = false;
        return;
    }

    const bool isPlus = _ctx.play.IsPlus();
    if (isPlus != _logIsPlus) _moveLog.push_back('S');
    _logIsPlus = isPlus;
    _moveLog.push_back("?LURD"[static_cast<int>(move)]);

    for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).TilePos(board.pieces[i].tile);
    for (uint8_t m = 0; m < events.mergeCount; ++m) {
        NumberCharacterModel& absorber = PieceAt(events.merges[m].absorber);
        absorber.MergeCharacter(PieceAt(events.merges[m].absorbed));
        if (auto* view = absorber.View()) view->MergeAction();
    }
    for (size_t t = 0; t < _trapList.size(); ++t) {
        const int target = events.trapTarget[t];
        if (target >= 0) {
            TrapAt(t).DoTrap(*_characterList[static_cast<size_t>(target)]);
        } else {
            TrapAt(t).NotHit();
        }
    }
#ifndef NDEBUG
    // The objects must now hold exactly what the rules computed.
    const BoardRules::Board replayed = Snapshot();
    assert(
        std::equal(replayed.Pieces().begin(), replayed.Pieces().end(), board.Pieces().begin(), board.Pieces().end()));
    assert(std::equal(replayed.Traps().begin(), replayed.Traps().end(), board.Traps().begin(), board.Traps().end()));
#endif

    _SetupCharacterView(true);
    scene().timers().After(ICharacterView::GetEffectTime(), &gameObject(), [this] { _CompleteMove(); });
}

void MainStageController::_CompleteMove() {
    MainController* main = _ctx.controllers.Main();
    if (!main) return;
    main->Step(main->Step() + 1);
    main->StepScore(main->StepScore() + 1);
    if (!_IsClear()) {
        _isMoving = false;
        return;
    }
    // The board only says it is clear; the flow knows what follows.
    _ctx.play.NextLevel(PlayFlow::NextAfterClear(_ctx.play.Level()));
    main->NextPhase(MainController::PHASE::RESULT);
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_009);
    // A cleared board takes no more moves or undo; the next stage replaces it.
}

bool MainStageController::_CheckCanMove(Define::Tile moveTile, bool isBlock) const {
    return BoardRules::CanMove(Snapshot(), moveTile, isBlock);
}

bool MainStageController::_IsClear() const { return BoardRules::IsClear(Snapshot()); }

void MainStageController::_SetupCharacterView(bool isAnime) {
    for (size_t i = 0; i < _characterList.size(); ++i) {
        NumberCharacterModel& piece = PieceAt(i);
        ICharacterView* view = piece.View();
        if (!view) continue;
        view->SetPos(piece.TilePos(), static_cast<int>(i), isAnime);
        view->SetupNumber(piece.Number());
        view->SetupLock(piece.IsLock());
    }
}

void MainStageController::BackStep() {
    MainController* main = _ctx.controllers.Main();
    if (!main || main->Step() == 0 || _isMoving) return;
    for (size_t i = 0; i < _characterList.size(); ++i) PieceAt(i).BackStep();
    for (size_t i = 0; i < _trapList.size(); ++i) TrapAt(i).BackStep();
    _SetupCharacterView(false);
    main->Step(main->Step() - 1);
    _moveLog.push_back('B');
}

engine::Vec2 MainStageController::GetLocalPosByTile(int x, int y) { return Proc::TileToPos(x, y); }
