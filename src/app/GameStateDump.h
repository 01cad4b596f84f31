// What a script or a page test reads of the running game: phase, levels, counters, canvases,
// windows, the board, the texts on screen and every object a finger can tap, with its screen centre.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/ui/Tappable.h"
#include "session/GameContext.h"

namespace engine {
class Scene;
}

nlohmann::ordered_json DumpGameState(engine::Scene& scene, const GameContext& ctx);
// What a finger can tap lives with the pointer routing; the dump's readers name it from here.
using engine::ScreenCentre;
using engine::TapBlocker;
using engine::TappableObjects;
