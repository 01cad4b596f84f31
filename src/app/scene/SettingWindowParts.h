// Builders of the settings, language and review windows, for the window canvas.
#pragma once

namespace engine {
class GameObject;
}

namespace scene_parts {

// Each window under `canvas`, its root object stored in `field`.
void BuildSettingWindow(engine::GameObject& canvas, engine::GameObject*& field);
void BuildLanguageWindow(engine::GameObject& canvas, engine::GameObject*& field);
void BuildReviewWindow(engine::GameObject& canvas, engine::GameObject*& field);

}  // namespace scene_parts
