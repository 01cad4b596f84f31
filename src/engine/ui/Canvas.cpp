// Canvas placement in front of the main camera.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Where a canvas sits without a camera: one world unit per interface unit.
constexpr float NO_CAMERA_Z = -10.0f;
// Canvases sit between the camera and everything it shows; higher sort orders nearer.
constexpr float CANVAS_DEPTH = 0.1f;
constexpr float SORT_DEPTH_STEP = 0.0001f;
// At the limit the sort offset is 999 × 0.0001 = 0.0999, just under CANVAS_DEPTH, so the highest
// canvas still stays off the camera's own z. Orders past the limit share a depth.
constexpr int SORT_DEPTH_LIMIT = 999;
}  // namespace

// A 540 by 960 screen gives 1920. The width is raised to at least 1 to avoid dividing by zero.
float Canvas::ReferenceHeight(const Screen& screen) {
    const int w = std::max(1, screen.width);
    return REFERENCE_WIDTH * static_cast<float>(screen.height) / static_cast<float>(w);
}

float Canvas::PixelsPerUnit(const Screen& screen) { return static_cast<float>(screen.width) / REFERENCE_WIDTH; }

// Takes over the object's RectTransform or adds one, then clears _laidOut so the first Layout
// can't return early.
void Canvas::OnCreate() {
    _rect = gameObject().GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
    _rect->_drivenByCanvas = true;
    _laidOut = false;
    Layout();
}

void Canvas::Update() { Layout(); }

RectTransform& Canvas::rectTransform() const { return *_rect; }

// Without a camera, half the reference height is used as the view's half height, which makes the
// scale in Layout come out as 1.
Canvas::View Canvas::_CurrentView() const {
    View view;
    view.width = std::max(1, scene().screen().width);
    view.height = std::max(1, scene().screen().height);
    const Camera* camera = scene().mainCamera();
    if (camera) {
        const Vec3 at = camera->gameObject().WorldPosition();
        view.centre = at.xy();
        view.halfHeight = camera->orthographicSize;
        view.cameraZ = at.z;
    } else {
        view.halfHeight = ReferenceHeight(scene().screen()) * 0.5f;
        view.cameraZ = NO_CAMERA_Z;
    }
    return view;
}

// Returns early when neither the view nor the sort order has changed, so it is cheap to call
// several times a frame.
void Canvas::Layout() {
    if (!_rect) return;
    const View view = _CurrentView();
    if (_laidOut && view == _view && _laidOutSortOrder == sortOrder) return;
    _view = view;
    _laidOut = true;
    _laidOutSortOrder = sortOrder;

    GameObject& object = gameObject();
    const float refHeight = REFERENCE_WIDTH * static_cast<float>(view.height) / static_cast<float>(view.width);
    // World units per interface unit: a half height of 5 on a 1080 by 1920 screen gives 10 / 1920,
    // about 0.0052.
    const float k = 2.0f * view.halfHeight / refHeight;
    const int order = std::clamp(sortOrder, -SORT_DEPTH_LIMIT, SORT_DEPTH_LIMIT);
    const float z = view.cameraZ + CANVAS_DEPTH - static_cast<float>(order) * SORT_DEPTH_STEP;
    Vec3 parentScale{1.0f, 1.0f, 1.0f};
    if (const GameObject* parent = object.parent()) parentScale = parent->WorldScale();
    object.transform().localRotationZ = 0.0f;
    // Divides out the parent's scale so the canvas ends up at k in the world; a parent scale of 0
    // can't be divided out, so k is used as it is.
    object.transform().localScale = {parentScale.x != 0 ? k / parentScale.x : k,
                                     parentScale.y != 0 ? k / parentScale.y : k, 1.0f};
    object.SetWorldPosition({view.centre.x, view.centre.y, z});
    // The size must be set before LayoutTree, which lays out the tree from this rectangle.
    _rect->_sizeDelta = {REFERENCE_WIDTH, refHeight};
    _rect->LayoutTree();
}

float Canvas::ScreenPixelsPerWorldUnit() const {
    const View view = _laidOut ? _view : _CurrentView();
    return static_cast<float>(view.height) / (2.0f * view.halfHeight);
}

// Uses the view of the last layout, so points match where the canvas was placed. At 192 pixels per
// unit on a 1080 by 1920 screen, a point 1 right of and 2 above the centre maps to (732, 576).
Vec2 Canvas::WorldToScreen(Vec2 world) const {
    const View view = _laidOut ? _view : _CurrentView();
    const float ppu = static_cast<float>(view.height) / (2.0f * view.halfHeight);
    return {static_cast<float>(view.width) * 0.5f + (world.x - view.centre.x) * ppu,
            static_cast<float>(view.height) * 0.5f - (world.y - view.centre.y) * ppu};
}

// The inverse of WorldToScreen with the same stored view: (732, 576) leads back to 1 right and 2
// up.
Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    const View view = _laidOut ? _view : _CurrentView();
    const float ppu = static_cast<float>(view.height) / (2.0f * view.halfHeight);
    return {view.centre.x + (screen.x - static_cast<float>(view.width) * 0.5f) / ppu,
            view.centre.y - (screen.y - static_cast<float>(view.height) * 0.5f) / ppu};
}

// The search starts at the object itself, so a canvas's own object returns that canvas; whether it
// is enabled isn't checked.
Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace engine
