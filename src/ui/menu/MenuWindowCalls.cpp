// Menu window calls.
#include "ui/menu/MenuWindowCalls.h"

#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "session/Windows.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/HelpWindowModel.h"

namespace menu_window_calls {

// Turns the menu's requests into windows: reward and help calls cast plain numbers to the enums of
// their windows, while settings and ranking open by id alone. ShowReward hands its callback to the
// window; when there is no window, it logs a warning and the callback never runs.
void ShowReward(GameContext& ctx, int mode, std::function<void()> reward) {
    auto* model = ctx.windows.ShowModel<AdPlayWindowModel>(WindowId::AD_PLAY);
    if (!model) {
        base::Log::Warning("menu: no reward window in the scene (mode " + std::to_string(mode) + ")");
        return;
    }
    model->Setup(static_cast<AdPlayWindowModel::MODE>(mode), std::move(reward));
}

void ShowHelp(GameContext& ctx, int group) { HelpWindowModel::ShowPager(ctx, static_cast<HelpManager::GROUP>(group)); }

void ShowSetting(GameContext& ctx) { ctx.windows.Show(WindowId::SETTING); }

void ShowRanking(GameContext& ctx) { ctx.windows.Show(WindowId::RANKING); }

}  // namespace menu_window_calls
