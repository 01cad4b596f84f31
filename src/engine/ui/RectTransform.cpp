// Anchor layout of interface objects.
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Turns anchors, pivot, anchored position and size delta into an object's local position and
// cached size, and turns direct moves of the transform back into an anchored position. Setters
// settle pending outside changes with _Sync, change the fields, then write the result with _Push
// and, where the size or pivot may change, lay out the interface objects below. Reading the
// position or size goes through _Sync too, so the cached state is mutable. _appliedLocal and
// _appliedParent hold what the last push wrote; a difference from them signals an outside change.
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

const RectTransform* RectOf(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// Starting unapplied makes the first sync write the fields out instead of reading the current
// local position as a move.
void RectTransform::OnCreate() {
    _applied = false;
    LayoutTree();
}

Vec2 RectTransform::_ParentSize() const {
    const RectTransform* parent = RectOf(gameObject().parent());
    return parent ? parent->Size() : Vec2{};
}

// Blends between the two anchor points by this object's pivot. With a 200 wide parent pivoted at
// 0.5, anchors 0 and 0.5 lie at x -100 and 0, so a pivot of 0.25 gives -75.
Vec2 RectTransform::_AnchorReference() const {
    const RectTransform* parent = RectOf(gameObject().parent());
    if (!parent) return {};
    const Rect r = parent->rect();
    const Vec2 size{r.width, r.height};
    const Vec2 lower = Vec2{r.x, r.y} + Mul(_anchorMin, size);
    const Vec2 upper = Vec2{r.x, r.y} + Mul(_anchorMax, size);
    return {lower.x + (upper.x - lower.x) * _pivot.x, lower.y + (upper.y - lower.y) * _pivot.y};
}

// Reads back a direct move of the transform, or lays the object out anew after a change of parent.
void RectTransform::_Sync() const {
    const GameObject& object = gameObject();
    // Parents first: one moved to a new parent lays out its children (this one among them).
    if (const RectTransform* parent = RectOf(object.parent())) parent->_Sync();
    if (!_applied || object.parent() != _appliedParent) {
        // A new parent can change this object's size, and with it the children's.
        _Push();
        // Must follow _Push, which sets _applied and _appliedParent: each child's _Sync climbs
        // back to this object and has to find it settled, or the recursion would not end.
        _PushChildren();
        return;
    }
    if (_drivenByCanvas) return;
    const Vec3& local = object.transform().localPosition;
    if (local.x == _appliedLocal.x && local.y == _appliedLocal.y) return;
    // Inverse of the sum in _Push, so the next push reproduces the moved position. The size does
    // not depend on it and stays cached.
    _anchoredPosition = Vec2{local.x, local.y} - _AnchorReference();
    _appliedLocal = {local.x, local.y};
}

void RectTransform::_Push() const {
    GameObject& object = gameObject();
    if (_drivenByCanvas) {
        _size = _sizeDelta;
    } else {
        const Vec2 parent = _ParentSize();
        // Anchors 0.25 and 0.75 in a 400 wide parent span 200, and a sizeDelta of -20 leaves 180.
        // With equal anchors the span is 0 and sizeDelta is the whole size.
        _size = Mul(parent, _anchorMax - _anchorMin) + _sizeDelta;
        const Vec2 local = _AnchorReference() + _anchoredPosition;
        object.transform().localPosition.x = local.x;
        object.transform().localPosition.y = local.y;
        // Remembered so that _Sync does not take this write for a direct move.
        _appliedLocal = local;
    }
    _appliedParent = object.parent();
    _applied = true;
}

void RectTransform::_PushChildren() const { _PushUnder(gameObject()); }

// Plain objects in between pass the layout on to the interface objects below them.
void RectTransform::_PushUnder(const GameObject& object) {
    for (const auto& child : object.children()) {
        if (const auto* rt = child->GetComponent<RectTransform>()) {
            rt->_Sync();  // keeps a pending direct move of the child
            rt->_Push();
        }
        _PushUnder(*child);
    }
}

void RectTransform::LayoutTree() {
    // Has to precede _Push, which would overwrite a direct move not yet read back.
    _Sync();
    _Push();
    _PushChildren();
}

Vec2 RectTransform::anchoredPosition() const {
    _Sync();
    return _anchoredPosition;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(_sizeDelta, _pivot); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(_sizeDelta, Vec2{1.0f, 1.0f} - _pivot); }

RectTransform& RectTransform::SetAnchorMin(Vec2 v) { return SetAnchors(v, _anchorMax); }

RectTransform& RectTransform::SetAnchorMax(Vec2 v) { return SetAnchors(_anchorMin, v); }

RectTransform& RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Reads a pending move back under the old anchors; under the new ones the same local position
    // would give another anchored position.
    _Sync();
    _anchorMin = min;
    _anchorMax = max;
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::SetPivot(Vec2 v) {
    _Sync();
    _pivot = v;
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::SetAnchoredPosition(Vec2 v) {
    // The position read back is replaced at once, but a pending change of parent must still reach
    // the children; _Push alone would record the new parent and leave them as they were.
    _Sync();
    _anchoredPosition = v;
    _Push();  // children sit relative to the pivot, which moved with the object
    return *this;
}

RectTransform& RectTransform::SetAnchoredPositionX(float x) { return SetAnchoredPosition({x, anchoredPosition().y}); }

RectTransform& RectTransform::SetAnchoredPositionY(float y) { return SetAnchoredPosition({anchoredPosition().x, y}); }

RectTransform& RectTransform::SetSizeDelta(Vec2 v) {
    _Sync();
    _sizeDelta = v;
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    // Moves the lower corner and keeps the upper one. With sizeDelta 100, pivot 0.5 and position
    // 0, going from -50 to -30 gives sizeDelta 80 and position 10, so offsetMax stays 50.
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition = _anchoredPosition + Mul(offset, Vec2{1.0f, 1.0f} - _pivot);
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    _sizeDelta = _sizeDelta + offset;
    _anchoredPosition = _anchoredPosition + Mul(offset, _pivot);
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::SetSize(Vec2 size) {
    _Sync();
    // Takes off what the anchors already span: 300 wanted in a 400 wide parent with anchors 0 and
    // 1 gives a sizeDelta of -100.
    return SetSizeDelta(size - Mul(_ParentSize(), _anchorMax - _anchorMin));
}

RectTransform& RectTransform::SetWidth(float width) { return SetSize({width, Size().y}); }

RectTransform& RectTransform::SetHeight(float height) { return SetSize({Size().x, height}); }

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    _Sync();
    _anchorMin = anchor;
    _anchorMax = anchor;
    _pivot = anchor;
    _anchoredPosition = position;
    _sizeDelta = size;
    LayoutTree();
    return *this;
}

RectTransform& RectTransform::Stretch(Vec2 min, Vec2 max) {
    _Sync();
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _sizeDelta = max - min;
    // The pivot is kept, so the position depends on it: offsets 10 and -10 with pivot 0.5 give
    // sizeDelta -20 and position 0.
    _anchoredPosition = Vec2{min.x + _sizeDelta.x * _pivot.x, min.y + _sizeDelta.y * _pivot.y};
    LayoutTree();
    return *this;
}

Vec2 RectTransform::Size() const {
    _Sync();
    return _size;
}

Rect RectTransform::rect() const {
    const Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    // rect() syncs, so a pending change of parent reaches the transform before the corners are
    // converted.
    const Rect r = rect();
    const GameObject& object = gameObject();
    return {object.LocalToWorld({r.x, r.y, 0.0f}), object.LocalToWorld({r.x, r.yMax(), 0.0f}),
            object.LocalToWorld({r.xMax(), r.yMax(), 0.0f}), object.LocalToWorld({r.xMax(), r.y, 0.0f})};
}

RectF RectTransform::ScreenRect() const {
    const Canvas* canvas = Canvas::Of(gameObject());
    if (!canvas) return {};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const Vec3& corner : WorldCorners()) {
        const Vec2 s = canvas->WorldToScreen(corner.xy());
        // The first corner seeds the bounds; starting from zero would pull the screen origin into
        // them.
        if (first) {
            minX = maxX = s.x;
            minY = maxY = s.y;
            first = false;
            continue;
        }
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    const Canvas* canvas = Canvas::Of(gameObject());
    if (!canvas) return false;
    const Vec2 world = canvas->ScreenToWorld(screen);
    const Vec3 p = gameObject().WorldToLocal({world.x, world.y, gameObject().WorldPosition().z});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Edges count as inside, so a point on the border shared by two touching rectangles hits both.
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine
