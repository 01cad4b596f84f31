// Scroll view movement.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Moves a content rectangle inside a viewport and keeps its edges where the movement type allows.
// Both rectangles are measured in the viewport's local space, and _CalculateOffset gives the
// correction that drags, the wheel and Update apply to a proposed move. Drags place the content
// directly while Update estimates its velocity; after release Update glides or springs it. Update
// also compares each frame with the last one and raises onValueChanged, so the stored previous
// position serves both the velocity and the notification.
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns the distance dragged past an edge into a smaller visible one that approaches, but never
// reaches, the view size. With a view of 550, an overshoot of 100 gives (1 - 1 / 1.1) * 550 = 50.
// The sign is kept, and an empty view gives 0 instead of a division by zero.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float s = overStretching < 0.0f ? -1.0f : 1.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * s;
}

// A critically damped spring toward target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // If the step reached or passed the target, it lands exactly there with no velocity left, so
    // the spring does not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    return _viewport ? _viewport : gameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    // Before Start the viewport is just stored, and Start adds the mask to whichever one is set by
    // then.
    if (_started) _AddMask();
}

void ScrollRect::_AddMask() {
    RectTransform* view = viewport();
    if (view && !view->gameObject().GetComponent<RectMask>()) view->gameObject().AddComponent<RectMask>();
}

void ScrollRect::Start() {
    _started = true;
    _AddMask();
}

void ScrollRect::OnDisable() {
    // A disabled view must not resume an old drag or glide when it is enabled again.
    _dragging = false;
    velocity = {};
}

