// What a script or a page test reads of the running game: phase, levels, counters, canvases,
// windows, the board, the texts on screen and every tappable object with its screen centre.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
class Scene;
}

nlohmann::ordered_json DumpGameState(engine::Scene& scene, const GameContext& ctx);
// Active, enabled, interactable buttons, in tree order.
std::vector<engine::GameObject*> TappableObjects(engine::Scene& scene);
// The centre of an interface object's rectangle, or of a world object as the camera shows it.
engine::Vec2 ScreenCentre(const engine::GameObject& object);
