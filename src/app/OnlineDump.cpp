// Leaderboard window for the dump.
#include "app/OnlineDump.h"

#include <algorithm>

#include "flow/UiController.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "social/CreditController.h"
#include "ui/windows/RankingWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

// Null makes DumpGameState leave the key out. As with the settings, the window must be in the open
// list before its object is looked up.
nlohmann::ordered_json RankingJson(const GameContext& ctx) {
    const UiController* ui = ctx.controllers.Ui();
    if (!ui) return nullptr;
    const std::vector<WindowCanvasModel::WINDOW> open = ctx.windows.Open();
    if (std::find(open.begin(), open.end(), WindowCanvasModel::WINDOW::RANKING) == open.end()) return nullptr;
    const engine::GameObject* object = ui->WindowCanvas().GetWindow(WindowCanvasModel::WINDOW::RANKING);
    const auto* ranking = object ? object->GetComponent<RankingWindowModel>() : nullptr;
    if (!ranking) return nullptr;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RankingWindowModel::Row& row : ranking->Rows()) {
        rows.push_back({{"rank", row.rank}, {"name", row.name}, {"score", row.score}, {"isMine", row.isMine}});
    }
    // While "loading" is true the rows may not be final, so a script should check it before
    // relying on them.
    return {{"rows", rows}, {"total", ranking->ShownTotal()}, {"loading", ranking->IsLoading()}};
}

nlohmann::ordered_json CreditsJson(const GameContext& ctx) {
    const CreditController* credit = ctx.controllers.Credit();
    // No lines means that no credits have been built. Once there are some, the names are returned
    // even if the credits are no longer on screen.
    if (!credit || credit->Lines().empty()) return nullptr;
    return credit->SponsorNames();
}
