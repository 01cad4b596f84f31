// SDL game controllers as game keys: opened as they are plugged in (SDL_CONTROLLERDEVICEADDED,
// which SDL also sends for those already there at start), their buttons and the left stick turned
// into the keyboard's keys, so the board and the interface's focus ring need nothing of their own.
//   left stick, d-pad   arrows (a swipe on the board, the focus ring in menus)
//   A                   Return (presses the focused button)
//   B, Back             Escape (back, as the Esc key)
//   X                   undo (Z)
//   Y                   switch plus and minus (Space)
//   left / right shoulder  Shift+Tab / Tab
// While a text field has focus A and B are its Return and Escape, and the rest is ignored.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/InputState.h"

namespace platform {

class SdlGamepads {
public:
    // The stick counts as pushed past half its travel and as let go below a quarter, so a stick
    // resting near the middle does not flicker.
    static constexpr int STICK_PUSH = 16384;
    static constexpr int STICK_LET_GO = 8192;

    SdlGamepads() = default;
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Applies a controller event to input; false for every other event.
    bool Apply(const SDL_Event& event, engine::InputState& input);
    // True when the event must wait for the next frame: a press of a key this frame already let go.
    bool WaitsForNextFrame(const SDL_Event& event, const engine::InputState& input) const;

private:
    struct Stick {
        uint32_t x = 0;  // the arrow key each axis holds down, 0 for none
        uint32_t y = 0;
    };
    struct Controller {
        SDL_GameController* device = nullptr;
        Stick stick;
    };

    // The arrow key the stick's axis holds after this motion (what it held, between the two marks).
    static uint32_t StickKey(const SDL_ControllerAxisEvent& axis, const Stick& stick);
    bool _IsStickAxis(const SDL_ControllerAxisEvent& axis) const;

    std::map<SDL_JoystickID, Controller> _controllers;
};

}  // namespace platform
