// Routes the pointer of each frame to the front-most interface object under it and turns
// presses, moves and releases into down, up, click, drag and scroll events.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Canvas;

// One per scene (the first created is the scene's eventSystem()). Every frame, before the other updates
// (ExecutionOrder EXECUTION_ORDER, after the canvases' layout), it reads scene().input():
// - hit test: canvases from the highest sort order down (ties: later in the tree first); inside
//   a canvas, later siblings before earlier ones and children before their parent; the first
//   active, enabled Graphic with raycastTarget whose rectangle holds the pointer (and that no
//   RectMask above it cuts off) is the hit. Objects outside canvases are not considered.
// - press: selection moves to the nearest ISelectHandler above the hit (or to nothing), then
//   pointer down goes to the nearest IPointerDownHandler above the hit; the nearest
//   IDragHandler above the hit is told a drag may begin.
// - move while held: once the pointer has moved dragThreshold units from the press (or at the
//   first move when the drag handler cleared useDragThreshold) the drag begins; if the drag
//   handler is not the press handler, the press handler gets pointer up and no click follows.
//   Each further move is a drag event.
// - release: pointer up to the press handler; a click when the nearest IPointerClickHandler
//   above the hit is the press handler; end of drag to the drag handler.
// - wheel: scroll events to the nearest IScrollHandler above the hit.
class EventSystem : public Component {
public:
    static constexpr int EXECUTION_ORDER = -300;

    float dragThreshold = 10.0f;  // interface units

    void OnCreate() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The front-most raycast target under a screen point, or null.
    GameObject* Raycast(Vec2 screen) const;
    // The object a press on `hit` goes to: the nearest IPointerDownHandler above it, else the
    // nearest IPointerClickHandler; null when neither (the press ends at a blocker).
    static GameObject* PressHandler(GameObject* hit);
    // True when the pointer was over a raycast target in this frame's routing.
    bool IsPointerOverInterface() const { return _hover.Get() != nullptr; }
    GameObject* PressedObject() const { return _press.Get(); }
    bool IsDragging() const { return _dragging; }

    GameObject* Selected() const { return _selected.Get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelected(GameObject* object);

    // Calls fn on every enabled component of T on the nearest object from `from` up that has
    // one; returns that object, or null.
    template <class T>
    static GameObject* ExecuteHierarchy(GameObject* from, const std::function<void(T&)>& fn);
    template <class T>
    static GameObject* FindHandler(GameObject* from);
    template <class T>
    static void Execute(GameObject* target, const std::function<void(T&)>& fn);

private:
    void _Press(Vec2 position, GameObject* hit);
    void _Move(Vec2 position, GameObject* hit);
    void _Release(Vec2 position, GameObject* hit);
    void _Cancel();
    void _Scroll(Vec2 wheel, GameObject* hit);

    ObjectHandle _hover;
    ObjectHandle _press;  // takes pointer up and the click
    ObjectHandle _drag;   // takes the drag events
    ObjectHandle _selected;
    bool _pressActive = false;
    bool _dragging = false;
    Vec2 _last;
    PointerEvent _event;
};

template <class T>
GameObject* EventSystem::FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return o;
        }
    }
    return nullptr;
}

template <class T>
void EventSystem::Execute(GameObject* target, const std::function<void(T&)>& fn) {
    if (!target) return;
    // Handlers may add components; call the ones present now.
    std::vector<T*> handlers;
    for (const auto& c : target->components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) handlers.push_back(h);
    }
    for (T* h : handlers) fn(*h);
}

template <class T>
GameObject* EventSystem::ExecuteHierarchy(GameObject* from, const std::function<void(T&)>& fn) {
    GameObject* target = FindHandler<T>(from);
    Execute<T>(target, fn);
    return target;
}

}  // namespace engine
