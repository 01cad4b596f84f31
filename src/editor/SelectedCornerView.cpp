// Breathing corners.
#include "editor/SelectedCornerView.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"

namespace {

// Swings four corners along their diagonals around the local positions read in Start. Update works
// from those rest positions and the clock, not from the previous frame, so no drift builds up.
// Bind must come before Start.
void Place(engine::GameObject* object, float x, float y) {
    engine::Vec3& p = object->transform().localPosition;
    p = {x, y, p.z};
}

}  // namespace

void SelectedCornerView::Bind(const Refs& refs) {
    engine::RequireRefs("SelectedCornerView", {{"rt", refs.rt}, {"lt", refs.lt}, {"rb", refs.rb}, {"lb", refs.lb}});
    _refs = refs;
}

void SelectedCornerView::Start() {
    _rtPos = _refs.rt->transform().localPosition;
    _ltPos = _refs.lt->transform().localPosition;
    _rbPos = _refs.rb->transform().localPosition;
    _lbPos = _refs.lb->transform().localPosition;
    // The swing is a share of the right-top corner's distance from the origin: at (30, 40) that is
    // 50 * 0.03 = 1.5 per axis.
    _moveDis = std::sqrt(_rtPos.x * _rtPos.x + _rtPos.y * _rtPos.y) * _MOVE_RANGE;
}

void SelectedCornerView::Update() {
    const float s = std::sin(static_cast<float>(scene().time().time) * _LOOP_SPEED);
    const float d = _moveDis * s;
    Place(_refs.rt, _rtPos.x + d, _rtPos.y + d);
    Place(_refs.lt, _ltPos.x - d, _ltPos.y + d);
    Place(_refs.rb, _rbPos.x + d, _rbPos.y - d);
    Place(_refs.lb, _lbPos.x - d, _lbPos.y - d);
}
