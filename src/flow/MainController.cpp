// Phase machine.
#include "flow/MainController.h"

#include <algorithm>

#include "audio/BgmList.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/MainStageController.h"
#include "core/StageController.h"
#include "engine/Scene.h"
#include "engine/SessionRequests.h"
#include "flow/UiController.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/ReplayFlow.h"
#include "session/Windows.h"
#include "social/PushNotificationUtil.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"

// Runs the game's phases: NextPhase only stores a request, and Update applies it once per frame,
// then lets _ChangedPhase tell the UI, and for INIT also the sound and the stage. A cleared board
// requests RESULT, whose entry records the clear through the play flow. The same component writes
// saves and sets up notifications on focus changes, and routes the escape key by phase. OnCreate
// registers it and binds the play flow, so it must run before others look it up.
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
    _ctx.controllers.SetMain(this);
    _ctx.controllers.SetPlay(this);
    if (_initSaveStore) _ctx.save.Init();
    _phase = _nextPhase = _prevPhase = PHASE::INIT;
    _ctx.play.SetPlus(true);
    // The play flow enters a board through this callback: it requests READY, which the next phase
    // check in Update picks up.
    _ctx.play.BindGoTo([this] { NextPhase(PHASE::READY); });
}

void MainController::OnDestroy() {
    // The bound callback captures this, so it must be gone before the controller is.
    _ctx.play.BindGoTo(nullptr);
    _ctx.controllers.Forget(this);
    _ctx.controllers.Forget(static_cast<BoardPlay*>(this));
}

void MainController::Start() {
    // _isGameStop starts true, so this call passes the guard in OnGameStop and runs the resume
    // branch once.
    OnGameStop(false);
    // Phase and request are both INIT here, so Update would see no change; INIT has to be entered
    // by hand.
    _ChangedPhase();
}

void MainController::Update() {
    _ctx.save.Update(scene().time().unscaledDeltaTime);
    // Of several requests made before this check the last one wins, and asking for the current
    // phase does nothing. After INIT has requested TITLE, the first Update goes from INIT to TITLE
    // and leaves _prevPhase at INIT.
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
void ShowExitQuestion(GameContext& ctx) {
    engine::SessionRequests& requests = ctx.requests;
    MessageWindowModel* message =
        ctx.windows.Message(ctx.texts.GetText("exit_001"), MessageMode::ONE, [&requests] { requests.RequestQuit(); });
    if (message) message->SetCloseSkip(true);
}

}  // namespace

void MainController::_OnEscapeKey() {
    UiController* ui = _ctx.controllers.Ui();
    if (!ui) return;
    // An open window takes the key: the last one closes and the phase below sees nothing.
    if (_ctx.windows.IsShown()) {
        _ctx.windows.HideLast();
        return;
    }
    switch (_phase) {
        case PHASE::PLAY:
            // A replay has no in-play menu: the key leaves it.
            if (_ctx.replay.IsActive()) {
                _ctx.play.GoTo(_ctx.replay.ExitLevel());
            } else {
                ui->ShowPlayMenu();
            }
            break;
        case PHASE::MENU:
            if (ui->MenuCanvasIsBackPage()) {
                ui->MenuCanvasBackPage();
            } else {
                ShowExitQuestion(_ctx);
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

void MainController::_RecordResult() {
    const StageController* stage = _ctx.controllers.Stage();
    // Without a stage or board the clear is still recorded, with an empty move log.
    const MainStageController* board = stage ? stage->MainStage() : nullptr;
    _ctx.play.RecordClear(_ctx.play.Level(), _stepScore, board ? board->MoveLog() : "");
}

bool MainController::IsPlus() const { return _ctx.play.IsPlus(); }

bool MainController::TakesMoves() const { return _phase == PHASE::PLAY && !_ctx.replay.IsActive(); }

bool MainController::IsReplay() const { return _ctx.replay.IsActive(); }

void MainController::BoardCleared() {
    if (_ctx.replay.IsActive()) return;
    // The next level is stored before RESULT is entered in a later phase check, so the result code
    // can already read it.
    _ctx.play.SetNextLevel(PlayFlow::NextAfterClear(_ctx.play.Level()));
    NextPhase(PHASE::RESULT);
}

void MainController::OnGameStop(bool isStopped) {
    if (isStopped == _isGameStop) return;
    if (isStopped) {
        // Waiting saves are written first, since a game in the background may be ended without
        // another frame.
        _ctx.save.WriteWaiting();
        PushNotificationUtil::Setup(_ctx);
    } else {
        PushNotificationUtil::Init(_ctx);
    }
    _isGameStop = isStopped;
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
            // Recording comes before the UI call, so the result screen opens with this clear
            // already counted.
            _RecordResult();
            if (ui) ui->ChangedResultPhase();
            break;
        case PHASE::CLEAR:
            if (ui) ui->ChangedClearPhase();
            break;
        case PHASE::EDIT:
            if (ui) ui->ChangedEditPhase();
            break;
    }
}
