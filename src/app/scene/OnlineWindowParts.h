// The windows of the online part: the leaderboard, and the account and its deletion.
#pragma once

#include "engine/GameObject.h"
#include "session/GameContext.h"

namespace scene_parts {

void BuildRankingWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildAccountWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildAccountDeleteWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);

}  // namespace scene_parts
