// Box collider.
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

// Lists each collider in its scene from creation to destruction and tests points against its box.
void Collider2D::OnCreate() { scene()._colliders.push_back(this); }

void Collider2D::OnDestroy() { std::erase(scene()._colliders, this); }

bool Collider2D::Contains(Vec2 p) const {
    const Vec3 centre = gameObject().LocalToWorld({offset.x, offset.y, 0.0f});
    const Vec3 scale = gameObject().WorldScale();
    // The absolute value keeps mirrored objects hittable. Rotation moves the offset but never
    // turns the box; edges count as inside.
    const float halfW = std::abs(size.x * scale.x) * 0.5f;
    const float halfH = std::abs(size.y * scale.y) * 0.5f;
    return std::abs(p.x - centre.x) <= halfW && std::abs(p.y - centre.y) <= halfH;
}

}  // namespace engine
