// The windows the menu opens, in one place: the reward window for locked items, help, settings
// and the leaderboard.
#pragma once

#include <functional>

#include "session/GameContext.h"

namespace menu_window_calls {

// AdPlayWindowModel::MODE numbers of the reward window.
inline constexpr int REWARD_UNLOCK_STAGE = 2;
inline constexpr int REWARD_UNLOCK_WORLD = 3;
inline constexpr int REWARD_UNLOCK_EDIT = 4;

// HelpManager::GROUP numbers of the help pager.
inline constexpr int HELP_MAIN = 1;
inline constexpr int HELP_BASE = 2;
inline constexpr int HELP_WORLD = 3;
inline constexpr int HELP_EDIT = 4;

// Asks the player to confirm an unlock; `reward` runs when they do.
void ShowReward(GameContext& ctx, int mode, std::function<void()> reward);
void ShowHelp(GameContext& ctx, int group);
void ShowSetting(GameContext& ctx);
void ShowRanking(GameContext& ctx);

}  // namespace menu_window_calls
