// The world stages' part of the game state dump: the clear screen, the world page's current tab
// while it is up, and the stage information window while it is open.
#pragma once

#include <nlohmann/json.hpp>

#include "session/GameContext.h"

// Null when the clear screen is not shown: its type and the total as shown.
nlohmann::ordered_json ClearScreenJson(const GameContext& ctx);
// Null when the menu does not show the world page.
nlohmann::ordered_json WorldPageJson(const GameContext& ctx);
// Null when the window is not open.
nlohmann::ordered_json StageInfoJson(const GameContext& ctx);
