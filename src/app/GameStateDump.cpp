// The game state dump.
#include "app/GameStateDump.h"

#include "app/OnlineDump.h"
#include "app/WorldDump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EditMapChipModel.h"
#include "core/EditStageController.h"
#include "core/MainStageController.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/BeltConveyorScrollView.h"
#include "editor/DetailWindowModel.h"
#include "editor/EditCanvasModel.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tappable.h"
#include "engine/ui/Text.h"
#include "flow/BoardSession.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "session/ControllerManager.h"
#include "session/HintFlow.h"
#include "session/ReplayFlow.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/windows/SettingWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

// Walks the tree depth first. An inactive object ends its whole branch, so hidden children are not
// read. The path is the key: of two texts with the same path, the later one replaces the earlier.
void CollectTexts(engine::GameObject& object, nlohmann::ordered_json& out) {
    if (!object.activeSelf()) return;
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->IsActiveAndEnabled() && !text->text.empty()) {
        out[object.Path()] = text->text;
    }
    for (const auto& child : object.children()) CollectTexts(*child, out);
}

// The settings window while it is in the list of open windows.
const SettingWindowModel* OpenSettingWindow(const GameContext& ctx) {
    const UiController* ui = ctx.controllers.Ui();
    if (!ui) return nullptr;
    const std::vector<WindowCanvasModel::WINDOW> open = ctx.windows.Open();
    // The list of open windows decides, not the window's object, which is fetched only after
    // SETTING was found in the list. A missing object or model gives null as well.
    if (std::find(open.begin(), open.end(), WindowCanvasModel::WINDOW::SETTING) == open.end()) return nullptr;
    const engine::GameObject* object = ui->WindowCanvas().GetWindow(WindowCanvasModel::WINDOW::SETTING);
    return object ? object->GetComponent<SettingWindowModel>() : nullptr;
}

nlohmann::ordered_json CellJson(const StageDataModel::MapData& cell) {
    nlohmann::ordered_json entry;
    if (const char* name = StageDataModel::TypeName(cell.type)) {
        entry["type"] = name;
    } else {
        // A type without a name is written as its number, so the cell still shows what it holds.
        entry["type"] = static_cast<int>(cell.type);
    }
    entry["lock"] = cell.isLock;
    entry["number"] = cell.number;
    return entry;
}

nlohmann::ordered_json ScreenPoint(engine::Vec2 p) {
    // The casts cut towards zero: 12.9 becomes 12, and -0.5 becomes 0.
    return {{"x", static_cast<int>(p.x)}, {"y", static_cast<int>(p.y)}};
}

// The edit screen: its slot, the cells and where their tiles are, the selection, the check
// before play, and the belt's templates with where their chips are (null when scrolled away).
nlohmann::ordered_json EditorJson(engine::Scene& scene, StageController& stage, const EditCanvasModel& canvas) {
    nlohmann::ordered_json editor;
    EditStageController* board = stage.EditStage();
    // Without an edit stage the result stays a null value, and DumpGameState then writes "editor"
    // as null.
    if (!board) return editor;
    // Slots are numbered from 0 inside the game and from 1 in the dump: slot id 4 is written as 5.
    editor["slot"] = board->SlotId() + 1;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const auto& cell : board->Stage().MapDataAry()) cells.push_back(CellJson(cell));
    editor["cells"] = cells;
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    const engine::Camera* camera = scene.mainCamera();
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        // The index runs along a row first: with 5 columns, index 7 would be column 2 of row 1.
        // The tile's place is local to the chips' parent, so it goes through that object to the
        // world and then through the camera to the screen.
        const engine::Vec2 local =
            MainStageController::GetLocalPosByTile(i % Define::STAGE_TILE_NUM_X, i / Define::STAGE_TILE_NUM_X);
        const engine::Vec3 world = board->MapChips().LocalToWorld({local.x, local.y, 0.0f});
        // Without a camera the point is 0, 0, so the list keeps one entry per cell and its indices
        // stay those of the board.
        tiles.push_back(ScreenPoint(camera ? camera->WorldToScreen({world.x, world.y}) : engine::Vec2{}));
    }
    editor["tiles"] = tiles;
    // Stays -1 when nothing is selected or the selected object is no board chip.
    int selected = -1;
    const engine::GameObject* selectedChip = canvas.Detail().SelectedMapChipObj();
    if (const auto* model = selectedChip ? selectedChip->GetComponent<EditMapChipModel>() : nullptr)
        selected = model->Index();
    editor["selected"] = selected;
    editor["state"] = EditStageController::StateName(board->CheckStageBeforePlay());
    nlohmann::ordered_json belt = nlohmann::ordered_json::array();
    const engine::RectTransform* view = canvas.Belt().viewport();
    for (const engine::GameObject* chip : canvas.TemplateList()) {
        const auto* picture = chip->GetComponent<BaseMapChipUiView>();
        // A chip without a picture view is written with a default cell, which keeps the entries in
        // step with the template list.
        nlohmann::ordered_json entry = CellJson(picture ? picture->GetMapData() : StageDataModel::MapData());
        const engine::Vec2 at = ScreenCentre(*chip);
        // The chip's centre decides: one that is half visible with its centre outside the viewport
        // counts as scrolled away.
        const bool shown = view && view->ContainsScreenPoint(at);
        // The keys are present either way, so a script can expect null for a chip that it cannot
        // reach.
        entry["x"] = shown ? nlohmann::ordered_json(static_cast<int>(at.x)) : nlohmann::ordered_json();
        entry["y"] = shown ? nlohmann::ordered_json(static_cast<int>(at.y)) : nlohmann::ordered_json();
        belt.push_back(entry);
    }
    editor["belt"] = belt;
    return editor;
}

}  // namespace

