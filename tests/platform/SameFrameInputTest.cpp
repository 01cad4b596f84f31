// The real window's event path into the whole game: a press and its release that SDL delivers
// within one frame each act once (a quick click, a quick key), as slow and held ones do.
#include <gtest/gtest.h>

#include <SDL.h>

#include "WindowGameTest.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    return e;
}

using SameFrameInputTest = WindowGameTest;

TEST_F(SameFrameInputTest, AQuickClickOnTheTitleStartsTheGame) {
    Start(0);
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 180, 470), Mouse(SDL_MOUSEBUTTONUP, 180, 470)});
    for (int i = 0; i < 120 && State()["phase"] != "MENU"; ++i) Idle(1);
    EXPECT_EQ(State()["phase"], "MENU");
}

TEST_F(SameFrameInputTest, QuickPlayKeysAndClicksActOnceEach) {
    Start(4);  // the first stage that switches and shows no tutorial
    Idle(30);
    ASSERT_EQ(State()["windows"].size(), 0u);
    ASSERT_EQ(State()["isPlus"], true);
    // Space acts on its press: one quick press switches once.
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)});
    Idle(1);
    EXPECT_EQ(State()["isPlus"], false);
    // Two quick presses in one frame are two presses, the second one frame later.
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE),
           Key(SDL_KEYUP, SDLK_SPACE)});
    Idle(1);
    EXPECT_EQ(State()["isPlus"], true);
    Idle(1);
    EXPECT_EQ(State()["isPlus"], false);
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYUP, SDLK_SPACE)});
    Idle(2);
    ASSERT_EQ(State()["isPlus"], true);

    // A move, then undo on a quick Z and on a quick Backspace: each acts on its release.
    for (SDL_Keycode undo : {SDLK_z, SDLK_BACKSPACE}) {
        SCOPED_TRACE(undo);
        const int score = State()["stepScore"];
        for (SDL_Keycode arrow : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}) {
            Frame({Key(SDL_KEYDOWN, arrow), Key(SDL_KEYUP, arrow)});
            Idle(30);
            if (State()["step"] == 1) break;
        }
        ASSERT_EQ(State()["step"], 1);
        Frame({Key(SDL_KEYDOWN, undo), Key(SDL_KEYUP, undo)});
        Idle(30);
        EXPECT_EQ(State()["step"], 0);
        EXPECT_EQ(State()["stepScore"], score + 1);
    }

    // A quick R builds the board again.
    Frame({Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYUP, SDLK_r)});
    Idle(2);
    EXPECT_EQ(State()["phase"], "READY");
    for (int i = 0; i < 300 && State()["phase"] != "PLAY"; ++i) Idle(1);
    ASSERT_EQ(State()["phase"], "PLAY");
    EXPECT_EQ(State()["stepScore"], 0);
    Idle(30);

    // A quick click on an interface button clicks it once.
    const auto [x, y] = CentreOf("Buttons/Switch");
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, x, y), Mouse(SDL_MOUSEBUTTONUP, x, y)});
    Idle(1);
    EXPECT_EQ(State()["isPlus"], false);

    // A quick Escape opens the in-play menu and another closes it.
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)});
    Idle(30);
    EXPECT_EQ(State()["windows"], nlohmann::ordered_json::array({"MENU"}));
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYUP, SDLK_ESCAPE)});
    Idle(30);
    EXPECT_EQ(State()["windows"].size(), 0u);
}

}  // namespace
