// The backdrop: faint squares drifting up in plus mode and down in minus mode, and the
// floating column of signs.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

namespace engine {
// Declares three scene components for the moving backdrop, each holding the GameContext by
// reference, so the context must outlive them. The controller hooks creation, destruction, start
// and the fixed step, while the two views hook only creation and the fixed step and keep their own
// motion state between steps.
class GameObject;
}

class BackgroundController : public engine::Component {
public:
    explicit BackgroundController(GameContext& ctx) : _ctx(ctx) {}

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::GameObject* effect = nullptr;  // container of the squares
        engine::Template squareTemplate;       // carries SquareEffectView
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void FixedUpdate() override;

private:
    static constexpr float _RANGE_X = 8.0f;
    static constexpr float _RANGE_Y = 12.0f;

    void _AddSquareEffect(float x, float y);

    Refs _refs;
    GameContext& _ctx;
};

class SquareEffectView : public engine::Component {
public:
    explicit SquareEffectView(GameContext& ctx) : _ctx(ctx) {}

    void OnCreate() override;
    void FixedUpdate() override;

private:
    static constexpr float _RANGE_Y = 12.0f;

    float _scale = 1.0f;
    float _speed = 0.0f;
    float _angle = 0.0f;
    float _alpha = 0.0f;
    GameContext& _ctx;
};

class SignsView : public engine::Component {
public:
    explicit SignsView(GameContext& ctx) : _ctx(ctx) {}

    // The signs' world rotation in minus mode (upright in plus mode).
    static constexpr float NOT_PLUS_ANGLE = -45.0f;

    // What the builder hands in: the signs of the column. Bind names them if there are none.
    struct Refs {
        std::vector<engine::GameObject*> signAry;
    };
    void Bind(Refs refs);

    void OnCreate() override;
    void FixedUpdate() override;

private:
    static constexpr float _RANGE_Y = 12.0f;
    static constexpr float _SPEED_Y = 0.01f;
    static constexpr float _PLUS_ANGLE = 0.0f;

    void _SetupAngle();

    Refs _refs;
    float _angle = 0.0f;
    float _baseX = 0.0f;
    GameContext& _ctx;
};
