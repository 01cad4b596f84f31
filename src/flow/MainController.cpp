// Phase machine.
#include "flow/MainController.h"

#include "audio/BgmList.h"
#include "audio/SoundController.h"
#include "core/StageController.h"
#include "flow/ControllerManager.h"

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
    ControllerManager::Instance().Main(this);
    _phase = _nextPhase = _prevPhase = PHASE::INIT;
    _isPlus = true;
}

void MainController::OnDestroy() { ControllerManager::Instance().Forget(this); }

void MainController::Start() {
    OnGameStop(false);
    _ChangedPhase();
}

void MainController::Update() {
    if (_nextPhase == _phase) return;
    _prevPhase = _phase;
    _phase = _nextPhase;
    _ChangedPhase();
}

void MainController::OnGameStop(bool f) {
    if (f == _isGameStop) return;
    _isGameStop = f;
}

void MainController::_ChangedPhase() {
    ControllerManager& cm = ControllerManager::Instance();
    switch (_phase) {
        case PHASE::INIT:
            if (cm.Sound()) cm.Sound()->PlayBgm(BgmList::ID_001);
            if (cm.Stage()) cm.Stage()->ChangedInitPhase();
            _nextPhase = PHASE::TITLE;
            break;
        case PHASE::TITLE:
        case PHASE::MENU:
        case PHASE::READY:
        case PHASE::PLAY:
        case PHASE::RESULT:
        case PHASE::CLEAR:
        case PHASE::EDIT:
            break;
    }
}
