// Key bits from touch and keyboard.
#include "core/InputController.h"

#include "core/rules/Define.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"

void InputController::OnCreate() { _ctx.controllers.SetInput(this); }

void InputController::OnDestroy() { _ctx.controllers.Forget(this); }

void InputController::Update() {
    // Publishing before reading keeps the visible bits unchanged until the next Update, whatever
    // order the readers run in.
    _key = _tempKey;
    _tempKey = 0;
    if (!IsUiObjectHit()) _ReadPointer();
    _ReadKeyboard();
}

void InputController::_ReadPointer() {
    const engine::InputState& in = scene().input();
    if (in.pointerPressed) {
        _isMoveCheck = true;
        _downPos = _PointerWorld();
        // A press and its release in one frame are a whole tap.
        if (in.pointerReleased && !in.pointerHeld) SetKeyEvent(KEY_SCREEN);
        return;
    }
    if (!in.pointerHeld) {
        // Any release counts as a screen tap, including one that ends a swipe.
        if (in.pointerReleased) SetKeyEvent(KEY_SCREEN);
        return;
    }
    if (!_isMoveCheck) return;
    const engine::Vec2 p = _PointerWorld();
    const float dx = p.x - _downPos.x;
    const float dy = p.y - _downPos.y;
    const float r = _MOVE_RANGE;
    int key = 0;
    // The first match wins, so a diagonal drag of dx -0.6 and dy 0.8 is a left swipe. A distance
    // of exactly _MOVE_RANGE is not yet a swipe.
    if (dx < -r) {
        key = KEY_LEFT;
    } else if (dy > r) {
        key = KEY_UP;
    } else if (dx > r) {
        key = KEY_RIGHT;
    } else if (dy < -r) {
        key = KEY_DOWN;
    }
    if (key == 0) return;
    SetKeyEvent(key);
    // One press gives at most one swipe; the next press arms the check again.
    _isMoveCheck = false;
}

bool InputController::AreArrowsSwipes(const GameContext& ctx) {
    return !ctx.windows.IsShown() && PlayFlow::IsBoard(ctx.play.Level());
}

// Keyboard stand-ins for the touch gestures and the play buttons' keys. They act only where a
// touch would: while a window is open it takes the touches, so only the back key gets through.
// Return that pressed no focused button is a tap on the screen (the title's).
void InputController::_ReadKeyboard() {
    using engine::Key;
    const engine::InputState& in = scene().input();
    if (in.KeyDown(Key::ESCAPE)) SetKeyEvent(KEY_ESCAPE);
    if (_ctx.windows.IsShown()) return;
    const engine::FocusNavigator* focus = scene().focusNavigator();
    if (in.KeyDown(Key::RETURN) && !(focus && focus->PressedThisFrame())) SetKeyEvent(KEY_SCREEN);
    if (AreArrowsSwipes(_ctx)) {
        if (in.KeyDown(Key::LEFT)) SetKeyEvent(KEY_LEFT);
        if (in.KeyDown(Key::UP)) SetKeyEvent(KEY_UP);
        if (in.KeyDown(Key::RIGHT)) SetKeyEvent(KEY_RIGHT);
        if (in.KeyDown(Key::DOWN)) SetKeyEvent(KEY_DOWN);
    }
    if (in.KeyDown(Key::SPACE)) SetKeyEvent(KEY_SPACE);
    if (in.KeyUp(Key::SPACE)) SetKeyEvent(KEY_SPACE_UP);
    if (in.KeyDown(Key::RETRY)) SetKeyEvent(KEY_RETRY);
    if (in.KeyUp(Key::RETRY)) SetKeyEvent(KEY_RETRY_UP);
    if (in.KeyDown(Key::UNDO)) SetKeyEvent(KEY_UNDO);
    if (in.KeyUp(Key::UNDO)) SetKeyEvent(KEY_UNDO_UP);
}

engine::Vec2 InputController::_PointerWorld() const {
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec2 screen = scene().input().pointer;
    return camera ? camera->ScreenToWorld(screen) : screen;
}

bool InputController::IsUiObjectHit() const {
    if (!scene().mainCamera()) return false;
    const engine::Collider2D* hit = scene().Raycast2D(_PointerWorld());
    return hit && hit->gameObject().tag() == Define::TAG_UI_OBJECT;
}
