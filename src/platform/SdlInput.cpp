// SDL event translation.
#include "platform/SdlInput.h"

namespace platform {
namespace {

using engine::EditKey;
using engine::Key;

// Gives a key's value as a mask, so that several keys can be ORed into keysDown and keysUp and 0
// can mean no key.
uint32_t Bit(Key k) { return static_cast<uint32_t>(k); }
uint32_t Bit(EditKey k) { return static_cast<uint32_t>(k); }

// The game key of a key, 0 for none.
uint32_t GameKey(const SDL_Keysym& key) {
    // key.sym is the key the layout produces, not its place on the keyboard, so R and Z follow the
    // letters on layouts that move them.
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Bit(Key::ESCAPE);
        case SDLK_LEFT: return Bit(Key::LEFT);
        case SDLK_UP: return Bit(Key::UP);
        case SDLK_RIGHT: return Bit(Key::RIGHT);
        case SDLK_DOWN: return Bit(Key::DOWN);
        case SDLK_SPACE: return Bit(Key::SPACE);
        case SDLK_r: return Bit(Key::RETRY);
        case SDLK_z:
        case SDLK_BACKSPACE: return Bit(Key::UNDO);
        // KMOD_SHIFT covers both Shift keys. The choice is made from the modifiers at the moment
        // of this event.
        case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? Bit(Key::TAB_BACK) : Bit(Key::TAB);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Bit(Key::RETURN);
        default: return 0;
    }
}

// The game keys a release lets go: Tab lets go of both its keys, as Shift may have changed.
uint32_t ReleasedKeys(const SDL_Keysym& key) {
    // If Shift goes up before Tab, the press was TAB_BACK but GameKey would now answer TAB, and
    // TAB_BACK would never be let go.
    return key.sym == SDLK_TAB ? Bit(Key::TAB) | Bit(Key::TAB_BACK) : GameKey(key);
}

// The editing key of a press, 0 for none. Plain letters give 0 because their characters arrive
// separately as SDL_TEXTINPUT.
uint32_t EditingKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE: return Bit(EditKey::BACKSPACE);
        case SDLK_DELETE: return Bit(EditKey::DELETE);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Bit(EditKey::RETURN);
        case SDLK_LEFT: return Bit(EditKey::LEFT);
        case SDLK_RIGHT: return Bit(EditKey::RIGHT);
        case SDLK_HOME: return Bit(EditKey::HOME);
        case SDLK_END: return Bit(EditKey::END);
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Bit(EditKey::ESCAPE);
        case SDLK_v: return (key.keysym.mod & KMOD_CTRL) ? Bit(EditKey::PASTE) : 0;
        default: return 0;
    }
}

// Scaling comes before the subtraction because the origin is in output pixels. With scale 2 and
// origin (50, 0), a point at (300, 200) becomes (550, 400). Nothing is clamped: x = 10 in the left
// bar gives -30.
engine::Vec2 Scaled(int x, int y, PointerScale s) {
    return {static_cast<float>(x) * s.x - s.origin.x, static_cast<float>(y) * s.y - s.origin.y};
}

}  // namespace

// Adds one event to the frame's state. Edges, text and wheel travel accumulate, and of these
// nothing is cleared here. The caller asks WaitsForNextFrame first and applies the event only if
// that is false. QUIT leaves the input as it was.
EventResult ApplyEvent(const SDL_Event& event, engine::InputState& input, PointerScale scale) {
    switch (event.type) {
        case SDL_QUIT: return EventResult::QUIT;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return EventResult::IGNORED;
            input.pointer = Scaled(event.button.x, event.button.y, scale);
            input.pointerPressed = true;
            input.pointerHeld = true;
            return EventResult::HANDLED;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return EventResult::IGNORED;
            input.pointer = Scaled(event.button.x, event.button.y, scale);
            // A release counts only if its press was seen; otherwise it just moves the pointer.
            // pointerPressed stays set, so a click that fits in one frame shows both edges.
            if (input.pointerHeld) input.pointerReleased = true;
            input.pointerHeld = false;
            return EventResult::HANDLED;
        case SDL_MOUSEMOTION:
            input.pointer = Scaled(event.motion.x, event.motion.y, scale);
            return EventResult::HANDLED;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its directions reversed, so a y of -1 is added as +1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Precise values keep the fractions of smooth wheels and touchpads: two events of 0.25
            // in a frame add up to 0.5.
            input.wheel.x += event.wheel.preciseX * flip;
            input.wheel.y += event.wheel.preciseY * flip;
            return EventResult::HANDLED;
        }
        case SDL_TEXTINPUT:
            if (!input.textInputActive) return EventResult::IGNORED;
            // Appended, since one frame can bring several text events.
            input.text += event.text.text;
            return EventResult::HANDLED;
        case SDL_KEYDOWN:
            if (input.textInputActive) {
                // Typing belongs to the field: no game keys, repeats count.
                const uint32_t edit = EditingKey(event.key);
                input.editKeysDown |= edit;
                return edit ? EventResult::HANDLED : EventResult::IGNORED;
            }
            // Auto-repeat is dropped so that holding a game key gives a single press.
            if (event.key.repeat) return EventResult::IGNORED;
            input.keysDown |= GameKey(event.key.keysym);
            return GameKey(event.key.keysym) ? EventResult::HANDLED : EventResult::IGNORED;
        case SDL_KEYUP:
            // Releases always count, so a key held when a field took focus is not left down.
            input.keysUp |= ReleasedKeys(event.key.keysym);
            return ReleasedKeys(event.key.keysym) ? EventResult::HANDLED : EventResult::IGNORED;
        case SDL_WINDOWEVENT:
            // The two flags are independent: losing and regaining focus within one frame sets
            // both.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusLost = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.focusGained = true;
            return EventResult::HANDLED;
        case SDL_APP_WILLENTERBACKGROUND: input.focusLost = true; return EventResult::HANDLED;
        case SDL_APP_DIDENTERFOREGROUND: input.focusGained = true; return EventResult::HANDLED;
        default: return EventResult::IGNORED;
    }
}

// Only reads the state. It must translate positions and keys just as ApplyEvent does, or it would
// judge a different event from the one applied. PollEvents stops at the first true, so later
// events stay queued behind it in order.
bool WaitsForNextFrame(const SDL_Event& event, const engine::InputState& input, PointerScale scale) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: return event.button.button == SDL_BUTTON_LEFT && input.PressOrMoveWaits();
        case SDL_MOUSEBUTTONUP:
            return event.button.button == SDL_BUTTON_LEFT &&
                   input.ReleaseWaits(Scaled(event.button.x, event.button.y, scale));
        case SDL_MOUSEMOTION: return input.PressOrMoveWaits();
        case SDL_TEXTINPUT: return input.TextWaits();
        case SDL_KEYDOWN:
            return input.KeyDownWaits(EditingKey(event.key), GameKey(event.key.keysym), event.key.repeat != 0);
        default: return false;
    }
}

// PollEvents calls this before it reads events. SDL's own state is compared first, so start and
// stop are called only on a change.
void FollowTextInput(const engine::InputState& input) {
    const bool on = SDL_IsTextInputActive() == SDL_TRUE;
    if (input.textInputActive && !on) SDL_StartTextInput();
    if (!input.textInputActive && on) SDL_StopTextInput();
}

}  // namespace platform
