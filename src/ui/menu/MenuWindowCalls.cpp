// Menu window calls.
#include "ui/menu/MenuWindowCalls.h"

#include <string>

#include "engine/GameObject.h"
#include "base/Log.h"
#include "flow/ControllerManager.h"
#include "texts/HelpWindowModel.h"
#include "ui/UiController.h"
#include "ui/windows/AdPlayWindowModel.h"

namespace menu_window_calls {

void ShowReward(int mode, std::function<void()> reward) {
    UiController* ui = ControllerManager::Instance().Ui();
    engine::GameObject* window = ui ? ui->ShowWindow(WindowCanvasModel::WINDOW::AD_PLAY) : nullptr;
    auto* model = window ? window->GetComponent<AdPlayWindowModel>() : nullptr;
    if (!model) {
        base::Log::Warning("menu: no reward window in the scene (mode " + std::to_string(mode) + ")");
        return;
    }
    model->Setup(static_cast<AdPlayWindowModel::MODE>(mode), std::move(reward));
}

void ShowHelp(int group) { HelpWindowModel::ShowPager(static_cast<HelpManager::GROUP>(group)); }

// The settings and leaderboard windows are plain panels until their own issues fill them.
void ShowSetting() {
    if (UiController* ui = ControllerManager::Instance().Ui()) ui->ShowWindow(WindowCanvasModel::WINDOW::SETTING);
}

void ShowRanking() {
    if (UiController* ui = ControllerManager::Instance().Ui()) ui->ShowWindow(WindowCanvasModel::WINDOW::RANKING);
}

}  // namespace menu_window_calls
