// What a script or a page test reads of the running game: phase, levels, counters, canvases,
// windows, the board, the texts on screen and every object a finger can tap, with its screen centre.
#pragma once

#include <string>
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
// Why a finger pressing at the object's screen centre would not reach it: the point is off
// the screen, outside the visible area of a scroll view (a RectMask above it), or the event
// system would give the press to another object. Empty when the press reaches the object.
std::string TapBlocker(engine::GameObject& object);
