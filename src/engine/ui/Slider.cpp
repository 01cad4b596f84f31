// Slider value and drag.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Keeps a number between two limits and translates it to and from positions along one axis.
// Presses and drags become a fraction of the rectangle's length in _SetFromPointer and pass
// through SetNormalizedValue, while keys and range changes go straight to SetValue. There the
// number is clamped, stored, shown through anchors and announced, in that order. Reversed
// directions mirror the fraction n to 1 - n on input and output alike, so _value itself does not
// depend on the direction.
bool Horizontal(Slider::Direction d) {
    return d == Slider::Direction::LEFT_TO_RIGHT || d == Slider::Direction::RIGHT_TO_LEFT;
}
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RIGHT_TO_LEFT || d == Slider::Direction::TOP_TO_BOTTOM;
}
}  // namespace

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

// Limits may come in either order; std::clamp in SetValue needs _min <= _max. A value pulled in by
// the new limits changes without onValueChanged.
void Slider::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    SetValue(_value, false);
}

void Slider::SetValue(float v, bool notify) {
    v = std::clamp(v, _min, _max);
    if (wholeNumbers) v = std::round(v);
    if (v == _value) {
        // An unchanged value can still need redrawing after SetRange: 5 in 0..10 sits at 0.5, but
        // in 0..20 at 0.25.
        _UpdateVisuals();
        return;
    }
    _value = v;
    _UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::SetNormalizedValue(float n, bool notify) {
    SetValue(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f), notify);
}

bool Slider::MoveByKey(Vec2 screenDirection) {
    const bool horizontal = Horizontal(direction);
    const float along = horizontal ? screenDirection.x : -screenDirection.y;  // screen y is down
    if (!interactable || along == 0.0f) return false;
    float step = keyStep > 0.0f ? keyStep : (_max - _min) / 10.0f;
    // SetValue rounds, so a smaller step would be lost: a range of 0..3 gives 0.3, raised here to
    // 1.
    if (wholeNumbers) step = std::max(1.0f, std::round(step));
    // A right arrow on RIGHT_TO_LEFT gives true != true, so the value falls.
    const bool towardMax = (along > 0.0f) != Reversed(direction);
    SetValue(_value + (towardMax ? step : -step));
    return true;
}

void Slider::_UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = Horizontal(direction);
    const bool reversed = Reversed(direction);
    if (fillRect) {
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{1.0f, 1.0f};
        float& start = horizontal ? lo.x : lo.y;
        float& end = horizontal ? hi.x : hi.y;
        if (reversed) {
            // With n = 0.25 the reversed fill spans 0.75 to 1, growing from the far end.
            start = 1.0f - n;
        } else {
            end = n;
        }
        fillRect->SetAnchors(lo, hi);
    }
    if (handleRect) {
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{1.0f, 1.0f};
        const float at = reversed ? 1.0f - n : n;
        if (horizontal) {
            lo.x = hi.x = at;
        } else {
            lo.y = hi.y = at;
        }
        handleRect->SetAnchors(lo, hi);
    }
}

void Slider::_SetFromPointer(Vec2 screen) {
    const RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenToLocal(screen, local)) return;
    const Rect r = rt->rect();
    const bool horizontal = Horizontal(direction);
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f) return;
    float n = horizontal ? (local.x - r.x) / length : (local.y - r.y) / length;
    if (Reversed(direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEvent& e) {
    if (!interactable) return;
    _SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEvent& e) { e.useDragThreshold = false; }

void Slider::OnBeginDrag(PointerEvent&) {
    if (!interactable) return;
    _dragging = true;
    onBeginDrag.Invoke();
}

void Slider::OnDrag(PointerEvent& e) {
    if (!interactable) return;
    _SetFromPointer(e.position);
}

void Slider::OnEndDrag(PointerEvent&) {
    // Tests _dragging, not interactable, so a slider disabled in mid-drag still sends onEndDrag.
    if (!_dragging) return;
    _dragging = false;
    onEndDrag.Invoke();
}

}  // namespace engine
