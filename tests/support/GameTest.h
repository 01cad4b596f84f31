// A fixture for tests of the whole game scene: a fresh data folder, the project's resources,
// and frames and screen taps as the headless driver would send them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedTextMaster.h"

class GameTest : public testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    std::filesystem::path dir;
    std::unique_ptr<GameSession> game;

    void SetUp() override {
        dir =
            std::filesystem::path(testing::TempDir()) / ("vantile-game-" + std::to_string(::getpid()) + "-" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        ASSERT_EQ(LocalizedTextMaster().CheckLoaded(), "");
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    // Options for a session whose save and embedded backend live in this test's folder.
    GameOptions Options() const {
        GameOptions options;
        options.dataFolder = dir.string();
        options.waitForBackend = true;
        options.screen = {540, 960};
        return options;
    }
    GameContext& Ctx() { return game->Context(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->scene().input().BeginFrame();
            game->Tick(FRAME);
        }
    }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / FRAME) + 1); }
    // A press and a release outside interface objects.
    void TapScreen() {
        engine::InputState& in = game->scene().input();
        in.BeginFrame();
        in.pointer = {270, 700};
        in.pointerPressed = in.pointerHeld = true;
        game->Tick(FRAME);
        in.BeginFrame();
        in.pointerHeld = false;
        in.pointerReleased = true;
        game->Tick(FRAME);
        Frames(1);  // the release's key bit is read in the next frame
    }

    // From the title into the menu, as a player taps past it; true once the menu is up.
    bool TapPastTitle() {
        Frames(30);
        TapScreen();
        Wait(1.0f);
        return Ctx().controllers.Main()->Phase() == MainController::PHASE::MENU;
    }

    // The object at a path from the scene's root (names joined by '/'), or null.
    engine::GameObject* ObjectAt(const std::string& path) { return game->scene().FindByPath(path); }
    // The text of the object at a path: empty while the object itself is hidden, "(none)" when
    // there is no text there.
    std::string TextAt(const std::string& path) {
        const engine::GameObject* object = ObjectAt(path);
        const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        if (!text) return "(none)";
        return object->activeSelf() ? text->text : std::string();
    }
    // Whether the object at a path is itself active (its screen may still be hidden).
    bool IsShown(const std::string& path) {
        const engine::GameObject* object = ObjectAt(path);
        EXPECT_NE(object, nullptr) << "nothing at " << path;
        return object && object->activeSelf();
    }
    // A finger's press and release at the centre of the one tappable object whose path ends in
    // `tail`, through the event routing; false, with the reason, when the finger would not reach it.
    bool Tap(const std::string& tail) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* object : TappableObjects(game->scene())) {
            const std::string path = object->Path();
            const bool ends = path.size() >= tail.size() &&
                              path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                              (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/');
            if (!ends) continue;
            if (found) {
                ADD_FAILURE() << "more than one tappable object at " << tail;
                return false;
            }
            found = object;
        }
        if (!found) {
            ADD_FAILURE() << "nothing tappable at " << tail;
            return false;
        }
        if (const std::string blocker = TapBlocker(*found); !blocker.empty()) {
            ADD_FAILURE() << "tap " << tail << ": " << blocker;
            return false;
        }
        Tap(*found);
        return true;
    }
    // A finger's press and release at the centre of an object, which must be reachable there.
    void Tap(engine::GameObject& object) {
        ASSERT_EQ(TapBlocker(object), "") << object.Path();
        const engine::Vec2 at = ScreenCentre(object);
        engine::InputState& in = game->scene().input();
        in.BeginFrame();
        in.pointer = at;
        in.pointerPressed = in.pointerHeld = true;
        game->Tick(FRAME);
        in.BeginFrame();
        in.pointer = at;
        in.pointerHeld = false;
        in.pointerReleased = true;
        game->Tick(FRAME);
    }
    // The same at the object at `path` from the scene's root.
    void TapPath(const std::string& path) {
        engine::GameObject* object = game->scene().FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(*object);
    }
};
