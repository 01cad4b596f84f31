// Builder of the help window, for the window canvas.
#pragma once

namespace engine {
class GameObject;
}

namespace scene_parts {

// The help window under `canvas`, its root object stored in `field`.
void BuildHelpWindow(engine::GameObject& canvas, engine::GameObject*& field);

}  // namespace scene_parts
