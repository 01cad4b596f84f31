// The real window's event path into the whole game: a press and its release that SDL delivers
// within one frame each act once (a quick click, a quick key), as slow and held ones do.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/HeadlessHost.h"
#include "app/SessionFrame.h"
#include "engine/Screen.h"
#include "platform/SdlWindowPlatform.h"
#include "support/GameTest.h"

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

class SameFrameInputTest : public GameTest {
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