// Collects the state in one pass without running a frame. Some keys are written every time, such
// as "canvases", "windows", "pieces", "tappable" and "texts", empty if need be. Others, such as
// "phase", "settings" or "hint", are left out when their source is absent, and
// ScriptDriver::Matches then reports them as missing.
nlohmann::ordered_json DumpGameState(engine::Scene& scene, const GameContext& ctx) {
    const ControllerManager& cm = ctx.controllers;
    nlohmann::ordered_json dump;
    const MainController* main = cm.Main();
    if (main) {
        dump["phase"] = MainController::PhaseName(main->Phase());
        dump["level"] = ctx.play.Level();
        dump["nextLevel"] = ctx.play.NextLevel();
        dump["step"] = main->Step();
        dump["stepScore"] = main->StepScore();
        dump["isPlus"] = ctx.play.IsPlus();
    }
    nlohmann::ordered_json canvases = nlohmann::ordered_json::array();
    if (const UiController* ui = cm.Ui()) {
        for (UiController::CANVAS c : ui->ShownCanvases()) {
            // The canvas that holds the windows is left out, as the open windows have their own
            // list below.
            if (c != UiController::CANVAS::WINDOW) canvases.push_back(UiController::CanvasName(c));
        }
    }
    dump["canvases"] = canvases;
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    if (const UiController* ui = cm.Ui()) {
        const WindowCanvasModel& canvas = ui->WindowCanvas();
        for (WindowCanvasModel::WINDOW w : ctx.windows.Open()) windows.push_back(canvas.WindowName(w));
    }
    dump["windows"] = windows;
    if (const SettingWindowModel* setting = OpenSettingWindow(ctx)) {
        const SettingWindowModel::Shown shown = setting->GetShown();
        // Any language code other than JA is reported as EN.
        const bool isJa = ctx.texts.GetCode() == LocalizedManager::CODE::JA;
        // Hundredths, as a script writes them.
        auto volume = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
        dump["settings"] = {{"bgm", volume(shown.bgm)},     {"se", volume(shown.se)},
                            {"vibration", shown.vibration}, {"notification", shown.notification},
                            {"name", shown.name},           {"language", isJa ? "JA" : "EN"}};
    }
    const StageController* stage = cm.Stage();
    const MainStageController* board = stage ? stage->MainStage() : nullptr;
    const bool boardShown = board && board->gameObject().activeInHierarchy();
    // A hidden board is read as an empty one, so pieces left on it do not show up in the dump.
    const BoardRules::Board snapshot = boardShown ? board->Snapshot() : BoardRules::Board{};
    dump["pieces"] = PiecesJson(snapshot);
    dump["traps"] = TrapsJson(snapshot);
    const UiController* shownUi = cm.Ui();
    const EditCanvasModel* editCanvas = shownUi ? shownUi->EditCanvas() : nullptr;
    // The editor is written only while its canvas is really on screen, parents included.
    if (cm.Stage() && editCanvas && editCanvas->gameObject().activeInHierarchy()) {
        dump["editor"] = EditorJson(scene, *cm.Stage(), *editCanvas);
    }
    if (ctx.hints.Asked()) {
        const HintSolver::Answer& hint = ctx.hints.Current();
        nlohmann::ordered_json json = {{"state", HintSolver::StateName(hint.state)}};
        // The action is a char, which JSON would store as a number; a string of length one keeps
        // it a letter. In the other states there is no action key.
        if (hint.state == HintSolver::STATE::READY) json["action"] = std::string(1, hint.action);
        dump["hint"] = json;
    }
    if (const ReplayFlow& replay = ctx.replay; replay.IsActive()) {
        dump["replay"] = {
            {"at", replay.At()}, {"of", replay.Of()}, {"paused", replay.IsPaused()}, {"speed", replay.Speed()}};
    }
    // Each of these helpers returns null when it has nothing to show, and the key is then left out
    // altogether.
    if (nlohmann::ordered_json clear = ClearScreenJson(ctx); !clear.is_null()) dump["clear"] = clear;
    if (nlohmann::ordered_json world = WorldPageJson(ctx); !world.is_null()) dump["world"] = world;
    if (nlohmann::ordered_json info = StageInfoJson(ctx); !info.is_null()) dump["stageInfo"] = info;
    if (nlohmann::ordered_json ranking = RankingJson(ctx); !ranking.is_null()) dump["ranking"] = ranking;
    if (nlohmann::ordered_json credits = CreditsJson(ctx); !credits.is_null()) dump["credits"] = credits;
    const engine::FocusNavigator* focus = scene.focusNavigator();
    const engine::GameObject* focused = focus ? focus->Focused() : nullptr;
    // Unlike the optional parts above, "focus" is written even when nothing has it, as null.
    dump["focus"] = focused ? nlohmann::ordered_json(focused->Path()) : nlohmann::ordered_json();
    const std::vector<engine::GameObject*> tappable = TappableObjects(scene);
    nlohmann::ordered_json taps = nlohmann::ordered_json::array();
    for (engine::GameObject* object : tappable) {
        // Objects that are blocked at the moment are left out. HeadlessHost::Tap searches the
        // unfiltered list instead, so that it can say what blocks the one asked for.
        if (!engine::CanTapNow(*object)) continue;
        const engine::Vec2 at = ScreenCentre(*object);
        taps.push_back({{"path", object->Path()}, {"x", static_cast<int>(at.x)}, {"y", static_cast<int>(at.y)}});
    }
    dump["tappable"] = taps;
    // Texts on screen, by object path: what the player reads.
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    // Starts from an empty object, so a screen without texts gives {} and not null.
    CollectTexts(scene.Root(), texts);
    dump["texts"] = texts;
    return dump;
}
