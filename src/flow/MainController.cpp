// Phase machine.
#include "flow/MainController.h"

#include <algorithm>

#include "audio/BgmList.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/StageController.h"
#include "engine/Scene.h"
#include "engine/SessionRequests.h"
#include "flow/ControllerManager.h"
#include "flow/PlayFlow.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "social/PushNotificationUtil.h"
#include "texts/LocalizedManager.h"
#include "ui/UiController.h"
#include "ui/windows/MessageWindowModel.h"

const char* MainController::PhaseName(PHASE phase) {
    switch (phase) {
        case PHASE::INIT: return "INIT";
        case PHASE::TITLE: return "TITLE";
        case PHASE::MENU: return "MENU";
        case PHASE::READY: return "READY";
        case PHASE::PLAY: return "PLAY";
        case PHASE::RESULT: return "RESULT";
        case PHASE::CLEAR: return "CLEAR";
        case PHASE::EDIT: return "EDIT";
    }
    return "?";
}

void MainController::OnCreate() {
    _ctx.controllers.Main(this);
    if (_initSaveStore) _ctx.save.Init();
    _phase = _nextPhase = _prevPhase = PHASE::INIT;
    _isPlus = true;
}

void MainController::OnDestroy() { _ctx.controllers.Forget(this); }

void MainController::Start() {
    OnGameStop(false);
    _ChangedPhase();
}

void MainController::Update() {
    _ctx.save.Update(scene().time().unscaledDeltaTime);
    if (_nextPhase != _phase) {
        _prevPhase = _phase;
        _phase = _nextPhase;
        _ChangedPhase();
    }
    const engine::InputState& devices = scene().input();
    if (devices.focusLost) OnGameStop(true);
    if (devices.focusGained) OnGameStop(false);
    const InputController* input = _ctx.controllers.Input();
    if (input && input->IsKeyEvent(InputController::KEY_ESCAPE)) _OnEscapeKey();
}

namespace {

// The escape key on the menu's first page: OK quits; the question stays up while the game ends.
void ShowExitQuestion(UiController& ui, const LocalizedManager& texts, engine::SessionRequests& requests) {
    engine::GameObject* window = ui.ShowWindow(WindowCanvasModel::WINDOW::MESSAGE);
    auto* message = window ? window->GetComponent<MessageWindowModel>() : nullptr;
    if (!message) return;
    message->Setup(texts.GetText("exit_001"), MessageWindowModel::MODE::ONE);
    message->OkAction([&requests] { requests.RequestQuit(); });
    message->IsCloseSkip(true);
}

}  // namespace

void MainController::_OnEscapeKey() {
    UiController* ui = _ctx.controllers.Ui();
    if (!ui) return;
    if (ui->IsShowWindow()) {
        ui->HideWindowLast();
        return;
    }
    switch (_phase) {
        case PHASE::PLAY: ui->ShowPlayMenu(); break;
        case PHASE::MENU:
            if (ui->MenuCanvasIsBackPage()) {
                ui->MenuCanvasBackPage();
            } else {
                ShowExitQuestion(*ui, _ctx.texts, _ctx.requests);
            }
            break;
        case PHASE::EDIT: ui->EditCanvasExitButtonClick(); break;
        case PHASE::INIT:
        case PHASE::TITLE:
        case PHASE::READY:
        case PHASE::RESULT:
        case PHASE::CLEAR: break;
    }
}

void MainController::_RecordResult() { _ctx.play.RecordClear(_level, _stepScore); }

void MainController::BoardCleared() {
    NextLevel(PlayFlow::NextAfterClear(Level()));
    NextPhase(PHASE::RESULT);
}

void MainController::OnGameStop(bool f) {
    if (f == _isGameStop) return;
    if (f) {
        _ctx.save.WriteWaiting();
        PushNotificationUtil::Setup(_ctx);
    } else {
        PushNotificationUtil::Init(_ctx);
    }
    _isGameStop = f;
}

void MainController::_ChangedPhase() {
    ControllerManager& cm = _ctx.controllers;
    UiController* ui = cm.Ui();
    switch (_phase) {
        case PHASE::INIT:
            if (cm.Sound()) cm.Sound()->PlayBgm(BgmList::ID_001);
            if (ui) ui->ChangedInitPhase();
            if (cm.Stage()) cm.Stage()->ChangedInitPhase();
            _nextPhase = PHASE::TITLE;
            break;
        case PHASE::TITLE:
            if (ui) ui->ChangedTitlePhase();
            break;
        case PHASE::MENU:
            if (ui) ui->ChangedMenuPhase();
            break;
        case PHASE::READY:
            if (ui) ui->ChangedReadyPhase();
            break;
        case PHASE::PLAY:
            if (ui) ui->ChangedPlayPhase();
            break;
        case PHASE::RESULT:
            _RecordResult();
            if (ui) ui->ChangedResultPhase();
            if (cm.Stage()) cm.Stage()->ChangedResultPhase();
            break;
        case PHASE::CLEAR:
            if (ui) ui->ChangedClearPhase();
            break;
        case PHASE::EDIT:
            if (ui) ui->ChangedEditPhase();
            break;
    }
}
