// Menu window calls. Windows that are not in the scene yet are named in the log instead.
#include "ui/menu/MenuWindowCalls.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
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
        engine::Log::Warning("menu: no reward window in the scene (mode " + std::to_string(mode) + ")");
        return;
    }
    model->Setup(static_cast<AdPlayWindowModel::MODE>(mode), std::move(reward));
}

void ShowHelp(int group) { HelpWindowModel::ShowPager(static_cast<HelpManager::GROUP>(group)); }

void ShowSetting() { engine::Log::Info("menu: the settings window is not in the scene yet"); }

void ShowRanking() { engine::Log::Info("menu: the ranking window is not in the scene yet"); }

void Share() { engine::Log::Info("menu: sharing is not in the game yet"); }

}  // namespace menu_window_calls
