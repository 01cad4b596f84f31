// Headless script host.
#include "app/HeadlessHost.h"

#include <string>

#include "app/GameStateDump.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/HeadlessPlatform.h"
#include "platform/RecordingDevices.h"

namespace {

// Matches whole path parts from the end: "Menu/Play" fits "Root/Menu/Play", but "lay" does not,
// since the character before the match must be '/'. The length check comes first because the
// subtraction below would wrap around for a tail longer than the path.
bool EndsWithPath(const std::string& path, const std::string& tail) {
    if (tail.size() > path.size()) return false;
    if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

}  // namespace

// The members are built in the order of their declaration, so the session is complete before the
// frame runner takes its reference. Once the constructor returns, one frame has already run.
HeadlessHost::HeadlessHost(platform::HeadlessPlatform& platform, const GameOptions& options, bool drawEveryFrame)
    : _platform(platform),
      _session(options),
      _frame(platform, _session, {.fixedStep = platform.FrameTime(), .drawEveryFrame = drawEveryFrame}) {
    // Start-up: the creation hooks ran; the first frame runs the start-up phases.
    _Frame();
}

HeadlessHost::~HeadlessHost() = default;

double HeadlessHost::FrameTime() const { return _platform.FrameTime(); }

// Every command that advances the game goes through here. The function passed in edits the input
// of that single frame; an empty one leaves it alone.
void HeadlessHost::_Frame(const std::function<void(engine::InputState&)>& inject) { _frame.Run(inject); }

void HeadlessHost::Frames(int count) {
    for (int i = 0; i < count; ++i) _Frame();
}

// A short tail is enough as long as it fits one object. Two matches are an error rather than a
// choice of the first, since the order of the list would otherwise decide what gets tapped. On
// failure the result is null and *error says why.
engine::GameObject* HeadlessHost::_FindTappable(const std::string& path, std::string* error) {
    const std::vector<engine::GameObject*> tappable = TappableObjects(_session.scene());
    engine::GameObject* found = nullptr;
    for (engine::GameObject* object : tappable) {
        if (!EndsWithPath(object->Path(), path)) continue;
        if (found) {
            *error = "path '" + path + "' names more than one tappable object";
            return nullptr;
        }
        found = object;
    }
    if (!found) *error = "no tappable object at '" + path + "'";
    return found;
}

bool HeadlessHost::Tap(const std::string& path, std::string* error) {
    engine::GameObject* object = _FindTappable(path, error);
    if (!object) return false;
    // An empty string means that nothing is in the way. Checking before the tap turns a blocked
    // button into an error with its reason, and no frame runs in that case.
    if (const std::string blocker = TapBlocker(*object); !blocker.empty()) {
        *error = "tap '" + path + "': " + blocker;
        return false;
    }
    const engine::Vec2 at = ScreenCentre(*object);
    TapXY(at.x, at.y);
    return true;
}

// Press and release go into two separate frames, so the game sees the pointer down in one and up
// in the next.
void HeadlessHost::TapXY(float x, float y) {
    _Frame([x, y](engine::InputState& in) {
        in.pointer = {x, y};
        in.pointerPressed = true;
        in.pointerHeld = true;
    });
    _Frame([x, y](engine::InputState& in) {
        in.pointer = {x, y};
        in.pointerHeld = false;
        in.pointerReleased = true;
    });
}

void HeadlessHost::Press(float x, float y) {
    _Frame([x, y](engine::InputState& in) {
        in.pointer = {x, y};
        in.pointerPressed = true;
        in.pointerHeld = true;
    });
}

void HeadlessHost::Move(float x, float y) {
    // Sets the position only and leaves the pressed and held flags as the frame supplies them, so
    // a drag relies on an earlier Press.
    _Frame([x, y](engine::InputState& in) { in.pointer = {x, y}; });
}

void HeadlessHost::Release() {
    // Gives no position: the pointer is let go wherever the input last had it.
    _Frame([](engine::InputState& in) {
        in.pointerHeld = false;
        in.pointerReleased = true;
    });
}

void HeadlessHost::Swipe(const std::string& direction) {
    // From the middle of the board, one and a half tiles in the direction, over three frames.
    const engine::Camera* camera = _session.scene().mainCamera();
    const float w = static_cast<float>(_session.scene().screen().width);
    const float h = static_cast<float>(_session.scene().screen().height);
    // Pixels per world unit, used as the size of a tile: a width of 1080 with a half width of 5.4
    // gives 100. Without a camera 100 is assumed.
    const float tile = camera ? w / (2.0f * camera->HalfWidth()) : 100.0f;
    const engine::Vec2 from{w * 0.5f, h * 0.52f};
    engine::Vec2 step{};
    // Each step is three quarters of a tile, and two of them make the one and a half: 150 pixels
    // for a tile of 100. Screen y grows downwards, so up is negative. An unknown word leaves the
    // step at zero and the pointer would not move; ScriptDriver checks the word beforehand.
    if (direction == "left") step = {-tile * 0.75f, 0};
    if (direction == "right") step = {tile * 0.75f, 0};
    if (direction == "up") step = {0, -tile * 0.75f};
    if (direction == "down") step = {0, tile * 0.75f};
    _Frame([from](engine::InputState& in) {
        in.pointer = from;
        in.pointerPressed = true;
        in.pointerHeld = true;
    });
    _Frame([from, step](engine::InputState& in) { in.pointer = from + step; });
    _Frame([from, step](engine::InputState& in) { in.pointer = from + step * 2.0f; });
    _Frame([from, step](engine::InputState& in) {
        // The release repeats the end position, so the full distance still counts in the frame
        // that ends the swipe.
        in.pointer = from + step * 2.0f;
        in.pointerHeld = false;
        in.pointerReleased = true;
    });
}

bool HeadlessHost::Key(const std::string& name, std::string* error) {
    using engine::Key;
    // Return is a text field's editing key while one has focus (as the window's keyboard gives it),
    // else the interface's key that presses the focused button.
    const bool typing = _session.scene().input().textInputActive;
    static const std::pair<const char*, Key> keys[] = {
        {"escape", Key::ESCAPE},
        {"back", Key::ESCAPE},
        {"space", Key::SPACE},
        {"retry", Key::RETRY},
        {"r", Key::RETRY},
        {"undo", Key::UNDO},
        {"z", Key::UNDO},
        {"left", Key::LEFT},
        {"right", Key::RIGHT},
        {"up", Key::UP},
        {"down", Key::DOWN},
        {"tab", Key::TAB},
        {"shift+tab", Key::TAB_BACK},
        {"return", Key::RETURN},
    };
    for (const auto& [keyName, key] : keys) {
        // While a text field is being edited, "return" is passed over here and falls through to
        // the editing keys below.
        if (name != keyName || (typing && key == Key::RETURN)) continue;
        const auto bit = static_cast<uint32_t>(key);
        // Down and up come in separate frames. The key's value serves as a bit mask, so it is
        // OR-ed in and other keys already set stay set.
        _Frame([bit](engine::InputState& in) { in.keysDown |= bit; });
        _Frame([bit](engine::InputState& in) { in.keysUp |= bit; });
        _Frame();  // key bits are read in the frame after they arrive
        return true;
    }
    // Editing keys of a focused text field.
    static const std::pair<const char*, engine::EditKey> editKeys[] = {{"return", engine::EditKey::RETURN},
                                                                       {"backspace", engine::EditKey::BACKSPACE}};
    // "return" gets this far only during text input, as the table above takes it otherwise.
    // "backspace" is only in this table and is sent whether or not a field has focus. Editing keys
    // have no release, so one frame is enough.
    for (const auto& [keyName, key] : editKeys) {
        if (name != keyName) continue;
        const auto bit = static_cast<uint32_t>(key);
        _Frame([bit](engine::InputState& in) { in.editKeysDown |= bit; });
        return true;
    }
    *error = "unknown key '" + name +
             "' (escape, space, retry, undo, left, right, up, down, tab, shift+tab, return, backspace)";
    return false;
}

void HeadlessHost::Focus(bool gained) {
    // Exactly one of the two flags is set, for this frame only.
    _Frame([gained](engine::InputState& in) {
        in.focusGained = gained;
        in.focusLost = !gained;
    });
}

void HeadlessHost::Type(const std::string& text) {
    // The whole text arrives in a single frame, not one letter per frame.
    _Frame([text](engine::InputState& in) { in.text = text; });
}

bool HeadlessHost::Screenshot(const std::string& file, std::string* error) {
    // Frames need not have been drawn so far, so the current state is drawn first. This does not
    // tick the game.
    _frame.Draw();
    if (_platform.SaveScreenshot(file)) return true;
    *error = "cannot write the screenshot '" + file + "'";
    return false;
}

nlohmann::ordered_json HeadlessHost::Dump() {
    // Runs no frame: the state is the one that the last command left behind.
    nlohmann::ordered_json dump = DumpGameState(_session.scene(), _session.Context());
    // What the game handed to the devices' stand-ins.
    dump["clipboard"] = _platform.Clipboard().text;
    dump["openedUrls"] = _platform.Urls().opened;
    nlohmann::ordered_json reminders = nlohmann::ordered_json::array();
    for (const engine::Notification& n : _platform.Notifications().scheduled) {
        reminders.push_back(
            {{"channel", n.channelId}, {"title", n.title}, {"text", n.text}, {"after", n.fireAfterSeconds}});
    }
    dump["reminders"] = reminders;
    return dump;
}
