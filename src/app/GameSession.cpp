// Builds the game scene.
#include "app/GameSession.h"

#include <chrono>

#include "app/GameBackend.h"
#include "app/scene/SceneParts.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "flow/MainController.h"
#include "flow/StageLinkOpener.h"
#include "flow/TitleCanvasModel.h"
#include "flow/UiController.h"
#include "looks/LookNames.h"
#include "looks/Looks.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/DataFolder.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

namespace {

// Enters the chosen built-in stage (or the editor on a slot) once start-up has reached the title.
class StartLevelDirector : public engine::Component {
public:
    StartLevelDirector(GameContext& ctx, int level, int slotId)
        : _controllers(ctx.controllers), _play(ctx.play), _level(level), _slotId(slotId) {}
    // Polls once per frame: while no main controller is registered or its phase is not TITLE, it
    // returns and looks again in the next frame.
    void Update() override {
        auto* main = _controllers.Main();
        if (!main || main->Phase() != MainController::PHASE::TITLE) return;
        // Straight past the title: it slides away under the transition to the stage.
        if (UiController* ui = _controllers.Ui()) ui->TitleCanvas().Hide();
        // Level and slot are handed over before the phase changes, so they are in place when READY
        // is entered.
        _play.SetNextLevel(_level);
        // A built-in stage comes with slot -1, which leaves the play flow's slot as it is.
        if (_slotId >= 0) _play.SetSlotId(_slotId);
        main->NextPhase(MainController::PHASE::READY);
        // Works once: with its object gone, a later return to the title does not start the stage
        // again.
        scene().Destroy(&gameObject());
    }

private:
    ControllerManager& _controllers;
    PlayFlow& _play;
    int _level;
    int _slotId;
};

}  // namespace

GameSession::GameSession(const GameOptions& options)
    : _services(options.dataFolder.empty() ? DataFolder::Resolve() : options.dataFolder, options.seed),
      _waitForBackend(options.waitForBackend) {
    GameContext& ctx = _services.Context();
    _scene.screen() = options.screen;
    // First: the builders size sliced pictures by their looks.
    if (options.looksScale > 0.0f) Looks::DrawAll(_scene.sprites(), options.looksScale);
    engine::GameObject& root = _scene.Root();
    _scene.CreateObject("EventSystem", &root).AddComponent<engine::EventSystem>();
    auto& focus = _scene.CreateObject("FocusNavigator", &root).AddComponent<engine::FocusNavigator>();
    focus.ringSprite = LookNames::UI_FOCUS_RING;
    // The lambda keeps a reference to the context. That holds because _services is declared before
    // _scene and so outlives the navigator.
    focus.arrowsTaken = [&ctx] { return InputController::AreArrowsSwipes(ctx); };
    _scene.CreateObject("Input", &root).AddComponent<InputController>(ctx);
    _scene.CreateObject("Sound", &root).AddComponent<SoundController>(ctx);
    scene_parts::BuildCameraAndBackdrop(ctx, _scene);
    scene_parts::BuildStage(ctx, _scene, scene_parts::BoardTemplates(ctx));
    scene_parts::BuildInterface(ctx, _scene);
    // Last, so that its start-up sees every other controller in place.
    _scene.CreateObject("Main", &root).AddComponent<MainController>(ctx);
    _OpenBackend(options);
    _services.connection.SetPublicUrlFallback(options.pageAddress);
    if (!options.stageCode.empty()) {
        _scene.CreateObject("StageLink", &root).AddComponent<StageLinkOpener>(ctx, options.stageCode);
    }
    // A start level wins over an edit slot when both are given. Levels count from 1 here, so 0
    // means none, while slot 0 is a real slot and -1 means none.
    if (options.startLevel > 0) {
        _scene.CreateObject("StartLevel", &root).AddComponent<StartLevelDirector>(ctx, options.startLevel, -1);
    } else if (options.startEditSlot >= 0) {
        _scene.CreateObject("StartLevel", &root)
            .AddComponent<StartLevelDirector>(ctx, Define::STAGE_EDIT_LEVEL, options.startEditSlot);
    }
}

// The members go after this body, in reverse order: the scene, then the backend, then the
// services. The connection holds a raw pointer to the backend and the stage cache a clock that
// reads the scene, so both are cleared while their targets still exist.
GameSession::~GameSession() {
    _services.connection.SetBackend(nullptr);
    _services.worldStages.SetClock({});
}

void GameSession::_OpenBackend(const GameOptions& options) {
    _backend = OpenGameBackend(options);
    // The token is set before the connection gets the backend, so no request made through the
    // connection goes out ahead of it. A null backend is passed on as null.
    if (_backend) _backend->SetSessionToken(_services.save.SessionToken());
    _services.connection.SetBackend(_backend.get());
    _services.worldStages.SetClock([this] { return _scene.time().realtime; });
}

void GameSession::Leave() {
    if (MainController* main = _services.controllers.Main()) main->OnGameStop(true);
}

void GameSession::Tick(float deltaSeconds) {
    if (_backend) {
        // Once a fault is noted the wait is skipped, so later frames do not each block for another
        // BACKEND_WAIT.
        if (_waitForBackend && _fault.empty() && !_backend->WaitIdle(BACKEND_WAIT)) {
            _fault = "the backend did not answer within " + std::to_string(BACKEND_WAIT.count()) + " s";
        }
        // Answers and hints are polled before the scene ticks, so components see them in the same
        // frame.
        _backend->Poll();
    }
    _services.hints.Poll();
    _scene.Tick(deltaSeconds);
}
