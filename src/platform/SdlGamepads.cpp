// Game controllers into game keys.
#include "platform/SdlGamepads.h"

#include "base/Log.h"

namespace platform {
namespace {

using engine::EditKey;
using engine::Key;

// Controller events become the same key bits that a keyboard would set in InputState. Apply opens
// and closes controllers and turns button and stick events into bits of keysDown, keysUp and
// editKeysDown. Each controller remembers which arrow its stick holds on each axis, so a motion
// event changes the input just when that arrow changes. WaitsForNextFrame has to be asked before
// Apply gets the same event, because Apply overwrites the remembered arrow it compares with.
uint32_t Bit(Key k) { return static_cast<uint32_t>(k); }
uint32_t Bit(EditKey k) { return static_cast<uint32_t>(k); }

// An unmapped button gives 0, which changes nothing when it is OR-ed into the input and never
// matches in WaitsForNextFrame.
uint32_t ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Bit(Key::LEFT);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Bit(Key::UP);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Bit(Key::RIGHT);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Bit(Key::DOWN);
        case SDL_CONTROLLER_BUTTON_A: return Bit(Key::RETURN);
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return Bit(Key::ESCAPE);
        case SDL_CONTROLLER_BUTTON_X: return Bit(Key::UNDO);
        case SDL_CONTROLLER_BUTTON_Y: return Bit(Key::SPACE);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Bit(Key::TAB_BACK);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Bit(Key::TAB);
        default: return 0;
    }
}

uint32_t ButtonEditKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Bit(EditKey::RETURN);
        case SDL_CONTROLLER_BUTTON_B: return Bit(EditKey::ESCAPE);
        default: return 0;
    }
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    for (auto& entry : _controllers) SDL_GameControllerClose(entry.second.device);
}

// With the marks at 16384 and 8192, an X value of 20000 gives RIGHT, a return to 10000 keeps
// RIGHT, and 5000 gives 0. Starting from rest, 10000 stays 0. A jump from 20000 to -20000 goes
// straight to LEFT. SDL's Y axis grows downwards, so negative is UP.
uint32_t SdlGamepads::StickKey(const SDL_ControllerAxisEvent& axis, const Stick& stick) {
    const bool isX = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (axis.value <= -STICK_PUSH) return Bit(isX ? Key::LEFT : Key::UP);
    if (axis.value >= STICK_PUSH) return Bit(isX ? Key::RIGHT : Key::DOWN);
    if (axis.value > -STICK_LET_GO && axis.value < STICK_LET_GO) return 0;
    return isX ? stick.x : stick.y;
}

// The check for a known controller also protects the map lookups that follow in both callers:
// operator[] would add an entry without a device, and at() would throw.
bool SdlGamepads::_IsStickAxis(const SDL_ControllerAxisEvent& axis) const {
    return _controllers.count(axis.which) != 0 &&
           (axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY);
}

bool SdlGamepads::Apply(const SDL_Event& event, engine::InputState& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device, which is a device index; in the removal, button and axis events
            // it is the instance id, and that is the map's key.
            SDL_GameController* device = SDL_GameControllerOpen(event.cdevice.which);
            if (!device) {
                base::Log::Warning(std::string("game controller: ") + SDL_GetError());
                return true;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(device));
            if (_controllers.count(id)) {
                // SDL counts the opens of a device, so this drops the extra one and leaves the
                // stored handle usable.
                SDL_GameControllerClose(device);  // already open: SDL reports those present at start again
                return true;
            }
            _controllers[id].device = device;
            const char* name = SDL_GameControllerName(device);
            base::Log::Info(std::string("game controller: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = _controllers.find(event.cdevice.which);
            if (it == _controllers.end()) return true;
            // What it held is let go, so no arrow stays down.
            input.keysUp |= it->second.stick.x | it->second.stick.y;
            SDL_GameControllerClose(it->second.device);
            _controllers.erase(it);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            if (input.textInputActive) {
                input.editKeysDown |= ButtonEditKey(event.cbutton.button);
            } else {
                input.keysDown |= ButtonKey(event.cbutton.button);
            }
            return true;
        // Releases go to keysUp even while a text field has focus, so a key pressed before the
        // field took focus is still let go.
        case SDL_CONTROLLERBUTTONUP: input.keysUp |= ButtonKey(event.cbutton.button); return true;
        case SDL_CONTROLLERAXISMOTION: {
            if (!_IsStickAxis(event.caxis)) return true;
            Stick& stick = _controllers[event.caxis.which].stick;
            // A reference into the stored stick: StickKey below must read the old value before
            // held is assigned.
            uint32_t& held = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y;
            const uint32_t now = StickKey(event.caxis, stick);
            if (now == held) return true;
            // The old arrow is released before the new one is pressed, so a swing from LEFT to
            // RIGHT leaves just one down.
            input.keysUp |= held;
            if (!input.textInputActive) input.keysDown |= now;
            // Kept up to date during text input too, when no press is sent, so that later motions
            // are compared with the stick's real position.
            held = now;
            return true;
        }
        default: return false;
    }
}

bool SdlGamepads::WaitsForNextFrame(const SDL_Event& event, const engine::InputState& input) const {
    switch (event.type) {
        case SDL_CONTROLLERBUTTONDOWN:
            // While typing, a second Return or Escape waits as long as an edit key is still
            // pending, since one bit cannot count two presses.
            if (input.textInputActive) return ButtonEditKey(event.cbutton.button) != 0 && input.editKeysDown != 0;
            // If A is released and pressed again within one frame, RETURN is already in keysUp, so
            // the new press is held back.
            return (ButtonKey(event.cbutton.button) & input.keysUp) != 0;
        case SDL_CONTROLLERAXISMOTION: {
            if (!_IsStickAxis(event.caxis)) return false;
            const Stick& stick = _controllers.at(event.caxis.which).stick;
            const uint32_t held = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stick.x : stick.y;
            const uint32_t now = StickKey(event.caxis, stick);
            // A motion that leaves the arrow unchanged is no press and need not wait.
            return now != held && (now & input.keysUp) != 0;
        }
        default: return false;
    }
}

}  // namespace platform
