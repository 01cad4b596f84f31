// Builds the game scene.
#include "app/GameSession.h"

#include <chrono>

#include "app/GameBackend.h"
#include "app/scene/SceneParts.h"
#include "core/rules/Define.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "flow/ControllerManager.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "flow/MainController.h"
#include "flow/TitleCanvasModel.h"
#include "ui/UiController.h"

namespace {

// Enters the chosen built-in stage (or the editor on a slot) once start-up has reached the title.
class StartLevelDirector : public engine::Component {
public:
    StartLevelDirector(int level, int slotId) : _level(level), _slotId(slotId) {}
    void Update() override {
        auto* main = ControllerManager::Instance().Main();
        if (!main || main->Phase() != MainController::PHASE::TITLE) return;
        // Straight past the title: it slides away under the transition to the stage.
        if (UiController* ui = ControllerManager::Instance().Ui(); ui && ui->_titleCanvas) {
            if (auto* title = ui->_titleCanvas->GetComponent<TitleCanvasModel>()) title->Hide();
        }
        main->NextLevel(_level);
        if (_slotId >= 0) main->SlotId(_slotId);
        main->NextPhase(MainController::PHASE::READY);
        scene().Destroy(&gameObject());
    }

private:
    int _level;
    int _slotId;
};

}  // namespace

GameSession::GameSession(const GameOptions& options) : _waitForBackend(options.waitForBackend) {
    engine::GameObject& root = _scene.Root();
    _scene.CreateObject("EventSystem", &root).AddComponent<engine::EventSystem>();
    _scene.CreateObject("Input", &root).AddComponent<InputController>();
    _scene.CreateObject("Sound", &root).AddComponent<SoundController>();
    scene_parts::BuildCameraAndBackdrop(_scene);
    scene_parts::BuildStage(_scene, scene_parts::BoardTemplates());
    scene_parts::BuildInterface(_scene);
    // Last, so that its start-up sees every other controller in place.
    _scene.CreateObject("Main", &root).AddComponent<MainController>();
    _OpenBackend(options);
    if (options.startLevel > 0) {
        _scene.CreateObject("StartLevel", &root).AddComponent<StartLevelDirector>(options.startLevel, -1);
    } else if (options.startEditSlot >= 0) {
        _scene.CreateObject("StartLevel", &root).AddComponent<StartLevelDirector>(Define::STAGE_EDIT_LEVEL, options.startEditSlot);
    }
}

GameSession::~GameSession() {
    ConnectionManager::Instance().SetBackend(nullptr);
    WorldStageDataManager::Instance().SetClock({});
}

void GameSession::_OpenBackend(const GameOptions& options) {
    _backend = OpenGameBackend(options);
    if (_backend) _backend->SetSessionToken(SaveManager::Instance().SessionToken());
    ConnectionManager::Instance().SetBackend(_backend.get());
    WorldStageDataManager::Instance().SetClock([this] { return _scene.time().realtime; });
}

void GameSession::Leave() {
    if (MainController* main = ControllerManager::Instance().Main()) main->OnGameStop(true);
}

void GameSession::Tick(float deltaSeconds) {
    if (_backend) {
        if (_waitForBackend) _backend->WaitIdle(std::chrono::seconds(5));
        _backend->Poll();
    }
    _scene.Tick(deltaSeconds);
}
