// Editor chip: data, tap and drag.
#include "core/EditMapChipModel.h"

#include <algorithm>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/EditMapChipView.h"
#include "core/InputController.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "session/ControllerManager.h"
#include "session/Screens.h"

namespace {

// Holds one chip's copy of a cell and turns the pointer into either a tap, which selects the chip,
// or a drag, which moves it. Changes to the copy go straight to the view. Update handles press,
// hold and release, then moves a dragged chip under the pointer. A drag begun by ForceDrag has no
// press and ends through its own flag. OnMovedAction reports the end of a drag, and its receiver
// decides where the chip lands.
void Feedback(GameContext& ctx) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(SeList::ID_001);
    ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
}

void SelectChip(GameContext& ctx, engine::GameObject* chip) { ctx.screens.SelectMapChip(chip); }

}  // namespace

void EditMapChipModel::OnCreate() { _view = gameObject().GetComponent<EditMapChipView>(); }

void EditMapChipModel::SetupByMapData(const StageDataModel::MapData& mapData) {
    _mapData.Copy(mapData);
    _Redraw();
}

void EditMapChipModel::SetType(StageDataModel::MAP_TYPE type) {
    _mapData.type = type;
    _Redraw();
}

void EditMapChipModel::SetIsLock(bool isLock) {
    _mapData.isLock = isLock;
    _Redraw();
}

void EditMapChipModel::SetNumber(int number) {
    // Keeps the number within -100 to 100; 250 is stored as 100.
    _mapData.number = std::max(-100, std::min(number, 100));
    _Redraw();
}

void EditMapChipModel::_Redraw() {
    if (_view) _view->Setup(_mapData);
}

void EditMapChipModel::ForceDrag() {
    _isForceDrag = true;
    _StartDrag();
}

engine::Vec3 EditMapChipModel::_PointerWorld() const {
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec2 screen = scene().input().pointer;
    const engine::Vec2 world = camera ? camera->ScreenToWorld(screen) : screen;
    return {world.x, world.y, Z_ORDER_NORMAL};
}

bool EditMapChipModel::_IsUiObjectHit() const {
    const InputController* input = _ctx.controllers.Input();
    return input && input->IsUiObjectHit();
}

bool EditMapChipModel::_IsPointerOnChip() const {
    const engine::Vec3 p = _PointerWorld();
    const engine::Collider2D* hit = scene().Raycast2D({p.x, p.y});
    // Where chips overlap, only the one the raycast returns takes the press.
    return hit && &hit->gameObject() == &gameObject();
}

void EditMapChipModel::Update() {
    const engine::InputState& in = scene().input();
    if (in.pointerPressed && !_isDrag && _IsPointerOnChip()) {
        _isPressed = true;
        _OnPointerDown();
    } else if (_isPressed && in.pointerHeld) {
        _OnPointerHeld();
    }
    // A pointer that is no longer held counts as released, so a missed release cannot leave the
    // press open.
    if (_isPressed && (in.pointerReleased || !in.pointerHeld)) {
        _isPressed = false;
        _OnPointerUp();
    }
    if (!_isDrag) return;
    // The chip floats in front of the board under the pointer, in this frame's position.
    const engine::Vec3 p = _PointerWorld();
    // Set before a forced drag ends below, because the handler in _EndDrag reads this position to
    // choose a cell.
    gameObject().SetWorldPosition({p.x, p.y, Z_ORDER_DRAG});
    if (_isForceDrag && (in.pointerReleased || !in.pointerHeld)) {
        _isForceDrag = false;
        _EndDrag();
    }
}

void EditMapChipModel::_OnPointerDown() {
    if (_IsUiObjectHit()) {
        // Cancels the press, so its hold and release do nothing to a chip lying under the
        // interface.
        _isPressed = false;
        return;
    }
    _isDrag = false;
    _downPos = _PointerWorld();
    _mouseDownTime = scene().time().realtime;
}

void EditMapChipModel::_OnPointerHeld() {
    if (_isDrag || _IsUiObjectHit()) return;
    const engine::Vec3 p = _PointerWorld();
    const float dx = p.x - _downPos.x;
    const float dy = p.y - _downPos.y;
    // Distances are compared squared: a move of 0.15 by 0.15 gives 0.045, above 0.04, and starts a
    // drag. A still press becomes a drag after 0.3 seconds.
    if (dx * dx + dy * dy > _DRAG_RANGE * _DRAG_RANGE || scene().time().realtime - _mouseDownTime > _DRAG_TIME)
        _StartDrag();
}

void EditMapChipModel::_OnPointerUp() {
    // A drag ends wherever the pointer comes up, over the interface too, so no chip is left floating.
    if (_isDrag) {
        _EndDrag();
        return;
    }
    if (_IsUiObjectHit()) return;
    SelectChip(_ctx, &gameObject());
    Feedback(_ctx);
}

void EditMapChipModel::_StartDrag() {
    _isDrag = true;
    SelectChip(_ctx, nullptr);
    if (_view) _view->StartDrag();
    Feedback(_ctx);
}

void EditMapChipModel::_EndDrag() {
    _isDrag = false;
    if (_view) _view->EndDrag();
    Feedback(_ctx);
    // Comes last, since the handler may destroy this chip or move it to a cell.
    if (OnMovedAction) OnMovedAction(&gameObject());
}
