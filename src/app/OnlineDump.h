// The dump's view of the leaderboard window while it is up.
#pragma once

#include <nlohmann/json.hpp>

#include "session/GameContext.h"

// Null unless the leaderboard window is open: its rows (rank, name, score, isMine), the
// player's total as shown (0 for "-") and whether the list is still loading.
nlohmann::ordered_json RankingJson(const GameContext& ctx);
// Null until the credits were built: the sponsor names of the last build, in order.
nlohmann::ordered_json CreditsJson(const GameContext& ctx);
