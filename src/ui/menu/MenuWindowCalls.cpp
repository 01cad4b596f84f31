// Menu window calls. Windows that are not in the scene yet are named in the log instead.
#include "ui/menu/MenuWindowCalls.h"

#include <string>

#include "engine/Log.h"

namespace menu_window_calls {

void ShowReward(int mode, std::function<void()> reward) {
    (void)reward;
    engine::Log::Info("menu: the reward window (mode " + std::to_string(mode) + ") is not in the scene yet");
}

void ShowHelp(int group) { engine::Log::Info("menu: the help window (group " + std::to_string(group) + ") is not in the scene yet"); }

void ShowSetting() { engine::Log::Info("menu: the settings window is not in the scene yet"); }

void ShowRanking() { engine::Log::Info("menu: the ranking window is not in the scene yet"); }

void Share() { engine::Log::Info("menu: sharing is not in the game yet"); }

}  // namespace menu_window_calls
