// Pointer routing for the interface.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Front-most first: later siblings, then children before their parent.
GameObject* HitInTree(GameObject& object, Vec2 screen) {
    // An inactive or destroyed object takes its whole subtree out of the hit test, since its
    // children are reached only from here.
    if (!object.activeSelf() || object.IsDestroyed()) return nullptr;
    bool childrenVisible = true;
    // The mask limits the children only: the object's own graphics are still tested below, even
    // when the point lies outside the mask. A mask without a RectTransform cuts nothing off.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        const auto* rt = object.GetComponent<RectTransform>();
        childrenVisible = !rt || rt->ContainsScreenPoint(screen);
    }
    if (childrenVisible) {
        const auto& children = object.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (GameObject* hit = HitInTree(**it, screen)) return hit;
        }
    }
    const auto& components = object.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        const auto* g = dynamic_cast<const Graphic*>(it->get());
        if (!g || !g->raycastTarget || !g->enabled()) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(screen)) return &object;
    }
    return nullptr;
}

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    // The walk stops at an enabled canvas, so a canvas nested in it is tested as part of the outer
    // tree and its own sortOrder plays no part here. A disabled canvas is not collected, but the
    // search goes on into its children.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.children()) CollectCanvases(*child, out);
}

}  // namespace

void EventSystem::OnCreate() {
    if (!scene()._eventSystem) scene()._eventSystem = this;
}

void EventSystem::OnDestroy() {
    // Only the holder of the slot clears it, so destroying a second event system leaves the first
    // one in place.
    if (scene()._eventSystem == this) scene()._eventSystem = nullptr;
}

void EventSystem::OnDisable() { _Cancel(); }

GameObject* EventSystem::Raycast(Vec2 screen) const {
    std::vector<Canvas*> canvases;
    CollectCanvases(scene().Root(), canvases);
    // Highest sort order first; among equals the later in the tree is in front.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
    std::vector<Canvas*> ordered;
    // Each run of equal sort orders is turned round, because the stable sort leaves it in tree
    // order. With A(0), B(5), C(0) in the tree, the sort gives B, A, C and this loop gives B, C,
    // A.
    for (size_t i = 0; i < canvases.size();) {
        size_t j = i;
        while (j < canvases.size() && canvases[j]->sortOrder == canvases[i]->sortOrder) ++j;
        for (size_t k = j; k > i; --k) ordered.push_back(canvases[k - 1]);
        i = j;
    }
    for (Canvas* canvas : ordered) {
        // Layout comes before the hit test because the test reads the rectangles. Canvases behind
        // the first hit are not laid out by this call.
        canvas->Layout();
        if (GameObject* hit = HitInTree(canvas->gameObject(), screen)) return hit;
    }
    return nullptr;
}

GameObject* EventSystem::PressHandler(GameObject* hit) {
    // A pointer down handler anywhere up the chain wins over a nearer object that only takes
    // clicks.
    if (GameObject* down = FindHandler<IPointerDownHandler>(hit)) return down;
    return FindHandler<IPointerClickHandler>(hit);
}

void EventSystem::SetSelected(GameObject* object) {
    if (object == _selected.Get()) return;
    GameObject* old = _selected.Get();
    // Stored before the callbacks run, so a handler that asks for Selected() already gets the new
    // object.
    _selected = ObjectHandle(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    const InputState& in = scene().input();
    const Vec2 position = in.pointer;
    GameObject* hit = Raycast(position);
    _hover = ObjectHandle(hit);
    // Press, move and release are checked in this order so that a tap that begins and ends within
    // one frame still gives both pointer down and pointer up.
    if (in.pointerPressed) _Press(position, hit);
    if (_pressActive && (in.pointerHeld || in.pointerReleased)) _Move(position, hit);
    if (_pressActive && in.pointerReleased) _Release(position, hit);
    if (_pressActive && !in.pointerHeld && !in.pointerReleased) _Cancel();  // the release was lost
    if (in.wheel.x != 0.0f || in.wheel.y != 0.0f) _Scroll(in.wheel, hit);
}

void EventSystem::_Press(Vec2 position, GameObject* hit) {
    if (_pressActive) _Cancel();
    _event = PointerEvent{};
    _event.position = position;
    _event.pressPosition = position;
    _event.hit = hit;
    _last = position;
    _pressActive = true;
    _dragging = false;

    SetSelected(FindHandler<ISelectHandler>(hit));
    GameObject* press = PressHandler(hit);
    Execute<IPointerDownHandler>(press, [this](IPointerDownHandler& h) { h.OnPointerDown(_event); });
    _press = ObjectHandle(press);
    GameObject* drag = FindHandler<IDragHandler>(hit);
    _drag = ObjectHandle(drag);
    Execute<IInitializePotentialDragHandler>(
        drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_event); });
}

void EventSystem::_Move(Vec2 position, GameObject* hit) {
    _event.delta = position - _last;
    _event.position = position;
    _event.hit = hit;
    _last = position;
    // A still pointer sends no drag event, though the position and hit above are refreshed. This
    // also ends the call made in the frame of the press, where _last equals the position.
    if (_event.delta.x == 0.0f && _event.delta.y == 0.0f) return;
    GameObject* drag = _drag.Get();
    if (!drag) return;
    if (!_dragging) {
        const Vec2 d = position - _event.pressPosition;
        const float threshold = dragThreshold * Canvas::PixelsPerUnit(scene().screen());
        // Squared lengths in pixels are compared, measured from the press and not from the last
        // frame. With a threshold of 10 units at 2 pixels per unit, an offset of (12, 15) gives
        // 369 < 400 and waits, while (12, 16) gives 400 and starts the drag.
        if (_event.useDragThreshold && d.x * d.x + d.y * d.y < threshold * threshold) return;
        _dragging = true;
        _event.dragging = true;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(_event); });
        if (GameObject* press = _press.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_event); });
            // Emptied so that _Release does not send this object a second pointer up.
            _press = ObjectHandle();
        }
        // Set for every drag, so no click follows even when one object takes both the press and
        // the drag.
        _event.eligibleForClick = false;
    }
    Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(_event); });
}

void EventSystem::_Release(Vec2 position, GameObject* hit) {
    _event.position = position;
    _event.hit = hit;
    GameObject* press = _press.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(_event); });
    if (press && _event.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press) {
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(_event); });
    }
    if (_dragging) {
        Execute<IEndDragHandler>(_drag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(_event); });
    }
    // Cleared only after the handlers have run, so during the release they can still read
    // IsDragging().
    _pressActive = false;
    _dragging = false;
    _press = ObjectHandle();
    _drag = ObjectHandle();
}

// Ends a press without a click (the event system was disabled or the release never came).
void EventSystem::_Cancel() {
    if (!_pressActive) return;
    _event.eligibleForClick = false;
    // The null hit and the cleared click flag both rule out a click, while pointer up and end of
    // drag still reach their handlers, at the last known position.
    _Release(_last, nullptr);
}

void EventSystem::_Scroll(Vec2 wheel, GameObject* hit) {
    // A separate event, so that turning the wheel during a press leaves the position, delta and
    // click flag of that press alone.
    PointerEvent e;
    e.position = scene().input().pointer;
    e.scrollDelta = wheel;
    e.hit = hit;
    ExecuteHierarchy<IScrollHandler>(hit, [&e](IScrollHandler& h) { h.OnScroll(e); });
}

}  // namespace engine
