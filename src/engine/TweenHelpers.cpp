// Ready-made tweens of transforms and rects.
#include "engine/TweenHelpers.h"

#include <memory>

#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {

// Builds tweens that move one property of an object from its current value to a given one. Each
// public function hands Of a getter and a setter for its property; Of wraps them in a custom tween
// whose start hook stores the getter's value and whose update writes the blend of that value and
// the goal. Nothing changes until the returned tween is played. Progress 1 gives the goal itself
// instead of the computed sum, so rounding can't leave a property slightly off its end value.
float Lerp(float a, float b, float p) { return p == 1.0f ? b : a + (b - a) * p; }
Vec2 Lerp(Vec2 a, Vec2 b, float p) { return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p)}; }
Vec3 Lerp(Vec3 a, Vec3 b, float p) { return {Lerp(a.x, b.x, p), Lerp(a.y, b.y, p), Lerp(a.z, b.z, p)}; }

// A tween of one value of `object` read by get and written by set.
template <class V, class Get, class Set>
Tween Of(GameObject& object, V to, float duration, Get get, Set set) {
    // The start hook fills this cell and the update reads it, so both lambdas hold it through a
    // shared pointer, which also survives the tween being copied.
    auto from = std::make_shared<V>();
    // The start hook runs once, before the first update, so with looping every loop begins at the
    // same value: from 2 to 6, progress 0.5 writes 4 each time.
    Tween t = Tween::Custom(
        duration, [from, to, set](float p) { set(Lerp(*from, to, p)); }, [from, get] { *from = get(); });
    // The lambdas hold raw pointers, and this target is what stops them being called once the
    // object is destroyed.
    t.SetTarget(&object);
    return t;
}

}  // namespace

Tween MoveTo(GameObject& object, Vec3 world, float duration) {
    GameObject* o = &object;
    return Of(
        object, world, duration, [o] { return o->WorldPosition(); }, [o](Vec3 v) { o->SetWorldPosition(v); });
}

Tween LocalMoveTo(GameObject& object, Vec3 local, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, local, duration, [t] { return t->localPosition; }, [t](Vec3 v) { t->localPosition = v; });
}

Tween LocalMoveXTo(GameObject& object, float x, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, x, duration, [t] { return t->localPosition.x; }, [t](float v) { t->localPosition.x = v; });
}

Tween LocalMoveYTo(GameObject& object, float y, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, y, duration, [t] { return t->localPosition.y; }, [t](float v) { t->localPosition.y = v; });
}

Tween AnchorPosTo(RectTransform& rect, Vec2 position, float duration) {
    RectTransform* r = &rect;
    return Of(
        rect.gameObject(), position, duration, [r] { return r->anchoredPosition(); },
        [r](Vec2 v) { r->SetAnchoredPosition(v); });
}

Tween AnchorPosXTo(RectTransform& rect, float x, float duration) {
    RectTransform* r = &rect;
    return Of(
        rect.gameObject(), x, duration, [r] { return r->anchoredPosition().x; },
        [r](float v) { r->SetAnchoredPositionX(v); });
}

Tween AnchorPosYTo(RectTransform& rect, float y, float duration) {
    RectTransform* r = &rect;
    return Of(
        rect.gameObject(), y, duration, [r] { return r->anchoredPosition().y; },
        [r](float v) { r->SetAnchoredPositionY(v); });
}

Tween SizeTo(RectTransform& rect, Vec2 sizeDelta, float duration) {
    RectTransform* r = &rect;
    return Of(
        rect.gameObject(), sizeDelta, duration, [r] { return r->sizeDelta(); }, [r](Vec2 v) { r->SetSizeDelta(v); });
}

Tween RotateZTo(GameObject& object, float degrees, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, degrees, duration, [t] { return t->localRotationZ; }, [t](float v) { t->localRotationZ = v; });
}

Tween ScaleTo(GameObject& object, Vec3 scale, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, scale, duration, [t] { return t->localScale; }, [t](Vec3 v) { t->localScale = v; });
}

Tween ScaleTo(GameObject& object, float scale, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, Vec2{scale, scale}, duration,
        [t] {
            return Vec2{t->localScale.x, t->localScale.y};
        },
        [t](Vec2 v) {
            t->localScale.x = v.x;
            t->localScale.y = v.y;
        });
}

Tween ScaleXTo(GameObject& object, float x, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, x, duration, [t] { return t->localScale.x; }, [t](float v) { t->localScale.x = v; });
}

Tween ScaleYTo(GameObject& object, float y, float duration) {
    Transform* t = &object.transform();
    return Of(
        object, y, duration, [t] { return t->localScale.y; }, [t](float v) { t->localScale.y = v; });
}

}  // namespace engine::tween
