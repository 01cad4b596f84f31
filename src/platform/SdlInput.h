// Turns SDL events into the engine's input state: the mouse (or a touch SDL turns into one) as
// the pointer, Esc and the Android back key as escape, arrows, Space, R and Z/Backspace as game
// keys, and typing while a text field has focus.
#pragma once

#include <SDL.h>

#include "engine/InputState.h"

namespace platform {

// Window points to drawing pixels (they differ on high-DPI screens).
struct PointerScale {
    float x = 1.0f;
    float y = 1.0f;
};

enum class EventResult { HANDLED, IGNORED, QUIT };

EventResult ApplyEvent(const SDL_Event& event, engine::InputState& input, PointerScale scale);
// Turns SDL's text input on or off to follow input.textInputActive.
void FollowTextInput(const engine::InputState& input);

}  // namespace platform
