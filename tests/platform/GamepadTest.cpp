// A game controller through SDL's own path into the whole game: a virtual controller attached to
// SDL's joystick layer, the real window's event loop on the dummy video driver. The left stick
// and the d-pad swipe the board, Y switches, X undoes, B goes back like Escape, and in a window
// the stick, the d-pad and the shoulder buttons move the focus ring (or a focused slider's value)
// and A presses its button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "WindowGameTest.h"
#include "save/SaveManager.h"

namespace {

class GamepadTest : public WindowGameTest {
protected:
    SDL_Joystick* pad = nullptr;

    void SetUp() override {
        // The dummy window never has the keyboard's focus; a controller is ignored without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        WindowGameTest::SetUp();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Vantile test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index)) << "no controller mapping for the virtual joystick";
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (pad) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
            SDL_JoystickClose(pad);
            for (int i = 0; i < SDL_NumJoysticks(); ++i) {
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            }
        }
        WindowGameTest::TearDown();
    }
    // A press in one frame and its release in the next (the joystick layer reports changes of
    // state, so both in one frame would be none).
    void PressButton(SDL_GameControllerButton button) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED), 0) << SDL_GetError();
        Idle(1);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED), 0) << SDL_GetError();
        Idle(2);
    }
    void SetStick(SDL_GameControllerAxis axis, int value) {
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, axis, static_cast<Sint16>(value)), 0) << SDL_GetError();
        Idle(1);
    }
    // Pushes the stick along an axis and lets it go back to the middle through a resting wobble.
    void Flick(SDL_GameControllerAxis axis, int sign) {
        SetStick(axis, sign * 30000);
        SetStick(axis, sign * 20000);  // still pushed: no second press
        SetStick(axis, sign * 12000);  // between the marks: still held
        SetStick(axis, 0);
        Idle(2);
    }
    std::string Focus() {
        const nlohmann::ordered_json focus = State()["focus"];
        return focus.is_null() ? "(none)" : focus.get<std::string>();
    }
};

TEST_F(GamepadTest, SwipesSwitchesUndoesAndMovesTheFocusRing) {
    Start(4);  // the first stage that switches and shows no tutorial
    Idle(30);
    ASSERT_EQ(State()["windows"].size(), 0u);

    // Y switches plus and minus, once per press.
    ASSERT_EQ(State()["isPlus"], true);
    PressButton(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(State()["isPlus"], false);
    PressButton(SDL_CONTROLLER_BUTTON_Y);
    ASSERT_EQ(State()["isPlus"], true);

    // One flick of the stick is one swipe (some direction moves this board), and X undoes it;
    // the d-pad swipes as well.
    for (const bool stick : {true, false}) {
        SCOPED_TRACE(stick ? "stick" : "d-pad");
        const int score = State()["stepScore"];
        struct Way {
            SDL_GameControllerAxis axis;
            int sign;
            SDL_GameControllerButton button;
        };
        const Way ways[] = {{SDL_CONTROLLER_AXIS_LEFTX, -1, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                            {SDL_CONTROLLER_AXIS_LEFTX, 1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                            {SDL_CONTROLLER_AXIS_LEFTY, -1, SDL_CONTROLLER_BUTTON_DPAD_UP},
                            {SDL_CONTROLLER_AXIS_LEFTY, 1, SDL_CONTROLLER_BUTTON_DPAD_DOWN}};
        for (const Way& way : ways) {
            if (stick) {
                Flick(way.axis, way.sign);
            } else {
                PressButton(way.button);
            }
            Idle(30);
            if (State()["step"] != 0) break;
        }
        ASSERT_EQ(State()["step"], 1);
        EXPECT_EQ(State()["stepScore"], score + 1);
        EXPECT_EQ(Focus(), "(none)");  // on the board the arrows are swipes
        PressButton(SDL_CONTROLLER_BUTTON_X);
        Idle(30);
        EXPECT_EQ(State()["step"], 0);
    }

    // B opens the in-play menu as Escape does; the board under it takes no swipes.
    PressButton(SDL_CONTROLLER_BUTTON_B);
    Idle(30);
    ASSERT_EQ(State()["windows"], nlohmann::ordered_json::array({"MENU"}));
    EXPECT_EQ(Focus(), "(none)");  // hidden until the first navigation
    Flick(SDL_CONTROLLER_AXIS_LEFTY, 1);
    const std::string first = Focus();
    EXPECT_EQ(first, "WindowCanvas/MenuWindow/WindowArea/Close");
    PressButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);  // Tab: on to the music slider below
    const std::string music = "WindowCanvas/MenuWindow/WindowArea/Music/Slider";
    ASSERT_EQ(Focus(), music);
    // Left and right, on the stick and the d-pad, move the focused slider by a tenth, not the ring.
    const float volume = game->Context().save.BgmValue();
    Flick(SDL_CONTROLLER_AXIS_LEFTX, 1);
    PressButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    PressButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_NEAR(game->Context().save.BgmValue(), volume - 0.1f, 1e-4f);
    EXPECT_EQ(Focus(), music);
    PressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const std::string second = Focus();
    EXPECT_NE(second, music);
    EXPECT_EQ(second.rfind("WindowCanvas/MenuWindow/", 0), 0u) << second;
    PressButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    PressButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // Shift+Tab: from the slider back to the first
    EXPECT_EQ(Focus(), first);
    EXPECT_EQ(State()["step"], 0);
    // A presses the focused close button: the window goes and the ring with it.
    PressButton(SDL_CONTROLLER_BUTTON_A);
    Idle(30);
    EXPECT_EQ(State()["windows"].size(), 0u);
    EXPECT_EQ(Focus(), "(none)");

    // Back goes back like B: the menu opens again, and B closes it.
    PressButton(SDL_CONTROLLER_BUTTON_BACK);
    Idle(30);
    EXPECT_EQ(State()["windows"], nlohmann::ordered_json::array({"MENU"}));
    PressButton(SDL_CONTROLLER_BUTTON_B);
    Idle(30);
    EXPECT_EQ(State()["windows"].size(), 0u);
}

}  // namespace
