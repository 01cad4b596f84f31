// Value animations and ease curves.
#include "engine/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float c1 = 1.70158f;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::LINEAR: return t;
        case Ease::IN_QUAD: return t * t;
        case Ease::OUT_QUAD: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::IN_CUBIC: return t * t * t;
        case Ease::OUT_CUBIC: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::IN_OUT_CUBIC: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::IN_SINE: return 1.0f - std::cos(t * pi / 2.0f);
        case Ease::OUT_SINE: return std::sin(t * pi / 2.0f);
        case Ease::IN_OUT_SINE: return -(std::cos(pi * t) - 1.0f) / 2.0f;
        case Ease::IN_BACK: return c3 * t * t * t - c1 * t * t;
        case Ease::OUT_BACK: return 1.0f + c3 * std::pow(t - 1.0f, 3.0f) + c1 * std::pow(t - 1.0f, 2.0f);
        case Ease::IN_OUT_BACK:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    }
    return t;
}

Tweens::Id Tweens::To(GameObject* target, float from, float to, float duration, Ease ease,
                      std::function<void(float)> apply, std::function<void()> onComplete) {
    Tween tween{_nextId++, target, {}, from, to, duration, 0.0f, ease, std::move(apply), std::move(onComplete)};
    if (target) tween.alive = target->AliveToken();
    _tweens.push_back(std::move(tween));
    return _tweens.back().id;
}

void Tweens::Kill(Id id) {
    std::erase_if(_tweens, [id](const Tween& t) { return t.id == id; });
}

void Tweens::KillAll(GameObject* target) {
    std::erase_if(_tweens, [target](const Tween& t) { return t.target == target; });
}

void Tweens::Advance(float unscaledDelta) {
    // Callbacks may start or kill tweens, so work on ids rather than iterators.
    std::vector<Id> ids;
    ids.reserve(_tweens.size());
    for (const Tween& t : _tweens) ids.push_back(t.id);
    for (Id id : ids) {
        auto it = std::find_if(_tweens.begin(), _tweens.end(), [id](const Tween& t) { return t.id == id; });
        if (it == _tweens.end()) continue;
        if (it->target && it->alive.expired()) {
            _tweens.erase(it);
            continue;
        }
        it->elapsed += unscaledDelta;
        const bool done = it->duration <= 0.0f || it->elapsed >= it->duration;
        const float p = done ? 1.0f : Evaluate(it->ease, it->elapsed / it->duration);
        const float value = done ? it->to : it->from + (it->to - it->from) * p;
        auto apply = it->apply;
        std::function<void()> onComplete;
        if (done) {
            onComplete = std::move(it->onComplete);
            _tweens.erase(it);
        }
        if (apply) apply(value);
        if (onComplete) onComplete();
    }
}

}  // namespace engine
