// Pointer events and the handler interfaces the event system calls on interface components.
#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    Vec2 position;              // screen pixels, y down
    Vec2 delta;                 // since the last frame
    Vec2 pressPosition;         // where the press began
    Vec2 scrollDelta;           // wheel notches, y up
    GameObject* hit = nullptr;  // the front-most raycast target under the pointer now
    bool dragging = false;
    // Cleared when a drag takes the press over; a release then clicks nothing.
    bool eligibleForClick = true;
    // An IInitializePotentialDragHandler may clear it so a drag begins with the first move.
    bool useDragThreshold = true;
};

// A press is delivered to the nearest object, from the hit object up its parents, that has an
// enabled component of the handler's kind; every such component on that object receives it.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};
// A click is a release over the same handler that took the press, with no drag in between.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEvent& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& e) = 0;
};
// Focus: a press selects the nearest ISelectHandler above the hit object (or nothing).
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
