// A value between two limits set by pressing and dragging along the slider's rectangle.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class RectTransform;

// The value follows the pointer along the slider's own rectangle from the first move (no drag
// threshold); a press alone sets it too. onBeginDrag and onEndDrag bracket a drag. The focus
// ring's arrows move it by keyStep.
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
    // What one arrow press adds or takes; 0: a tenth of the range (at least 1 with wholeNumbers).
    float keyStep = 0.0f;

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
    // An arrow press on the focused slider, as a screen direction (y down): along the slider's
    // axis it moves the value one key step that way (notifying) and answers true; across it, or
    // while not interactable, it answers false and leaves the value.
    bool MoveByKey(Vec2 screenDirection);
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
