// Headless script host.
#include "app/HeadlessHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "core/MainStageController.h"
#include "core/StageController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/BoardSession.h"
#include "flow/ControllerManager.h"
#include "flow/MainController.h"
#include "platform/HeadlessPlatform.h"
#include "platform/RecordingDevices.h"
#include "texts/LocalizedManager.h"
#include "ui/UiController.h"
#include "ui/windows/SettingWindowModel.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool EndsWithPath(const std::string& path, const std::string& tail) {
    if (tail.size() > path.size()) return false;
    if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// Buttons, and text fields (a tap focuses them).
bool IsTappable(const engine::GameObject& object) {
    if (object.IsDestroyed()) return false;
    if (const auto* button = object.GetComponent<engine::Button>()) return button->IsActiveAndEnabled() && button->interactable;
    const auto* field = object.GetComponent<engine::InputField>();
    return field && field->IsActiveAndEnabled() && field->interactable;
}

void CollectTappable(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.activeSelf()) return;
    if (IsTappable(object)) out.push_back(&object);
    for (const auto& child : object.children()) CollectTappable(*child, out);
}

void CollectTexts(engine::GameObject& object, nlohmann::ordered_json& out) {
    if (!object.activeSelf()) return;
    if (const auto* text = object.GetComponent<engine::Text>(); text && text->IsActiveAndEnabled() && !text->text.empty()) {
        out[object.Path()] = text->text;
    }
    for (const auto& child : object.children()) CollectTexts(*child, out);
}

engine::Vec2 ScreenCentre(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::RectF r = rect->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    const engine::Camera* camera = object.scene().mainCamera();
    const engine::Vec3 world = object.WorldPosition();
    return camera ? camera->WorldToScreen({world.x, world.y}) : engine::Vec2{world.x, world.y};
}

// The settings window while it is in the list of open windows.
const SettingWindowModel* OpenSettingWindow(const ControllerManager& cm) {
    const UiController* ui = cm.Ui();
    if (!ui) return nullptr;
    const std::vector<WindowCanvasModel::WINDOW> open = ui->OpenWindows();
    if (std::find(open.begin(), open.end(), WindowCanvasModel::WINDOW::SETTING) == open.end()) return nullptr;
    const WindowCanvasModel* windows = ui->_windowCanvas ? ui->_windowCanvas->GetComponent<WindowCanvasModel>() : nullptr;
    const engine::GameObject* object = windows ? windows->_GetWindow(WindowCanvasModel::WINDOW::SETTING) : nullptr;
    return object ? object->GetComponent<SettingWindowModel>() : nullptr;
}

}  // namespace

HeadlessHost::HeadlessHost(platform::HeadlessPlatform& platform, const GameOptions& options, bool drawEveryFrame)
    : _platform(platform), _session(options), _drawEveryFrame(drawEveryFrame) {
    _renderer = std::make_unique<engine::Renderer>(_platform.Graphics());
    // Start-up: the creation hooks ran; the first frame runs the start-up phases.
    _Frame();
}

HeadlessHost::~HeadlessHost() = default;

double HeadlessHost::FrameTime() const { return _platform.FrameTime(); }

void HeadlessHost::_Frame(const std::function<void(engine::InputState&)>& inject) {
    engine::InputState& input = _session.scene().input();
    _platform.BeginFrame();
    input.BeginFrame();
    if (inject) inject(input);
    _platform.PollEvents(input);
    const auto start = Clock::now();
    _session.Tick(static_cast<float>(_platform.FrameTime()));
    _updateSeconds += Since(start);
    const std::optional<std::string> capture = engine::PlatformServices::TakeScreenCaptureRequest();
    if (_drawEveryFrame || capture) _Draw();
    if (capture) _platform.SaveScreenshot(*capture);
    _platform.EndFrame();
}

void HeadlessHost::_Draw() {
    const auto start = Clock::now();
    _renderer->Render(_session.scene());
    _drawSeconds += Since(start);
}

void HeadlessHost::Frames(int count) {
    for (int i = 0; i < count; ++i) _Frame();
}

engine::GameObject* HeadlessHost::_FindTappable(const std::string& path, std::string* error) {
    std::vector<engine::GameObject*> tappable;
    CollectTappable(_session.scene().Root(), tappable);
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
    const engine::Vec2 at = ScreenCentre(*object);
    TapXY(at.x, at.y);
    return true;
}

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

void HeadlessHost::Swipe(const std::string& direction) {
    // From the middle of the board, one and a half tiles in the direction, over three frames.
    const engine::Camera* camera = _session.scene().mainCamera();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const float tile = camera ? w / (2.0f * camera->HalfWidth()) : 100.0f;
    const engine::Vec2 from{w * 0.5f, h * 0.52f};
    engine::Vec2 step{};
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
        in.pointer = from + step * 2.0f;
        in.pointerHeld = false;
        in.pointerReleased = true;
    });
}

