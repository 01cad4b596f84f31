// Layout of an interface object: a rectangle placed by anchors in its parent's rectangle.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/IGraphicsDevice.h"

namespace engine {

class GameObject;

// A rectangle in an object's local space: x, y of the bottom-left corner, width, height.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    friend bool operator==(Rect, Rect) = default;
};

// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right);
// the object's pivot sits at anchoredPosition from the point between the anchors that the pivot
// names; sizeDelta is what the rectangle adds to the distance between the anchors. Units are
// interface units (the canvas is 1080 wide). An object whose parent has no rect transform takes
// a parent rectangle of size 0 at the parent's origin.
//
// Every setter writes the object's local position (x, y; z is kept) at once and lays out the
// children, so world positions, colliders and hit tests are current without waiting a frame.
// Moving the object's transform directly (a tween of its local position, SetWorldPosition) is
// read back into anchoredPosition on the next access. When the object changes parent, the
// rect fields win: it is laid out anew in the new parent.
class RectTransform : public Component {
public:
    void OnCreate() override;

    const Vec2& anchorMin() const { return _anchorMin; }
    const Vec2& anchorMax() const { return _anchorMax; }
    const Vec2& pivot() const { return _pivot; }
    Vec2 anchoredPosition() const;
    const Vec2& sizeDelta() const { return _sizeDelta; }
    // offsetMin: the bottom-left corner from the lower anchor; offsetMax: the top-right corner
    // from the upper anchor.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;

    RectTransform& SetAnchorMin(Vec2 v);
    RectTransform& SetAnchorMax(Vec2 v);
    RectTransform& SetAnchors(Vec2 min, Vec2 max);
    RectTransform& SetPivot(Vec2 v);
    RectTransform& SetAnchoredPosition(Vec2 v);
    RectTransform& SetAnchoredPositionX(float x);
    RectTransform& SetAnchoredPositionY(float y);
    RectTransform& SetSizeDelta(Vec2 v);
    RectTransform& SetOffsetMin(Vec2 v);
    RectTransform& SetOffsetMax(Vec2 v);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    RectTransform& SetSize(Vec2 size);
    RectTransform& SetWidth(float width);
    RectTransform& SetHeight(float height);
    // Anchors and pivot at one point of the parent (0.5, 0.5: the centre), position and size.
    RectTransform& Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchors at the parent's corners: the rectangle follows the parent, inset by the offsets.
    RectTransform& Stretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});

    // The rectangle in this object's local space (the pivot is the origin).
    Rect rect() const;
    Vec2 Size() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> WorldCorners() const;
    // Axis-aligned bounds of the corners in screen pixels (y down), by the canvas this lies in.
    RectF ScreenRect() const;
    // A screen point (pixels, y down) in this object's local space; false when the object is not
    // under a canvas.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Re-applies the layout of this object and everything under it.
    void LayoutTree();

private:
    friend class Canvas;
    void _Sync() const;
    void _Push() const;
    void _PushChildren() const;
    static void _PushUnder(const GameObject& object);
    Vec2 _ParentSize() const;
    Vec2 _AnchorReference() const;  // in the parent's local space

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    mutable Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100.0f, 100.0f};
    mutable Vec2 _size{100.0f, 100.0f};
    mutable Vec2 _appliedLocal;
    mutable const GameObject* _appliedParent = nullptr;
    mutable bool _applied = false;
    bool _drivenByCanvas = false;  // a root canvas places its own object
};

}  // namespace engine
