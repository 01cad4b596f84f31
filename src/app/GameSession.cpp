// Builds the game scene.
#include "app/GameSession.h"

#include <chrono>
#include <cstdlib>

#include "app/scene/SceneParts.h"
#include "engine/Log.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "online/backend/EmbeddedBackend.h"
#include "online/backend/HttpBackend.h"
#include "save/DataFolder.h"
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

constexpr const char* EMBEDDED_BACKEND_FILE = "online.sqlite";

// Enters the chosen built-in stage once start-up has reached the title.
class StartLevelDirector : public engine::Component {
public:
    StartLevelDirector(ControllerManager& controllers, int level) : _controllers(controllers), _level(level) {}
    void Update() override {
        auto* main = _controllers.Main();
        if (!main || main->Phase() != MainController::PHASE::TITLE) return;
        // Straight past the title: it slides away under the transition to the stage.
        if (UiController* ui = _controllers.Ui(); ui && ui->_titleCanvas) {
            if (auto* title = ui->_titleCanvas->GetComponent<TitleCanvasModel>()) title->Hide();
        }
        main->NextLevel(_level);
        main->NextPhase(MainController::PHASE::READY);
        scene().Destroy(&gameObject());
    }

private:
    ControllerManager& _controllers;
    int _level;
};

}  // namespace

GameSession::GameSession(const GameOptions& options)
    : _services(options.dataFolder.empty() ? DataFolder::Resolve() : options.dataFolder, options.seed),
      _waitForBackend(options.waitForBackend) {
    GameContext& ctx = _services.Context();
    engine::GameObject& root = _scene.Root();
    _scene.CreateObject("EventSystem", &root).AddComponent<engine::EventSystem>();
    _scene.CreateObject("Input", &root).AddComponent<InputController>(ctx);
    _scene.CreateObject("Sound", &root).AddComponent<SoundController>(ctx);
    scene_parts::BuildCameraAndBackdrop(ctx, _scene);
    scene_parts::BuildStage(ctx, _scene, scene_parts::BoardTemplates(ctx));
    scene_parts::BuildInterface(ctx, _scene);
    // Last, so that its start-up sees every other controller in place.
    _scene.CreateObject("Main", &root).AddComponent<MainController>(ctx);
    _OpenBackend(options);
    if (options.startLevel > 0)
        _scene.CreateObject("StartLevel", &root).AddComponent<StartLevelDirector>(ctx.controllers, options.startLevel);
}

GameSession::~GameSession() {
    _services.connection.SetBackend(nullptr);
    _services.worldStages.SetClock({});
}

void GameSession::_OpenBackend(const GameOptions& options) {
    if (options.backendUrl.empty()) {
        const std::string folder = options.dataFolder.empty() ? DataFolder::Resolve() : options.dataFolder;
        const std::string problem = DataFolder::Ensure(folder);
        const std::string file =
            options.embeddedStore.empty() ? folder + "/" + EMBEDDED_BACKEND_FILE : options.embeddedStore;
        auto opened = online::EmbeddedBackend::Open(file);
        if (!problem.empty() || !opened) {
            engine::Log::Error("online: the embedded backend cannot open: " + (problem.empty() ? opened.Error() : problem));
        } else {
            _backend = std::move(opened.Value());
        }
    } else {
        online::HttpBackendConfig config;
        config.url = options.backendUrl;
        const char* appId = std::getenv("VANTILE_APP_ID");
        const char* restKey = std::getenv("VANTILE_REST_KEY");
        config.appId = appId ? appId : "";
        config.restKey = restKey ? restKey : "";
        _backend = std::make_unique<online::HttpBackend>(std::move(config));
    }
    if (_backend) _backend->SetSessionToken(_services.save.SessionToken());
    _services.connection.SetBackend(_backend.get());
    _services.worldStages.SetClock([this] { return _scene.time().realtime; });
}

void GameSession::Tick(float deltaSeconds) {
    if (_backend) {
        if (_waitForBackend) _backend->WaitIdle(std::chrono::seconds(5));
        _backend->Poll();
    }
    _scene.Tick(deltaSeconds);
}
