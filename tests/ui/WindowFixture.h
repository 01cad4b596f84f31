// The game's window canvas in a small scene with the real event system, input, sound and phase
// machine, a save in a temporary folder, and pointer and key frames as a player gives them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/scene/SceneParts.h"
#include "audio/SoundController.h"
#include "base/Log.h"
#include "core/InputController.h"
#include "engine/Camera.h"
#include "engine/PlatformServices.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SystemLocale.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameServices.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "platform/RecordingDevices.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/DeviceRecorders.h"
#include "ui/windows/WindowCanvasModel.h"

namespace uiwindows {

using WINDOW = WindowCanvasModel::WINDOW;
using PHASE = MainController::PHASE;
// A fixed step makes each run give the same frames, so tests can expect exact positions at a given
// time.
constexpr float FRAME = 1.0f / 60.0f;

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        base::Log::SetSink(nullptr);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        engine::SystemLocale::SetLanguage("en_US");
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-ui-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        BeforeSave();
        game = std::make_unique<GameServices>(dir);
        game->save.InitAt(dir);
        GameContext& ctx = game->Context();
        scene = std::make_unique<engine::Scene>();  // 1080 × 1920 pixels
        engine::GameObject& cam = scene->CreateObject("Camera");
        cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
        cam.AddComponent<engine::Camera>().orthographicSize = 6.4f;
        scene->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        input = &scene->CreateObject("Input").AddComponent<InputController>(ctx);
        scene->CreateObject("Sound").AddComponent<SoundController>(ctx);
        scene_parts::BuildInterface(ctx, *scene);
        ui = ctx.controllers.Ui();
        windows = &ui->WindowCanvas();
        main = &scene->CreateObject("Main").AddComponent<MainController>(ctx, false);
        Frames(3);  // INIT, then TITLE
    }
    void TearDown() override {
        scene.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Runs before the save is opened (a test that damages the save file).
    virtual void BeforeSave() {}

    // Input is set before the tick that is to read it; BeginFrame then readies the input for the
    // next frame. Helpers therefore change the input first and call Frame() after.
    void Frame() {
        scene->Tick(FRAME);
        scene->input().BeginFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds up to whole frames: 0.12 s is 7.2 frames and runs 8. Adding 0.999 instead of 1 keeps
    // an exact count such as 18 for 0.3 s from growing by one.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / FRAME + 0.999f)); }

    engine::GameObject& Window(WINDOW w) const { return *windows->GetWindow(w); }
    // The object at a dump path under the window canvas, as a script names it to tap it.
    engine::GameObject& At(const std::string& path) const {
        engine::GameObject* object = scene->FindByPath("WindowCanvas/" + path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    template <class Model>
    Model& Show(WINDOW w) {
        return *game->windows.Show(w)->GetComponent<Model>();
    }
    std::vector<WINDOW> Open() const { return game->windows.Open(); }

    // Screen pixel at the centre of an interface object.
    static engine::Vec2 CentreOf(const engine::GameObject& object) {
        const engine::RectF r = object.GetComponent<engine::RectTransform>()->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    // The pointer stays held after this frame until Release, so MoveTo calls in between act as a
    // drag.
    void Press(engine::Vec2 at) {
        auto& in = scene->input();
        in.pointer = at;
        in.pointerPressed = true;
        in.pointerHeld = true;
        Frame();
    }
    void MoveTo(engine::Vec2 at) {
        scene->input().pointer = at;
        Frame();
    }
    void Release(engine::Vec2 at) {
        auto& in = scene->input();
        in.pointer = at;
        in.pointerHeld = false;
        in.pointerReleased = true;
        Frame();
    }
    // Press and release take one frame each, so a tap moves every running slide on by two frames.
    void TapAt(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
    void Tap(const engine::GameObject& object) { TapAt(CentreOf(object)); }
    // The back key, and the frame in which its bit is read.
    void Escape() {
        scene->input().keysDown |= static_cast<uint32_t>(engine::Key::ESCAPE);
        Frame();
        Frame();
    }
    bool Interactable(const engine::GameObject* button) const {
        // A missing button counts as not interactable; a button object without its component is
        // not expected.
        return button && button->GetComponent<engine::Button>()->interactable;
    }

    // Members are destroyed in reverse order, so declared first, the recorders outlive the game
    // and the scene.
    DeviceRecorders devices;
    std::string dir;
    std::unique_ptr<GameServices> game;  // declared before the scene, which refers to it
    std::unique_ptr<engine::Scene> scene;
    InputController* input = nullptr;
    UiController* ui = nullptr;
    WindowCanvasModel* windows = nullptr;
    MainController* main = nullptr;
};

// A window fixture that records the addresses the game opens in `urls`.
class UrlWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        engine::PlatformServices::SetUrlOpener(&urls);
    }
    void TearDown() override {
        // The platform services hold only a pointer to `urls`, which dies with the fixture, so it
        // is taken back here.
        engine::PlatformServices::SetUrlOpener(nullptr);
        WindowFixture::TearDown();
    }

    platform::RecordingUrlOpener urls;
};

}  // namespace uiwindows
