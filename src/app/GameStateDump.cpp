// The game state dump.
#include "app/GameStateDump.h"

#include <algorithm>
#include <cmath>

#include "core/MainStageController.h"
#include "core/StageController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/BoardSession.h"
#include "flow/ControllerManager.h"
#include "flow/MainController.h"
#include "texts/LocalizedManager.h"
#include "ui/UiController.h"
#include "ui/windows/SettingWindowModel.h"

namespace {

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

// The settings window while it is in the list of open windows.
const SettingWindowModel* OpenSettingWindow() {
    const UiController* ui = ControllerManager::Instance().Ui();
    if (!ui) return nullptr;
    const std::vector<WindowCanvasModel::WINDOW> open = ui->OpenWindows();
    if (std::find(open.begin(), open.end(), WindowCanvasModel::WINDOW::SETTING) == open.end()) return nullptr;
    const WindowCanvasModel* windows = ui->_windowCanvas ? ui->_windowCanvas->GetComponent<WindowCanvasModel>() : nullptr;
    const engine::GameObject* object = windows ? windows->_GetWindow(WindowCanvasModel::WINDOW::SETTING) : nullptr;
    return object ? object->GetComponent<SettingWindowModel>() : nullptr;
}

}  // namespace

engine::Vec2 ScreenCentre(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        const engine::RectF r = rect->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    const engine::Camera* camera = object.scene().mainCamera();
    const engine::Vec3 world = object.WorldPosition();
    return camera ? camera->WorldToScreen({world.x, world.y}) : engine::Vec2{world.x, world.y};
}

std::vector<engine::GameObject*> TappableObjects(engine::Scene& scene) {
    std::vector<engine::GameObject*> out;
    CollectTappable(scene.Root(), out);
    return out;
}

nlohmann::ordered_json DumpGameState(engine::Scene& scene) {
    ControllerManager& cm = ControllerManager::Instance();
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
    if (const SettingWindowModel* setting = OpenSettingWindow()) {
        const SettingWindowModel::Shown shown = setting->GetShown();
        const bool isJa = LocalizedManager::Instance().GetCode() == LocalizedManager::CODE::JA;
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
    const std::vector<engine::GameObject*> tappable = TappableObjects(scene);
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
