// The keyboard's and gamepad's focus ring.
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/InputState.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Tappable.h"
#include "engine/ui/UiEvents.h"

namespace engine {

namespace {

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
    // Starts at the parent, so an object does not count as being under itself.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// The nearest scroll view above the object that scrolls only up and down, or null.
ScrollRect* VerticalScrollAbove(const GameObject& object) {
    for (GameObject* o = object.parent(); o; o = o->parent()) {
        auto* scroll = o->GetComponent<ScrollRect>();
        // The first active scroll view on the way up decides. If it also scrolls sideways the
        // answer is null, even when a purely vertical one lies further up.
        if (scroll && scroll->IsActiveAndEnabled()) return scroll->vertical && !scroll->horizontal ? scroll : nullptr;
    }
    return nullptr;
}

// By screen centre: top to bottom, then left to right (whole pixels, so a row is one line).
std::vector<GameObject*> ReadingOrder(const std::vector<GameObject*>& objects) {
    struct Entry {
        GameObject* object;
        long x;
        long y;
    };
    std::vector<Entry> entries;
    entries.reserve(objects.size());
    for (GameObject* object : objects) {
        const Vec2 at = ScreenCentre(*object);
        // Rounding keeps tiny layout differences from splitting a row: centres at y 99.8 and 100.2
        // both become 100 and are then ordered by x. Comparing with a tolerance inside the sort
        // instead would not give a consistent order.
        entries.push_back({object, std::lround(at.x), std::lround(at.y)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<GameObject*> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.push_back(e.object);
    return order;
}

// The nearest object that way (within 45 degrees, the distance across counting twice), or null.
GameObject* Nearest(const std::vector<GameObject*>& objects, const GameObject& from, Vec2 direction) {
    const Vec2 start = ScreenCentre(from);
    GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (GameObject* object : objects) {
        if (object == &from) continue;
        const Vec2 d = ScreenCentre(*object) - start;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // The direction is a unit vector along one axis, so these are the distances along it and
        // across it in pixels. Objects behind, or less than a pixel ahead, are dropped, as is
        // anything beyond 45 degrees.
        if (along < 1.0f || across > along) continue;
        // Going right, an offset of (100, 30) scores 100 + 2 * 30 = 160 and loses to (150, 0) with
        // 150. On equal scores the earlier object in the list stays.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = object;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

void FocusNavigator::OnCreate() {
    TakesLateUpdate();
    if (!scene()._focusNavigator) scene()._focusNavigator = this;
    GameObject& canvas = scene().CreateObject("FocusRing", &gameObject());
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortOrder = RING_SORT_ORDER;
    GameObject& ring = scene().CreateObject("Ring", &canvas);
    _ringRect = &ring.AddComponent<RectTransform>();
    // Anchors and pivot at the lower left corner make the anchored position the ring's own lower
    // left corner, which _PlaceRing counts on.
    _ringRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    _ringRect->SetPivot({0.0f, 0.0f});
    _ring = &ring.AddComponent<Image>();
    _ring->type = Image::Type::SLICED;
    // The ring's canvas sorts above the others, so as a raycast target the ring would itself be
    // hit in place of the button it frames.
    _ring->raycastTarget = false;
    _ring->SetEnabled(false);
}

void FocusNavigator::OnDestroy() {
    if (scene()._focusNavigator == this) scene()._focusNavigator = nullptr;
}

GameObject* FocusNavigator::Focused() const {
    // _focus may still hold an object that can no longer be tapped. This answers null for it,
    // while _Settle reads the handle itself to put that object on the trail.
    GameObject* focus = _shown ? _focus.Get() : nullptr;
    return focus && CanTapNow(*focus) ? focus : nullptr;
}

void FocusNavigator::Update() {
    _pressed = false;
    const InputState& in = scene().input();
    // A pointer press also drops the trail and any pending return, so the next key starts afresh
    // from the first or last button.
    if (in.pointerPressed) {
        _shown = false;
        _resume = false;
        _focus = ObjectHandle();
        _trail.clear();
    }
    // Settling first gives the keys a tappable starting point. The focus is read again after
    // navigating, so Return in the same frame as a move presses the button just reached.
    _Settle();
    _Navigate(Focused());
    GameObject* current = Focused();
    if (current && in.KeyDown(Key::RETURN)) {
        _pressed = true;
        // A tap would set a slider to its middle; only the arrows move it.
        if (!current->GetComponent<Slider>()) Press(*current);
    }
}

void FocusNavigator::LateUpdate() {
    // What this frame took away (a window opened by Return) is made good before it is drawn.
    if (_shown && !Focused()) _Settle();
    _PlaceRing(Focused());
}

void FocusNavigator::_Settle() {
    const bool taken = _ArrowsTaken();
    if (!_shown) {
        // A hidden ring comes back by itself only if it was hidden because the game took the
        // arrows, and not before the game gives them back.
        if (!_resume || taken) return;
        _shown = true;
        _resume = false;
    }
    GameObject* current = Focused();
    // A ring placed by a key or the trail stays while its button can be tapped. One that follows
    // the first button goes on, so that a trail place or a new first button can take over.
    if (current && _isPlaced) return;
    if (!current) {
        _Remember(_focus.Get());
        if (taken) {
            _shown = false;
            _resume = true;
            return;
        }
    }
    // Tried before the first button, also while the ring merely follows it, so a remembered place
    // wins as soon as it can be tapped again.
    if (GameObject* back = _Recall()) {
        _focus = ObjectHandle(back);
        _isPlaced = true;
        return;
    }
    // Following the first, so a window that slides in ends with the ring on its first button,
    // not on the one that showed first.
    _focus = ObjectHandle(Step(Candidates(scene()), nullptr, 1));
    // With no candidates _focus is now empty, but _shown stays set, so the search is repeated on
    // later frames until a button turns up.
    _isPlaced = false;
}

void FocusNavigator::_Remember(GameObject* left) {
    if (!left) return;
    // Dead handles and an older entry for the same object go first, so each place stands in the
    // trail once, at its newest position.
    std::erase_if(_trail, [left](const ObjectHandle& h) { return !h.Get() || h.Get() == left; });
    _trail.emplace_back(left);
    if (_trail.size() > TRAIL_LENGTH) _trail.erase(_trail.begin());
}

GameObject* FocusNavigator::_Recall() {
    for (size_t i = _trail.size(); i-- > 0;) {
        GameObject* place = _trail[i].Get();
        if (!place || !CanTapNow(*place)) continue;
        // Drops the place returned and all newer ones, which cannot be tapped now. With A, B, C in
        // the trail and C covered, B is returned and only A remains.
        _trail.resize(i);
        return place;
    }
    return nullptr;
}

void FocusNavigator::_Navigate(GameObject* current) {
    const InputState& in = scene().input();
    const bool arrows = !_ArrowsTaken();
    int step = 0;
    // Tab keys take precedence over arrows, and when several arrows go down in one frame the last
    // one tested wins. Up is negative because screen y grows downwards.
    if (in.KeyDown(Key::TAB)) step = 1;
    if (in.KeyDown(Key::TAB_BACK)) step = -1;
    Vec2 direction{};
    if (arrows && step == 0) {
        if (in.KeyDown(Key::LEFT)) direction = {-1.0f, 0.0f};
        if (in.KeyDown(Key::RIGHT)) direction = {1.0f, 0.0f};
        if (in.KeyDown(Key::UP)) direction = {0.0f, -1.0f};
        if (in.KeyDown(Key::DOWN)) direction = {0.0f, 1.0f};
    }
    if (step == 0 && direction == Vec2{}) return;
    // Any navigation key shows the ring and pins it, even if the key then only moves a slider, so
    // _Settle stops following the first button.
    _shown = true;
    _resume = false;
    _isPlaced = true;
    // When MoveByKey returns false, the key goes on to move the ring.
    if (Slider* slider = current ? current->GetComponent<Slider>() : nullptr; slider && slider->MoveByKey(direction))
        return;
    const std::vector<GameObject*> order = Candidates(scene());
    GameObject* next = nullptr;
    if (step != 0) {
        next = Step(order, current, step);
    } else if (!current) {
        // With nothing focused an arrow has no place to start from, so whichever arrow it is, the
        // ring appears on the first button.
        next = Step(order, nullptr, 1);
    } else {
        // Inside a scrolling list the arrows walk the list first, shown rows and scrolled-away ones.
        std::vector<GameObject*> list = ScrolledAway(*current);
        if (const ScrollRect* scroll = VerticalScrollAbove(*current)) {
            // ScrolledAway leaves out what can be tapped now, so adding the tappable rows of the
            // same view completes the list without duplicates.
            for (GameObject* object : order) {
                if (VerticalScrollAbove(*object) == scroll) list.push_back(object);
            }
        }
        next = Nearest(list, *current, direction);
        if (next && !CanTapNow(*next)) ScrollIntoView(*next);
        // Nothing further that way in the list, or no list at all: the search widens to all
        // candidates.
        if (!next) next = Toward(order, current, direction);
    }
    _focus = ObjectHandle(next);
}

std::vector<GameObject*> FocusNavigator::Candidates(Scene& scene) {
    std::vector<GameObject*> tappable = TappableObjects(scene);
    tappable.erase(std::remove_if(tappable.begin(), tappable.end(), [](GameObject* o) { return !CanTapNow(*o); }),
                   tappable.end());
    return ReadingOrder(tappable);
}

std::vector<GameObject*> FocusNavigator::ScrolledAway(GameObject& from) {
    std::vector<GameObject*> out;
    const ScrollRect* scroll = VerticalScrollAbove(from);
    const RectTransform* view = scroll ? scroll->viewport() : nullptr;
    const EventSystem* events = from.scene().eventSystem();
    if (!view || !scroll->content() || !events) return out;
    const RectF shown = view->ScreenRect();
    // One probe at the middle of the viewport stands for the whole view. If it meets neither the
    // scroll view nor something inside it, nothing is offered, so the arrows do not scroll a list
    // behind a window.
    const GameObject* hit = events->Raycast({shown.x + shown.w * 0.5f, shown.y + shown.h * 0.5f});
    if (!hit || (hit != &scroll->gameObject() && !IsUnder(*hit, scroll->gameObject()))) return out;  // covered
    for (GameObject* object : TappableObjects(from.scene())) {
        // The second test leaves out rows of another scroll view nested in this content.
        if (!IsUnder(*object, scroll->content()->gameObject()) || VerticalScrollAbove(*object) != scroll) continue;
        if (!object->activeInHierarchy() || CanTapNow(*object)) continue;
        const Vec2 at = ScreenCentre(*object);
        // For a viewport spanning x 0 to 300 and y 100 to 500, a centre at (150, 560) counts as
        // scrolled away. One at (150, 450) is inside, so something else keeps it from being
        // tapped, and (400, 560) lies off to the side.
        const bool level = at.x >= shown.x && at.x <= shown.x + shown.w;
        const bool inside = at.y >= shown.y && at.y <= shown.y + shown.h;
        if (level && !inside) out.push_back(object);
    }
    return out;
}

void FocusNavigator::ScrollIntoView(GameObject& object) {
    ScrollRect* scroll = VerticalScrollAbove(object);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!scroll || !scroll->viewport() || !scroll->content() || !rect) return;
    const RectF shown = scroll->viewport()->ScreenRect();
    const RectF r = rect->ScreenRect();
    // Screen pixels the content must move up (negative: down), y down on the screen.
    float up = 0.0f;
    if (r.y + r.h > shown.y + shown.h) up = r.y + r.h - (shown.y + shown.h);
    // Tested last, so the top edge wins when an object taller than the viewport sticks out at both
    // ends. An object already fully shown leaves the shift at 0.
    if (r.y < shown.y) up = r.y - shown.y;
    RectTransform& content = *scroll->content();
    const Vec2 at = content.anchoredPosition();
    scroll->StopMovement();
    // Anchored y grows upwards and is in interface units. With the viewport ending at 500 and the
    // object at 560, the shift is 60 pixels, which at 2 pixels per unit raises the content by 30.
    content.SetAnchoredPosition({at.x, at.y + up / Canvas::PixelsPerUnit(object.scene().screen())});
}

GameObject* FocusNavigator::Step(const std::vector<GameObject*>& order, GameObject* from, int step) {
    if (order.empty()) return nullptr;
    const auto it = std::find(order.begin(), order.end(), from);
    // A null or unlisted start enters the ring of objects at the end that the step comes from.
    if (it == order.end()) return step > 0 ? order.front() : order.back();
    const long n = static_cast<long>(order.size());
    // Adding n keeps the remainder from going negative: with 5 objects, one step back from index 0
    // gives (0 - 1 + 5) % 5 = 4, the last.
    const long index = ((it - order.begin()) + step % n + n) % n;
    return order[static_cast<size_t>(index)];
}

GameObject* FocusNavigator::Toward(const std::vector<GameObject*>& order, GameObject* from, Vec2 direction) {
    // Unlike Step, this needs a non-null start, because its centre is measured.
    if (GameObject* nearest = Nearest(order, *from, direction)) return nearest;
    return Step(order, from, direction.x + direction.y > 0.0f ? 1 : -1);
}

// Follows the order of a real press and release with an event of its own and leaves the event
// system's press state alone, so PressedObject() does not report it.
void FocusNavigator::Press(GameObject& target) {
    PointerEvent event;
    event.position = ScreenCentre(target);
    event.pressPosition = event.position;
    event.hit = &target;
    if (EventSystem* events = target.scene().eventSystem())
        events->SetSelected(EventSystem::FindHandler<ISelectHandler>(&target));
    GameObject* press = EventSystem::PressHandler(&target);
    // Each call may close or rebuild what it was on: a destroyed press handler hears no more.
    const ObjectHandle handle(press);
    EventSystem::Execute<IPointerDownHandler>(press, [&event](IPointerDownHandler& h) { h.OnPointerDown(event); });
    EventSystem::Execute<IPointerUpHandler>(handle.Get(), [&event](IPointerUpHandler& h) { h.OnPointerUp(event); });
    if (handle.Get() && EventSystem::FindHandler<IPointerClickHandler>(&target) == handle.Get()) {
        EventSystem::Execute<IPointerClickHandler>(handle.Get(),
                                                   [&event](IPointerClickHandler& h) { h.OnPointerClick(event); });
    }
}

void FocusNavigator::_PlaceRing(GameObject* focused) {
    const RectTransform* target = focused ? focused->GetComponent<RectTransform>() : nullptr;
    // Without a target rectangle or a known sprite the ring is switched off, while the focus
    // itself stays as it is.
    const bool drawn = target && scene().sprites().Find(ringSprite) != nullptr;
    _ring->sprite = ringSprite;
    _ring->SetEnabled(drawn);
    if (!drawn) return;
    const Screen& screen = scene().screen();
    const float ppu = Canvas::PixelsPerUnit(screen);
    const RectF r = target->ScreenRect();
    // Screen rectangles run down from the top, anchored positions up from the bottom, hence the
    // flip. On a 1000 pixel high screen at 2 pixels per unit, a rectangle at (200, 100) of 300 by
    // 80 puts the corner at (100 - 16, 410 - 16) = (84, 394) and the size below at 182 by 72.
    _ringRect->SetAnchoredPosition(
        {r.x / ppu - RING_MARGIN, (static_cast<float>(screen.height) - r.y - r.h) / ppu - RING_MARGIN});
    _ringRect->SetSizeDelta({r.w / ppu + 2.0f * RING_MARGIN, r.h / ppu + 2.0f * RING_MARGIN});
}

}  // namespace engine
