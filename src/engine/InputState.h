// What the devices reported for this frame; the platform layer or the script driver fills it.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

enum class Key : uint32_t {
    LEFT = 1u << 0, UP = 1u << 1, RIGHT = 1u << 2, DOWN = 1u << 3,
    SPACE = 1u << 4, RETRY = 1u << 5, UNDO = 1u << 6, ESCAPE = 1u << 7,
};

struct InputState {
    Vec2 pointer;                  // screen pixels, y down
    bool pointerPressed = false;   // went down this frame
    bool pointerHeld = false;
    bool pointerReleased = false;  // went up this frame
    uint32_t keysDown = 0;         // Key bits pressed this frame
    uint32_t keysUp = 0;           // Key bits released this frame

    bool KeyDown(Key key) const { return (keysDown & static_cast<uint32_t>(key)) != 0; }
    bool KeyUp(Key key) const { return (keysUp & static_cast<uint32_t>(key)) != 0; }
    // Clears the one-frame edges; the held state stays.
    void BeginFrame() {
        pointerPressed = false;
        pointerReleased = false;
        keysDown = 0;
        keysUp = 0;
    }
};

}  // namespace engine
