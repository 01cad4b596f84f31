// The streak spawner a moving piece leaves behind, and one streak.
#pragma once

#include "core/rules/BoardRules.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

class SpriteEffectModel : public engine::Component {
public:
    explicit SpriteEffectModel(GameContext& ctx) : _ctx(ctx) {}

    using MOVE = BoardRules::MOVE;

    // What the builder hands in; Bind names it if empty.
    struct Refs {
        engine::Template streakTemplate;  // carries SpriteEffectLinearView
    };
    void Bind(const Refs& refs);

    // Spawns one or two streaks where it stands, then goes.
    void Setup(MOVE move);

private:
    Refs _refs;
    GameContext& _ctx;
};

class SpriteEffectLinearView : public engine::Component {
public:
    // The streak's size, colour and drift are drawn from `random`.
    void Setup(SpriteEffectModel::MOVE move, base::Random& random);
    void FixedUpdate() override;

private:
    static constexpr engine::Color _COLOR_YELLOW{255 / 255.0f, 227 / 255.0f, 90 / 255.0f, 1.0f};
    static constexpr engine::Color _COLOR_PINK{255 / 255.0f, 88 / 255.0f, 93 / 255.0f, 1.0f};

    engine::Vec2 _targetPos;
    float _targetScale = 0.0f;
    float _speed = 0.0f;
    float _angle = 0.0f;
    float _alpha = 0.0f;
};
