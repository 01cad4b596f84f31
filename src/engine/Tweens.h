// Value animations on real time with the usual ease curves.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

enum class Ease {
    LINEAR,
    IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
    IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
    IN_SINE, OUT_SINE, IN_OUT_SINE,
    IN_BACK, OUT_BACK, IN_OUT_BACK,
};

// Eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

class Tweens {
public:
    using Id = uint64_t;

    // Animates a value from `from` to `to` over `duration` seconds of real time, calling apply
    // with each value (the last call is exactly `to`); killed when target is destroyed.
    Id To(GameObject* target, float from, float to, float duration, Ease ease,
          std::function<void(float)> apply, std::function<void()> onComplete = {});
    void Kill(Id id);
    void KillAll(GameObject* target);
    void Advance(float unscaledDelta);
    size_t Active() const { return _tweens.size(); }

private:
    struct Tween {
        Id id;
        GameObject* target;
        std::weak_ptr<bool> alive;
        float from, to, duration, elapsed;
        Ease ease;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };
    std::vector<Tween> _tweens;
    Id _nextId = 1;
};

}  // namespace engine