bool HeadlessHost::Key(const std::string& name, std::string* error) {
    using engine::Key;
    static const std::pair<const char*, Key> keys[] = {
        {"escape", Key::ESCAPE}, {"back", Key::ESCAPE}, {"space", Key::SPACE}, {"retry", Key::RETRY}, {"r", Key::RETRY},
        {"undo", Key::UNDO},     {"z", Key::UNDO},      {"left", Key::LEFT},   {"right", Key::RIGHT}, {"up", Key::UP},
        {"down", Key::DOWN},
    };
    for (const auto& [keyName, key] : keys) {
        if (name != keyName) continue;
        const auto bit = static_cast<uint32_t>(key);
        _Frame([bit](engine::InputState& in) { in.keysDown |= bit; });
        _Frame([bit](engine::InputState& in) { in.keysUp |= bit; });
        _Frame();  // key bits are read in the frame after they arrive
        return true;
    }
    // Editing keys of a focused text field.
    static const std::pair<const char*, engine::EditKey> editKeys[] = {
        {"return", engine::EditKey::RETURN}, {"backspace", engine::EditKey::BACKSPACE}};
    for (const auto& [keyName, key] : editKeys) {
        if (name != keyName) continue;
        const auto bit = static_cast<uint32_t>(key);
        _Frame([bit](engine::InputState& in) { in.editKeysDown |= bit; });
        return true;
    }
    *error = "unknown key '" + name + "' (escape, space, retry, undo, left, right, up, down, return, backspace)";
    return false;
}

void HeadlessHost::Type(const std::string& text) {
    _Frame([text](engine::InputState& in) { in.text = text; });
}

bool HeadlessHost::Screenshot(const std::string& file, std::string* error) {
    _Draw();
    if (_platform.SaveScreenshot(file)) return true;
    *error = "cannot write the screenshot '" + file + "'";
    return false;
}

nlohmann::ordered_json HeadlessHost::Dump() {
    nlohmann::ordered_json dump = DumpGameState(_session.scene(), _session.Context());
    // What the game handed to the devices' stand-ins.
    dump["clipboard"] = _platform.Clipboard().text;
    dump["openedUrls"] = _platform.Urls().opened;
    return dump;
}

nlohmann::ordered_json DumpGameState(engine::Scene& scene, const GameContext& ctx) {
    const ControllerManager& cm = ctx.controllers;
    nlohmann::ordered_json dump;
    const MainController* main = cm.Main();
    if (main) {
        dump["phase"] = MainController::PhaseName(main->Phase());
        dump["level"] = main->Level();
        dump["nextLevel"] = main->NextLevel();
        dump["step"] = main->Step();
        dump["stepScore"] = main->StepScore();
        dump["isPlus"] = main->IsPlus();
    }
    nlohmann::ordered_json canvases = nlohmann::ordered_json::array();
    if (const UiController* ui = cm.Ui()) {
        for (UiController::CANVAS c : ui->ShownCanvases()) {
            if (c != UiController::CANVAS::WINDOW) canvases.push_back(UiController::CanvasName(c));
        }
    }
    dump["canvases"] = canvases;
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    if (const UiController* ui = cm.Ui()) {
        for (WindowCanvasModel::WINDOW w : ui->OpenWindows()) windows.push_back(WindowCanvasModel::WindowName(w));
    }
    dump["windows"] = windows;
    if (const SettingWindowModel* setting = OpenSettingWindow(cm)) {
        const SettingWindowModel::Shown shown = setting->GetShown();
        const bool isJa = ctx.texts.GetCode() == LocalizedManager::CODE::JA;
        // Hundredths, as a script writes them.
        auto volume = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
        dump["settings"] = {{"bgm", volume(shown.bgm)},
                            {"se", volume(shown.se)},
                            {"vibration", shown.vibration},
                            {"notification", shown.notification},
                            {"name", shown.name},
                            {"language", isJa ? "JA" : "EN"}};
    }
    const StageController* stage = cm.Stage();
    const MainStageController* board = stage ? stage->MainStage() : nullptr;
    const bool boardShown = board && board->gameObject().activeInHierarchy();
    const BoardRules::Board snapshot = boardShown ? board->Snapshot() : BoardRules::Board{};
    dump["pieces"] = PiecesJson(snapshot);
    dump["traps"] = TrapsJson(snapshot);
    std::vector<engine::GameObject*> tappable;
    CollectTappable(scene.Root(), tappable);
    nlohmann::ordered_json taps = nlohmann::ordered_json::array();
    for (engine::GameObject* object : tappable) {
        if (!object->activeInHierarchy()) continue;
        const engine::Vec2 at = ScreenCentre(*object);
        taps.push_back({{"path", object->Path()}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}});
    }
    dump["tappable"] = taps;
    // Texts on screen, by object path: what the player reads.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    CollectTexts(scene.Root(), texts);
    dump["texts"] = texts;
    return dump;
}
