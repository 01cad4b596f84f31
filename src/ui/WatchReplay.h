// Starting a replay: a kept clear of a built-in stage, or a world stage's maker's clear fetched
// from the backend. Leaving the replay comes back to the level shown when it started.
#pragma once

#include <functional>
#include <string>

#include "session/GameContext.h"

namespace engine {
class GameObject;
}

namespace watch_replay {

// Plays `actions` back on `level` (a built-in stage, or the world stage the play flow holds).
// Actions that cannot be played back get a message instead; false then.
bool Start(GameContext& ctx, int level, const std::string& actions);

// Asks for the maker's clear of the world stage `objectId` and plays it back, running `started`
// first; a refusal or failure gets its message. Answers after `owner` is destroyed are dropped.
void MakerClear(GameContext& ctx, const std::string& objectId, engine::GameObject* owner,
                std::function<void()> started);

}  // namespace watch_replay
