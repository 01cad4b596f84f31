// Turns touches, the back key, the keyboard and a gamepad (as keys) into key bits that everyone
// reads once a frame.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

class InputController : public engine::Component {
public:
    explicit InputController(GameContext& ctx) : _ctx(ctx) {}

    static constexpr int KEY_LEFT = 1;
    static constexpr int KEY_UP = 2;
    static constexpr int KEY_RIGHT = 4;
    static constexpr int KEY_DOWN = 8;
    static constexpr int KEY_SPACE = 16;
    static constexpr int KEY_RETRY = 32;
    static constexpr int KEY_UNDO = 64;
    static constexpr int KEY_TITLE = 128;
    static constexpr int KEY_SPACE_UP = 256;
    static constexpr int KEY_RETRY_UP = 512;
    static constexpr int KEY_UNDO_UP = 1024;
    static constexpr int KEY_TITLE_UP = 2048;
    static constexpr int KEY_SCREEN = 4096;
    static constexpr int KEY_ESCAPE = 8192;

    // Input runs first in every frame.
    int ExecutionOrder() const override { return -200; }
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    bool IsKeyEvent(int key) const { return (_key & key) != 0; }
    void SetKeyEvent(int key) { _tempKey |= key; }
    bool IsUiObjectHit() const;
    // Whether the arrow keys swipe the board (a board is played and no window is open); elsewhere
    // they move the interface's focus ring (engine::FocusNavigator::arrowsTaken).
    static bool AreArrowsSwipes(const GameContext& ctx);

private:
    // Compared with pointer positions after the camera has turned them into world units.
    static constexpr float _MOVE_RANGE = 0.5f;

    void _ReadPointer();
    void _ReadKeyboard();
    engine::Vec2 _PointerWorld() const;

    int _key = 0;
    int _tempKey = 0;
    bool _isMoveCheck = false;
    engine::Vec2 _downPos;
    GameContext& _ctx;
};
