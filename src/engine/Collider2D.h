// Axis-aligned box collider for 2D hit tests; the object's tag tells what was hit.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 size{1.0f, 1.0f};  // in the object's local units, scaled by its world scale
    Vec2 offset;

    void OnCreate() override;
    void OnDestroy() override;
    bool Contains(Vec2 worldPoint) const;
};

}  // namespace engine
