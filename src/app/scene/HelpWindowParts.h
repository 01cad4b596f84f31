// Builder of the help window, for the window canvas.
#pragma once
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

namespace scene_parts {

// The help window under `canvas`, its root object stored in `field`.
void BuildHelpWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);

}  // namespace scene_parts
