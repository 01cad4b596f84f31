// The whole game in the real window on SDL's dummy video driver: one frame of the window's loop
// at a time, with the SDL events a test puts in SDL's queue.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "app/SessionFrame.h"
#include "engine/Screen.h"
#include "platform/SdlWindowPlatform.h"
#include "support/GameTest.h"

class WindowGameTest : public GameTest {
protected:
    std::unique_ptr<platform::SdlWindowPlatform> window;
    std::unique_ptr<SessionFrame> frame;

    void SetUp() override {
        GameTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::SdlWindowPlatform::Options options;
        options.windowHeight = 640;
        options.vsync = false;
        std::string error;
        window = platform::SdlWindowPlatform::Create(options, error);
        ASSERT_TRUE(window) << error;
        window->InstallServices();
    }
    void TearDown() override {
        frame.reset();
        GameTest::TearDown();
        window.reset();
    }
    void Start(int level) {
        GameOptions options = Options();
        options.startLevel = level;
        options.screen = engine::Screen::Of(window->Graphics());
        game = std::make_unique<GameSession>(options);
        frame = std::make_unique<SessionFrame>(*window, *game, SessionFrame::Options{FRAME, false});
        const std::string phase = level == 0 ? "TITLE" : "PLAY";
        for (int i = 0; i < 300 && State()["phase"] != phase; ++i) Frame({});
        ASSERT_EQ(State()["phase"], phase);
    }
    // One frame of the window's loop with these events waiting in SDL's queue (at a fixed step,
    // drawn only when asked).
    void Frame(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        ASSERT_TRUE(frame->Run());
    }
    void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Frame({});
    }
    nlohmann::ordered_json State() { return DumpGameState(game->scene(), game->Context()); }
    // The centre of a tappable object in window points (the dummy window has no high-DPI scale).
    std::pair<int, int> CentreOf(const std::string& path) {
        const nlohmann::ordered_json state = State();
        for (const auto& tap : state["tappable"]) {
            const std::string p = tap["path"];
            if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0) {
                return {tap["x"].get<int>(), tap["y"].get<int>()};
            }
        }
        ADD_FAILURE() << "no tappable " << path;
        return {0, 0};
    }
};
