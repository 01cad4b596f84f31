// Orthographic camera.
#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Camera::OnCreate() {
    // The first camera created takes the main slot, and later ones leave it alone.
    if (!scene()._mainCamera) scene()._mainCamera = this;
}

void Camera::OnDestroy() {
    // Only the holder clears the slot, so destroying another camera keeps the main one.
    if (scene()._mainCamera == this) scene()._mainCamera = nullptr;
}

float Camera::HalfWidth() const {
    const Screen& screen = scene().screen();
    return orthographicSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 centre = gameObject().WorldPosition();
    const float w = static_cast<float>(scene().screen().width);
    const float h = static_cast<float>(scene().screen().height);
    // Pixels become a range of -1 to 1, with y flipped. At 1920 by 1080 and size 5, pixel (0, 0)
    // lies 8.89 left of and 5 above the centre.
    return {centre.x + (screen.x / w * 2.0f - 1.0f) * HalfWidth(),
            centre.y + (1.0f - screen.y / h * 2.0f) * orthographicSize};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec3 centre = gameObject().WorldPosition();
    const float w = static_cast<float>(scene().screen().width);
    const float h = static_cast<float>(scene().screen().height);
    // Inverse of ScreenToWorld: the camera's centre maps to half the width and height.
    return {((world.x - centre.x) / HalfWidth() + 1.0f) * 0.5f * w,
            (1.0f - (world.y - centre.y) / orthographicSize) * 0.5f * h};
}

}  // namespace engine