void ScrollRect::_UpdateBounds(Bounds& view, Bounds& content) const {
    const RectTransform* vp = viewport();
    view = {};
    content = {};
    if (!vp) return;
    const Rect vr = vp->rect();
    view = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!_content) {
        content = view;
        return;
    }
    bool first = true;
    // Takes the box around all four corners, so scaled or rotated content is measured correctly in
    // viewport space.
    for (const Vec3& corner : _content->WorldCorners()) {
        const Vec3 p = vp->gameObject().WorldToLocal(corner);
        if (first) {
            content = {{p.x, p.y}, {p.x, p.y}};
            first = false;
            continue;
        }
        content.min = {std::min(content.min.x, p.x), std::min(content.min.y, p.y)};
        content.max = {std::max(content.max.x, p.x), std::max(content.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    const Vec2 pivot = _content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = At(view.size(), axis) - At(content.size(), axis);
        if (excess <= 0.0f) continue;
        // With a view 100 high, content 40 high and pivot y 1, the missing 60 is all added below,
        // so the content rests against the top.
        At(content.min, axis) -= excess * At(pivot, axis);
        At(content.max, axis) += excess * (1.0f - At(pivot, axis));
    }
}

// Returns what must be added after moving by delta so that no gap opens between content and view
// on an enabled axis. With a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap
// of 20 on the left, so offset.x is -20. Differences up to 0.001 count as rounding.
Vec2 ScrollRect::_CalculateOffset(Vec2 delta, const Bounds& view, const Bounds& content) const {
    Vec2 offset;
    if (movementType == MovementType::UNRESTRICTED) return offset;
    Vec2 min = content.min;
    Vec2 max = content.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = view.max.x - max.x;
        const float minOffset = view.min.x - min.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = view.max.y - max.y;
        const float minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

float ScrollRect::_NormalizedOnAxis(int axis) const {
    Bounds view, content;
    _UpdateBounds(view, content);
    const float contentSize = At(content.size(), axis);
    const float viewSize = At(view.size(), axis);
    // Nothing is hidden, so the division below would be by about zero; the answer is just one end
    // or the other.
    if (contentSize <= viewSize + 0.0001f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // A view of 0 to 100 over content of -50 to 250 gives 50 / 200 = 0.25.
    return (At(view.min, axis) - At(content.min, axis)) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return _NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return _NormalizedOnAxis(1); }

void ScrollRect::_SetNormalizedOnAxis(float value, int axis) {
    if (!_content) return;
    Bounds view, content;
    _UpdateBounds(view, content);
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    // The inverse of _NormalizedOnAxis: value 0.25 with 200 hidden puts the content's lower edge
    // 50 below the view's.
    const float contentMin = At(view.min, axis) - value * hidden;
    const float shift = contentMin - At(content.min, axis);
    if (std::abs(shift) <= 0.01f) return;
    Vec2 p = _content->anchoredPosition();
    At(p, axis) += shift;
    _content->SetAnchoredPosition(p);
    // Otherwise a running glide would carry the content away from the position just set.
    At(velocity, axis) = 0.0f;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    _SetNormalizedOnAxis(p.x, 0);
    _SetNormalizedOnAxis(p.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) { _SetNormalizedOnAxis(x, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { _SetNormalizedOnAxis(y, 1); }

void ScrollRect::_SetContentAnchoredPosition(Vec2 p) {
    if (!_content) return;
    const Vec2 now = _content->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    // The setter lays out the children again, so an unchanged position is not written.
    if (p == now) return;
    _content->SetAnchoredPosition(p);
}

bool ScrollRect::_PointerInViewport(Vec2 screen, Vec2& local) const {
    const RectTransform* vp = viewport();
    return vp && vp->ScreenToLocal(screen, local);
}

void ScrollRect::Update() {
    if (!_content) return;
    Bounds view, content;
    _UpdateBounds(view, content);
    const float dt = scene().time().unscaledDeltaTime;
    const Vec2 offset = _CalculateOffset({}, view, content);
    if (!_dragging && dt > 0.0f && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 position = _content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia, and it works even with inertia off.
            // Its target is the current position plus the correction.
            if (movementType == MovementType::ELASTIC && At(offset, axis) != 0.0f) {
                float speed = At(velocity, axis);
                At(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                At(velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // velocity of 1000 falls to 135 after one second.
                At(velocity, axis) *= std::pow(decelerationRate, dt);
                // Exponential decay never reaches zero, so slow movement is cut off here.
                if (std::abs(At(velocity, axis)) < 1.0f) At(velocity, axis) = 0.0f;
                At(position, axis) += At(velocity, axis) * dt;
            } else {
                At(velocity, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::CLAMPED) {
            // The bounds were measured before this move, so the correction is asked for the
            // distance still to be applied.
            position = position + _CalculateOffset(position - _content->anchoredPosition(), view, content);
        }
        _SetContentAnchoredPosition(position);
        // Measured again so that the comparison below sees where the content is now.
        _UpdateBounds(view, content);
    }
    const Vec2 now = _content->anchoredPosition();
    if (_dragging && inertia && dt > 0.0f) {
        // Must run before _prevPosition is overwritten below, as it needs last frame's value. The
        // blend smooths uneven pointer movement: a 0.016 second frame takes 16% of the fresh
        // velocity, one of 0.1 or longer takes all of it.
        const Vec2 fresh = (now - _prevPosition) * (1.0f / dt);
        const float k = std::min(1.0f, dt * 10.0f);
        velocity = velocity + (fresh - velocity) * k;
    }
    if (!_hasPrev || view != _prevView || content != _prevContent || now != _prevPosition) {
        // The first frame only records a starting state. The new state is stored before the call,
        // so a listener that moves the content causes another notification next frame.
        const bool notify = _hasPrev;
        _prevView = view;
        _prevContent = content;
        _prevPosition = now;
        _hasPrev = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEvent&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEvent& e) {
    if (!_content || !IsActiveAndEnabled()) return;
    // If the point cannot be converted, _dragging stays false and the following OnDrag calls do
    // nothing.
    if (!_PointerInViewport(e.position, _pointerStart)) return;
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
    if (!_dragging || !_content) return;
    Vec2 local;
    if (!_PointerInViewport(e.position, local)) return;
    Bounds view, content;
    _UpdateBounds(view, content);
    // Worked out from the start of the drag rather than the last event, so errors do not add up
    // and the content returns when the pointer does.
    Vec2 position = _contentStart + (local - _pointerStart);
    const Vec2 offset = _CalculateOffset(position - _content->anchoredPosition(), view, content);
    position = position + offset;
    if (movementType == MovementType::ELASTIC) {
        // The offset has already pinned the position to the edge; this lets part of the overshoot
        // back. Pulling 100 too far right in a view of 550 gives an offset of -100 and leaves the
        // content 50 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.size().y);
    }
    _SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEvent& e) {
    if (!_content) return;
    Bounds view, content;
    _UpdateBounds(view, content);
    // The wheel turned away from the player shows what lies above (or to the left).
    Vec2 delta{e.scrollDelta.x, -e.scrollDelta.y};
    if (vertical && !horizontal) {
        // A view with one axis takes the stronger wheel direction: when only vertical moves, a
        // delta of (3, 1) scrolls by 3.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vec2 position = _content->anchoredPosition() + delta * scrollSensitivity;
    // Only the clamped type stops at the edge here; an elastic view may go past it, and Update
    // springs it back.
    if (movementType == MovementType::CLAMPED) {
        position = position + _CalculateOffset(position - _content->anchoredPosition(), view, content);
    }
    _SetContentAnchoredPosition(position);
}

}  // namespace engine
