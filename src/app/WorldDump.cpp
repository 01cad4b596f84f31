// The world page and stage information in the dump.
#include "app/WorldDump.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/ClearCanvasModel.h"
#include "flow/UiController.h"
#include "online/WorldStageDataManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/menu/WorldStageListButtonModel.h"
#include "ui/windows/StageInfoWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

// Turns what the clear screen, the world page and the stage information window show into JSON for
// the state dump. Each function starts from the UI controller in the context, checks that its
// screen is up, and returns null as soon as a link in that chain is absent. The values come mostly
// from the models on screen, so the dump tells what the player sees; they only read, and none
// depends on another having run.
nlohmann::ordered_json ClearScreenJson(const GameContext& ctx) {
    const UiController* ui = ctx.controllers.Ui();
    if (!ui || !ui->IsShown(UiController::CANVAS::CLEAR)) return nullptr;
    const ClearCanvasModel& clear = ui->ClearCanvas();
    return {{"type", ClearCanvasModel::TypeName(clear.Type())}, {"total", clear.ShownTotalScore()}};
}

nlohmann::ordered_json WorldPageJson(const GameContext& ctx) {
    const UiController* ui = ctx.controllers.Ui();
    // The menu stays null without a UI controller as well as while the menu canvas is hidden, so
    // the single test below covers both.
    const MenuCanvasModel* menu = ui && ui->IsShown(UiController::CANVAS::MENU) ? ui->MenuCanvas() : nullptr;
    if (!menu || menu->Page() != MenuCanvasModel::PAGE::WORLD) return nullptr;
    const WorldPageModel* page = &menu->WorldPage();
    // Made an array from the start, so a tab without rows prints [] and not null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (engine::GameObject* row : page->Rows(page->Page())) {
        const auto* model = row->GetComponent<WorldStageListButtonModel>();
        const WorldStageDataManager::WorldStageData* wd =
            model ? ctx.worldStages.GetWorldStageData(model->ObjectId()) : nullptr;
        // A row without a list button model, or whose id has no stage data, is left out, so "rows"
        // can be shorter than the tab's own list of rows.
        if (!wd) continue;
        // The counts are those the row shows, while the id, code and names come from the stage
        // data; the two can differ if the data changes before the row does.
        const WorldStageListButtonModel::ShownCounts counts = model->Counts();
        rows.push_back({{"objectId", wd->ObjectId()},
                        {"code", wd->Code()},
                        {"stageName", wd->StageName()},
                        {"editorName", wd->EditorName()},
                        {"tryNum", counts.tryNum},
                        {"clearNum", counts.clearNum},
                        {"likeNum", counts.likeNum},
                        {"clearRate", counts.clearRate},
                        {"par", counts.par},
                        {"crown", counts.isCrown},
                        {"path", row->Path()}});
    }
    return {{"tab", WorldPageModel::PageName(page->Page())},
            {"rows", rows},
            {"loading", page->IsLoading(page->Page())},
            {"notice", page->IsNotice(page->Page())}};
}

nlohmann::ordered_json StageInfoJson(const GameContext& ctx) {
    const UiController* ui = ctx.controllers.Ui();
    if (!ui) return nullptr;
    const std::vector<WindowCanvasModel::WINDOW> open = ctx.windows.Open();
    if (std::find(open.begin(), open.end(), WindowCanvasModel::WINDOW::STAGE_INFO) == open.end()) return nullptr;
    const engine::GameObject* object = ui->WindowCanvas().GetWindow(WindowCanvasModel::WINDOW::STAGE_INFO);
    // The window counts as absent when its object or its model is missing, even though the window
    // list has it open.
    const auto* info = object ? object->GetComponent<StageInfoWindowModel>() : nullptr;
    if (!info) return nullptr;
    const StageInfoWindowModel::Shown shown = info->GetShown();
    nlohmann::ordered_json out = {{"mode", StageInfoWindowModel::ModeName(info->Mode())},
                                  {"objectId", info->ObjectId()},
                                  {"title", shown.title},
                                  {"stageName", shown.stageName},
                                  {"code", shown.code},
                                  {"editorName", shown.editorName},
                                  {"tryNum", shown.tryNum},
                                  {"clearNum", shown.clearNum},
                                  {"clearRate", shown.clearRate},
                                  {"likeNum", shown.likeNum},
                                  {"bestStep", shown.bestStep},
                                  {"makerStep", shown.makerStep},
                                  {"par", shown.par},
                                  {"crown", info->IsCrownShown()}};
    // For MY_STAGE these three keys are left out, not written as false, so a reader of the dump
    // has to allow for their absence.
    if (info->Mode() != StageInfoWindowModel::MODE::MY_STAGE) {
        out["isLike"] = info->IsLikeShown();
        out["isMark"] = info->IsMarkShown();
        out["isReport"] = info->IsReportShown();
    }
    return out;
}
