// Turns SDL events into the engine's input state: the mouse (or a touch SDL turns into one) as
// the pointer, Esc and the Android back key as escape, arrows, Space, R and Z/Backspace as game
// keys, Tab, Shift+Tab and Return as the interface's navigation keys, and typing while a text
// field has focus.
#pragma once

#include <SDL.h>

#include "engine/InputState.h"

namespace platform {

// Window points to drawing pixels of the game area: scaled (points and pixels differ on
// high-DPI screens), then moved by the area's top-left corner in the output.
struct PointerScale {
    float x = 1.0f;
    float y = 1.0f;
    engine::Vec2 origin;
};

enum class EventResult { HANDLED, IGNORED, QUIT };

EventResult ApplyEvent(const SDL_Event& event, engine::InputState& input, PointerScale scale);
// True when the event must wait for the next frame so that this frame's edges stay one press
// and then its release: a second press of the pointer or of a game key after its release, and
// a pointer move after an edge (the state has one pointer position per frame, so a click's
// press and release must share it).
bool WaitsForNextFrame(const SDL_Event& event, const engine::InputState& input, PointerScale scale);
// Turns SDL's text input on or off to follow input.textInputActive.
void FollowTextInput(const engine::InputState& input);

}  // namespace platform
