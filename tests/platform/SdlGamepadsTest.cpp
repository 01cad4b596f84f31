// Game controller events into game keys, on a virtual controller of SDL's joystick layer: the
// buttons' keys, the text field's two, the stick's marks with the gap between them, a pull-out
// that lets go of what the stick held, and presses that wait for the next frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/SdlGamepads.h"

namespace {

using engine::EditKey;
using engine::InputState;
using engine::Key;
using platform::SdlGamepads;

uint32_t Bit(Key k) { return static_cast<uint32_t>(k); }
uint32_t Bit(EditKey k) { return static_cast<uint32_t>(k); }

class SdlGamepadsTest : public testing::Test {
protected:
    int index = -1;
    SDL_JoystickID id = -1;

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        id = SDL_JoystickGetDeviceInstanceID(index);
    }
    void TearDown() override {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    SDL_Event Device(Uint32 type, Sint32 which) const {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        return e;
    }
    SDL_Event Button(Uint32 type, SDL_GameControllerButton button) const {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = id;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    SDL_Event Axis(SDL_GameControllerAxis axis, int value) const {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = id;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        return e;
    }
    // Opens the virtual controller as a plugged-in one is opened.
    void Plug(SdlGamepads& pads) const {
        InputState in;
        ASSERT_TRUE(pads.Apply(Device(SDL_CONTROLLERDEVICEADDED, index), in));
    }
};

TEST_F(SdlGamepadsTest, ButtonsAreTheKeyboardsKeys) {
    SdlGamepads pads;
    Plug(pads);
    Plug(pads);  // SDL also reports those present at start: the second report opens nothing more
    struct Case {
        SDL_GameControllerButton button;
        uint32_t key;
        uint32_t editKey;  // while a text field has focus
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Bit(Key::LEFT), 0},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Bit(Key::UP), 0},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Bit(Key::RIGHT), 0},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Bit(Key::DOWN), 0},
        {SDL_CONTROLLER_BUTTON_A, Bit(Key::RETURN), Bit(EditKey::RETURN)},
        {SDL_CONTROLLER_BUTTON_B, Bit(Key::ESCAPE), Bit(EditKey::ESCAPE)},
        {SDL_CONTROLLER_BUTTON_BACK, Bit(Key::ESCAPE), 0},
        {SDL_CONTROLLER_BUTTON_X, Bit(Key::UNDO), 0},
        {SDL_CONTROLLER_BUTTON_Y, Bit(Key::SPACE), 0},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Bit(Key::TAB_BACK), 0},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Bit(Key::TAB), 0},
        {SDL_CONTROLLER_BUTTON_START, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        InputState in;
        EXPECT_TRUE(pads.Apply(Button(SDL_CONTROLLERBUTTONDOWN, c.button), in));
        EXPECT_EQ(in.keysDown, c.key);
        EXPECT_FALSE(pads.WaitsForNextFrame(Button(SDL_CONTROLLERBUTTONUP, c.button), in));
        pads.Apply(Button(SDL_CONTROLLERBUTTONUP, c.button), in);
        EXPECT_EQ(in.keysUp, c.key);
        // A second press after the release waits, so the frame keeps one press and its release.
        EXPECT_EQ(pads.WaitsForNextFrame(Button(SDL_CONTROLLERBUTTONDOWN, c.button), in), c.key != 0);

        InputState typing;
        typing.textInputActive = true;
        pads.Apply(Button(SDL_CONTROLLERBUTTONDOWN, c.button), typing);
        EXPECT_EQ(typing.keysDown, 0u);
        EXPECT_EQ(typing.editKeysDown, c.editKey);
    }
    InputState in;
    EXPECT_FALSE(pads.Apply(SDL_Event{SDL_KEYDOWN}, in));  // not a controller's event
}

TEST_F(SdlGamepadsTest, TheStickPressesPastHalfAndLetsGoBelowAQuarter) {
    SdlGamepads pads;
    Plug(pads);
    struct Step {
        SDL_GameControllerAxis axis;
        int value;
        uint32_t down;
        uint32_t up;
    };
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, 0, 0},  // not yet half way
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, Bit(Key::RIGHT), 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 12000, 0, 0},  // between the marks: still held
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, 0, 0},  // so no second press
        {SDL_CONTROLLER_AXIS_LEFTX, 5000, 0, Bit(Key::RIGHT)},
        {SDL_CONTROLLER_AXIS_LEFTX, -20000, Bit(Key::LEFT), 0},
        {SDL_CONTROLLER_AXIS_LEFTX, 20000, Bit(Key::RIGHT), Bit(Key::LEFT)},  // straight across
        {SDL_CONTROLLER_AXIS_LEFTY, -20000, Bit(Key::UP), 0},                 // y is down the screen
        {SDL_CONTROLLER_AXIS_LEFTY, 20000, Bit(Key::DOWN), Bit(Key::UP)},
        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, 0, 0},  // the right stick is no arrow
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.axis) + " " + std::to_string(s.value));
        InputState in;
        pads.Apply(Axis(s.axis, s.value), in);
        EXPECT_EQ(in.keysDown, s.down);
        EXPECT_EQ(in.keysUp, s.up);
    }
    // A push again after a let-go in this frame waits for the next one.
    InputState in;
    pads.Apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0), in);
    ASSERT_EQ(in.keysUp, Bit(Key::RIGHT));
    EXPECT_TRUE(pads.WaitsForNextFrame(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), in));
    EXPECT_FALSE(pads.WaitsForNextFrame(Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), in));

    // Pulled out with the stick held: what it held is let go, and its events count no more.
    InputState pulled;
    EXPECT_TRUE(pads.Apply(Device(SDL_CONTROLLERDEVICEREMOVED, id), pulled));
    EXPECT_EQ(pulled.keysUp, Bit(Key::DOWN));
    InputState after;
    pads.Apply(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), after);
    EXPECT_EQ(after.keysDown, 0u);
}

}  // namespace
