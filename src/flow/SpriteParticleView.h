// An interface image particle: the result burst and the clear screen's drifting sparks.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace base {
class Random;
}

class SpriteParticleView : public engine::Component {
public:
    enum class TYPE { RADIAL = 1, LINEAR = 2, EXPLOSION = 3 };
    enum class SP { SIGN = 1, SQUARE = 2 };

    // The sprite names the builder hands in; Bind names any left empty.
    struct Refs {
        std::string signSp;
        std::string squareSp;
    };
    void Bind(const Refs& refs);

    // Direction, size, spin and fade are drawn from `random`.
    void Setup(TYPE type, SP sp, base::Random& random);
    void FixedUpdate() override;
    // After Setup: the particle takes `colour` and shows `alphaGain` times the fade it drew.
    void Tint(engine::Color colour, float alphaGain);
    // Runs `frame` moves at once without counting them as lived.
    void AddFrame(int frame);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    int Life() const { return _life; }

private:
    static constexpr engine::Color _COLOR_DARK_YELLOW{255 / 255.0f, 227 / 255.0f, 90 / 255.0f, 1.0f};
    static constexpr engine::Color _COLOR_LIGHT_YELLOW{241 / 255.0f, 247 / 255.0f, 170 / 255.0f, 1.0f};

    // One move; false when the particle has gone.
    bool _Move();
    bool _OutOfRange() const;

    Refs _refs;
    engine::Vec2 _direction;
    float _scale = 1.0f;
    float _speed = 0.0f;
    float _angle = 0.0f;
    float _alpha = 0.0f;
    int _life = 0;
    TYPE _type = TYPE::LINEAR;
};
