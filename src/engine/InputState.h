// What the devices reported for this frame; the platform layer or the script driver fills it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Math.h"

namespace engine {

enum class Key : uint32_t {
    LEFT = 1u << 0,
    UP = 1u << 1,
    RIGHT = 1u << 2,
    DOWN = 1u << 3,
    SPACE = 1u << 4,
    RETRY = 1u << 5,
    UNDO = 1u << 6,
    ESCAPE = 1u << 7,
    // Interface navigation (engine/ui/FocusNavigator): the next and the previous button, and
    // pressing the focused one.
    TAB = 1u << 8,
    TAB_BACK = 1u << 9,
    RETURN = 1u << 10,
};

// Editing keys for a focused text field; reported instead of the game keys while text input is
// on (Escape then only ends the edit, as the back key closes a phone's keyboard).
enum class EditKey : uint32_t {
    BACKSPACE = 1u << 0,
    DELETE = 1u << 1,
    RETURN = 1u << 2,
    LEFT = 1u << 3,
    RIGHT = 1u << 4,
    HOME = 1u << 5,
    END = 1u << 6,
    PASTE = 1u << 7,
    ESCAPE = 1u << 8,
};

// Edges and held state are kept apart, so a press and its release within one frame show as
// pressed, released and not held. The platform keeps a frame to one press and then its release
// (a second press waits for the next frame), so pressed and released together always mean in
// that order.
struct InputState {
    Vec2 pointer;                 // screen pixels, y down
    bool pointerPressed = false;  // went down this frame
    bool pointerHeld = false;
    bool pointerReleased = false;  // went up this frame
    uint32_t keysDown = 0;         // Key bits pressed this frame
    uint32_t keysUp = 0;           // Key bits released this frame

    std::string text;           // UTF-8 typed this frame (only while textInputActive)
    uint32_t editKeysDown = 0;  // EditKey bits pressed this frame (repeats included)
    Vec2 wheel;                 // scroll wheel this frame, in notches (y up is positive)
    bool focusLost = false;     // the application went to the background this frame
    bool focusGained = false;   // and came back

    // Set by the interface while a text field has focus; the platform then turns on text input
    // and reports typing in `text` and `editKeysDown` rather than as game keys.
    bool textInputActive = false;

    bool KeyDown(Key key) const { return (keysDown & static_cast<uint32_t>(key)) != 0; }
    bool KeyUp(Key key) const { return (keysUp & static_cast<uint32_t>(key)) != 0; }
    bool EditKeyDown(EditKey key) const { return (editKeysDown & static_cast<uint32_t>(key)) != 0; }
    // Whether a device's next event must wait for the next frame, after what this frame holds:
    // a frame keeps one press and then its release, and while typing its text and then one
    // editing key (a field applies them in that order, and a key is one bit), so later input
    // keeps its order and its count. editKey / gameKey: the key's bits (0 for other keys).
    bool PressOrMoveWaits() const { return pointerPressed || pointerReleased; }
    bool ReleaseWaits(Vec2 at) const { return pointerReleased || (pointerPressed && at != pointer); }
    bool TextWaits() const { return textInputActive && editKeysDown != 0; }
    bool KeyDownWaits(uint32_t editKey, uint32_t gameKey, bool repeat) const {
        if (textInputActive) return editKey != 0 && editKeysDown != 0;
        return !repeat && (gameKey & keysUp) != 0;
    }
    // Clears the one-frame edges; the held state and textInputActive stay.
    void BeginFrame() {
        pointerPressed = false;
        pointerReleased = false;
        keysDown = 0;
        keysUp = 0;
        text.clear();
        editKeysDown = 0;
        wheel = {};
        focusLost = false;
        focusGained = false;
    }
};

}  // namespace engine
