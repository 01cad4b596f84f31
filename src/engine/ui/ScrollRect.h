// A scroll view: content moved inside a viewport by drags (with inertia and elastic edges) and
// the wheel, read and set as a normalised position.
#pragma once

#include "engine/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// The content is a rect transform under the viewport (usually its child); the viewport is the
// scroll rect's own rectangle unless set. The viewport clips what is under it (it gets a
// RectMask at Start). Movement runs in Update on real time: after a drag the content keeps its
// velocity, slowed by decelerationRate per second; an elastic edge springs back in about
// `elasticity` seconds. Derived scroll views override the drag handlers and call these first.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { UNRESTRICTED, ELASTIC, CLAMPED };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::ELASTIC;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 60.0f;  // interface units per wheel notch
    Vec2 velocity;                    // interface units per second

    // Called with the normalised position whenever the content has moved (checked each frame).
    Signal<Vec2> onValueChanged;

    void SetContent(RectTransform* content) { _content = content; }
    void SetViewport(RectTransform* viewport);
    RectTransform* content() const { return _content; }
    RectTransform* viewport() const;

    // 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return _dragging; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 size() const { return max - min; }
        friend bool operator==(const Bounds&, const Bounds&) = default;
    };
    void _UpdateBounds(Bounds& view, Bounds& content) const;
    Vec2 _CalculateOffset(Vec2 delta, const Bounds& view, const Bounds& content) const;
    float _NormalizedOnAxis(int axis) const;
    void _SetNormalizedOnAxis(float value, int axis);
    void _SetContentAnchoredPosition(Vec2 p);
    bool _PointerInViewport(Vec2 screen, Vec2& local) const;
    void _AddMask();

    RectTransform* _content = nullptr;
    RectTransform* _viewport = nullptr;
    bool _dragging = false;
    bool _started = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _prevPosition;
    Bounds _prevView;
    Bounds _prevContent;
    bool _hasPrev = false;
};

}  // namespace engine
