// The backdrop: faint squares drifting up in plus mode and down in minus mode, and the
// floating column of signs.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class BackgroundController : public engine::Component {
public:
    explicit BackgroundController(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float _RANGE_X = 8.0f;
    static constexpr float _RANGE_Y = 12.0f;

    engine::GameObject* _effect = nullptr;  // container of the squares
    engine::Template _squareTemplate;       // carries SquareEffectView

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void _AddSquareEffect(float x, float y);
    GameContext& _ctx;
};

class SquareEffectView : public engine::Component {
public:
    explicit SquareEffectView(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float _RANGE_Y = 12.0f;

    void OnCreate() override;
    void FixedUpdate() override;

private:
    float _scale = 1.0f;
    float _speed = 0.0f;
    float _angle = 0.0f;
    float _alpha = 0.0f;
    GameContext& _ctx;
};

class SignsView : public engine::Component {
public:
    explicit SignsView(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float _RANGE_Y = 12.0f;
    static constexpr float _SPEED_Y = 0.01f;
    static constexpr float _PLUS_ANGLE = 0.0f;
    static constexpr float _NOT_PLUS_ANGLE = -45.0f;

    std::vector<engine::GameObject*> _signAry;

    void OnCreate() override;
    void FixedUpdate() override;

private:
    void _SetupAngle();
    float _angle = 0.0f;
    float _baseX = 0.0f;
    GameContext& _ctx;
};
