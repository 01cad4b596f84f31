// Breathing corners.
#include "editor/SelectedCornerView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {

engine::Vec3 PosOf(const engine::GameObject* object) {
    return object ? object->transform().localPosition : engine::Vec3{};
}

void Place(engine::GameObject* object, float x, float y) {
    if (!object) return;
    engine::Vec3& p = object->transform().localPosition;
    p = {x, y, p.z};
}

}  // namespace

// Keeps the rest positions that Update offsets from, so the movement never accumulates. The
// amplitude comes from the right-top corner alone: at (100, 100) it is about 141.4 * 0.03 = 4.2.
void SelectedCornerView::Start() {
    _rtPos = PosOf(_rt);
    _ltPos = PosOf(_lt);
    _rbPos = PosOf(_rb);
    _lbPos = PosOf(_lb);
    _moveDis = std::sqrt(_rtPos.x * _rtPos.x + _rtPos.y * _rtPos.y) * _MOVE_RANGE;
}

// One shared offset with mirrored signs moves the corners together, outwards while the sine is
// positive.
void SelectedCornerView::Update() {
    const float s = std::sin(static_cast<float>(scene().time().time) * _LOOP_SPEED);
    const float d = _moveDis * s;
    Place(_rt, _rtPos.x + d, _rtPos.y + d);
    Place(_lt, _ltPos.x - d, _ltPos.y + d);
    Place(_rb, _rbPos.x + d, _rbPos.y - d);
    Place(_lb, _lbPos.x - d, _lbPos.y - d);
}
