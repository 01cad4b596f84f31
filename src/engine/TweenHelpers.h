// Ready-made tweens of an object's position, rotation, scale, rect position and size, colour
// and alpha. Each reads its start value when it starts (so it chains in a sequence) and is tied
// to its object. Play them with scene.tweens().Play(...), after SetEase and friends.
#pragma once

#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Tweens.h"

namespace engine {

class RectTransform;

namespace tween {

Tween MoveTo(GameObject& object, Vec3 world, float duration);
Tween LocalMoveTo(GameObject& object, Vec3 local, float duration);
Tween LocalMoveXTo(GameObject& object, float x, float duration);
Tween LocalMoveYTo(GameObject& object, float y, float duration);
Tween AnchorPosTo(RectTransform& rect, Vec2 position, float duration);
Tween AnchorPosXTo(RectTransform& rect, float x, float duration);
Tween AnchorPosYTo(RectTransform& rect, float y, float duration);
Tween SizeTo(RectTransform& rect, Vec2 sizeDelta, float duration);
// Local rotation about z in degrees, taken literally: from 0 to -360 is one full turn.
Tween RotateZTo(GameObject& object, float degrees, float duration);
Tween ScaleTo(GameObject& object, Vec3 scale, float duration);
// x and y to `scale`, z kept.
Tween ScaleTo(GameObject& object, float scale, float duration);
Tween ScaleXTo(GameObject& object, float x, float duration);
Tween ScaleYTo(GameObject& object, float y, float duration);

// Any component with a public `Color color` (Image, Text, SpriteRenderer).
template <class T>
Tween ColorTo(T& graphic, Color to, float duration) {
    T* g = &graphic;
    auto from = std::make_shared<Color>();
    Tween t = Tween::Custom(
        duration,
        [g, from, to](float p) {
            g->color = p == 1.0f ? to
                                 : Color{from->r + (to.r - from->r) * p, from->g + (to.g - from->g) * p,
                                         from->b + (to.b - from->b) * p, from->a + (to.a - from->a) * p};
        },
        [g, from] { *from = g->color; });
    t.SetTarget(&graphic.gameObject());
    return t;
}

template <class T>
Tween FadeTo(T& graphic, float alpha, float duration) {
    T* g = &graphic;
    auto from = std::make_shared<float>(0.0f);
    Tween t = Tween::Custom(
        duration, [g, from, alpha](float p) { g->color.a = p == 1.0f ? alpha : *from + (alpha - *from) * p; },
        [g, from] { *from = g->color.a; });
    t.SetTarget(&graphic.gameObject());
    return t;
}

}  // namespace tween
}  // namespace engine
