// Base of interface objects that draw: a colour (tint and alpha) and whether it takes the pointer.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color;
    // The event system routes the pointer to the front-most raycast target under it; a
    // transparent graphic still takes the pointer (a blocker).
    bool raycastTarget = true;

    // The object's rect transform (null when it has none, and then it neither draws nor hits).
    RectTransform* rectTransform() const;
    // True when the graphic is active and enabled, on a rect transform, and the screen point lies
    // in its rectangle and inside every RectMask above it.
    bool HitScreenPoint(Vec2 screen) const;
};

// Marks an object whose rectangle clips everything under it, in drawing and in pointer routing.
class RectMask : public Component {};

}  // namespace engine
