// Orthographic camera: half-height in world units, centred on its object's position.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half of the visible height in world units
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    void OnCreate() override;
    void OnDestroy() override;
    // Screen pixels (y down) to world units, by the size of its scene's screen.
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    float HalfWidth() const;
};

}  // namespace engine
