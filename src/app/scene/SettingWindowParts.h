// Builders of the settings, language and review windows, for the window canvas.
#pragma once

#include "session/GameContext.h"

namespace engine {
class GameObject;
}

namespace scene_parts {

// Each window under `canvas`, its root object stored in `field`.
void BuildSettingWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildLanguageWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);
void BuildReviewWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field);

}  // namespace scene_parts
