// Orthographic camera.
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {

// Converts between screen pixels and world units around the object's world position. The first
// camera created becomes the scene's main one, and gives up that place only if it still holds it
// when destroyed. The two conversions are inverses.
void Camera::OnCreate() {
    if (!scene()._mainCamera) scene()._mainCamera = this;
}

void Camera::OnDestroy() {
    if (scene()._mainCamera == this) scene()._mainCamera = nullptr;
}

float Camera::HalfWidth() const {
    return orthographicSize * static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 centre = gameObject().WorldPosition();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    // Pixels become -1 to 1 across the screen. With height 600 and size 5, y = 150 lies 2.5 above
    // the centre.
    return {centre.x + (screen.x / w * 2.0f - 1.0f) * HalfWidth(),
            centre.y + (1.0f - screen.y / h * 2.0f) * orthographicSize};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec3 centre = gameObject().WorldPosition();
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return {((world.x - centre.x) / HalfWidth() + 1.0f) * 0.5f * w,
            (1.0f - (world.y - centre.y) / orthographicSize) * 0.5f * h};
}

}  // namespace engine
