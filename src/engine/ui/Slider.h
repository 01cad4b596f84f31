// A value between two limits set by pressing and dragging along the slider's rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class RectTransform;

// The value follows the pointer along the slider's own rectangle from the first move (no drag
// threshold); a press alone sets it too. onBeginDrag and onEndDrag bracket a drag.
class Slider : public Component,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler {
public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, BOTTOM_TO_TOP, TOP_TO_BOTTOM };

    bool interactable = true;
    Direction direction = Direction::LEFT_TO_RIGHT;
    bool wholeNumbers = false;
    // Optional: the fill stretches from the start to the value, the handle sits at the value
    // (both by their anchors inside their parents).
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    Signal<float> onValueChanged;
    Signal<> onBeginDrag;
    Signal<> onEndDrag;

    float value() const { return _value; }
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    float normalizedValue() const;
    // Clamped (and rounded with wholeNumbers); notifies when the value changes and notify is true.
    void SetValue(float v, bool notify = true);
    void SetNormalizedValue(float n, bool notify = true);
    void SetRange(float min, float max);
    bool IsDragging() const { return _dragging; }

    void OnCreate() override { _UpdateVisuals(); }
    void OnPointerDown(PointerEvent& e) override;
    void OnInitializePotentialDrag(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;

private:
    void _SetFromPointer(Vec2 screen);
    void _UpdateVisuals();
    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _dragging = false;
};

}  // namespace engine
