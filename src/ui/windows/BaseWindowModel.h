// Base of every pop-up window: slides in from above, blocks touches beneath, slides out on close.
#pragma once

#include "engine/Component.h"
#include "engine/Tweens.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class Collider2D;
class GameObject;
class RectTransform;
}

class BaseWindowModel : public engine::Component {
public:
    explicit BaseWindowModel(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float SHOW_TIME = 0.2f;
    static constexpr float SHOW_SE_TIME = 0.1f;
    static constexpr float HIDE_TIME = 0.15f;
    static constexpr float HIDE_SE_TIME = 0.05f;

    // The frame's scene references, each set once by the piece of the frame that builds it: the
    // framed panel that slides, and the window's close button.
    void SetWindowArea(engine::RectTransform& windowArea) { _windowArea = &windowArea; }
    void SetCloseButton(engine::Button& closeButton) { _closeButton = &closeButton; }

    // Checks that the frame is complete; the close button's click runs _OnClickCloseButton (a
    // window's own version); the blocker is the collider on the window's root object.
    void OnCreate() override;

    // Activates the window, sizes the blocker and slides the panel in; windows that override it
    // call this first and then set themselves up.
    virtual void Show();
    // Slides the panel out; at the end the window is deactivated and leaves the window list.
    virtual void Hide();
    // Runs the close button's click listeners as a press would, even while it is disabled (the
    // escape key on the newest window).
    void PressCloseButton();

    engine::GameObject* CloseButton() const;
    engine::RectTransform& WindowArea() const { return *_windowArea; }
    // The panel is moving in or out now.
    bool IsSliding() const;

protected:
    // What the close button does.
    virtual void _OnClickCloseButton();
    virtual void _ShowComplete();
    virtual void _SetupCollider();
    virtual void _HideComplete();
    virtual void _EnabledButton(bool isEnabled);
    // Height of the window's root rectangle: how far above its place the panel starts.
    float _RootHeight() const;

    engine::Collider2D* _bc2d = nullptr;
    // The blocker covers the whole window (true) or nothing.
    bool _isBc2d = true;

private:
    engine::RectTransform* _windowArea = nullptr;
    engine::Button* _closeButton = nullptr;

    void _Slide(float toY, float duration, engine::Ease ease, float seAt, bool isShow);

    engine::Tweens::Id _slide = 0;
    bool _isHiding = false;

protected:
    GameContext& _ctx;
};
