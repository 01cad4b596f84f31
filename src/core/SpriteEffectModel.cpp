// Streaks behind moving pieces.
#include "core/SpriteEffectModel.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/SpriteRenderer.h"

namespace {
// Spawns short-lived streaks where a piece stands and animates each one until it fades out. The
// spawner's Setup copies the streak template, hands each copy the move and the session's random
// source, then destroys itself. A streak's Setup picks its looks, speeds and target once, and
// FixedUpdate then works only from those stored values. Bind has to come before the spawner's
// Setup, which takes the template from _refs.
float Uniform(base::Random& random, float lo, float hi) { return lo + (hi - lo) * random.Value(); }
}  // namespace

void SpriteEffectModel::Bind(const Refs& refs) {
    engine::RequireRefs("SpriteEffectModel", {{"streakTemplate", refs.streakTemplate}});
    _refs = refs;
}

void SpriteEffectModel::Setup(MOVE move) {
    engine::GameObject& self = gameObject();
    const int count = _ctx.random.Range(1, 3);
    const engine::Vec3 world = self.WorldPosition();
    for (int i = 0; i < count; ++i) {
        // Copies go under the spawner's parent, not the spawner, because the spawner is destroyed
        // at the end of this method.
        engine::GameObject& streak = scene().Instantiate(_refs.streakTemplate, self.parent());
        // Must precede the view's Setup, which reads the local position as the base for its start
        // and target.
        streak.SetWorldPosition(world);
        if (auto* view = streak.GetComponent<SpriteEffectLinearView>()) view->Setup(move, _ctx.random);
    }
    scene().Destroy(&self);
}

void SpriteEffectLinearView::Setup(SpriteEffectModel::MOVE move, base::Random& random) {
    engine::Transform& t = gameObject().transform();
    const float s = Uniform(random, 0.15f, 0.25f);
    t.localScale = {s, s, 1.0f};
    t.localRotationZ = 0.0f;
    engine::Color colour = _COLOR_YELLOW;
    if (random.Value() < 0.3f) colour = {1.0f, 1.0f, 1.0f, 1.0f};
    // Rolled after white and overrides it: if Value is uniform over 0 to 1, about 10% are pink,
    // 27% white and 63% yellow.
    if (random.Value() < 0.1f) colour = _COLOR_PINK;
    colour.a = 0.5f;
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->color = colour;

    _targetScale = Uniform(random, 0.05f, 0.08f);
    _speed = Uniform(random, 0.01f, 0.05f);
    _angle = Uniform(random, 6.0f, 12.0f) * (random.Value() < 0.5f ? -1.0f : 1.0f);
    // Alpha lost per fixed step; from 0.5 a streak lasts about 9 steps at 0.06 and 17 at 0.03.
    _alpha = Uniform(random, 0.03f, 0.06f);
    const float o = Uniform(random, -0.15f, 0.15f);
    const engine::Vec3 p = t.localPosition;
    engine::Vec2 start{p.x, p.y};
    engine::Vec2 direction{};
    // A streak starts 0.4 ahead of the piece and drifts back against the move, with o as sideways
    // jitter. For LEFT at x = 2 it starts at 1.6 and aims for 2.6 to 3.6. NONE leaves the
    // direction zero, so the target is the start itself.
    switch (move) {
        case SpriteEffectModel::MOVE::LEFT:
            start = {p.x - 0.4f, p.y + o};
            direction = {1, 0};
            break;
        case SpriteEffectModel::MOVE::UP:
            start = {p.x + o, p.y + 0.4f};
            direction = {0, -1};
            break;
        case SpriteEffectModel::MOVE::RIGHT:
            start = {p.x + 0.4f, p.y + o};
            direction = {-1, 0};
            break;
        case SpriteEffectModel::MOVE::DOWN:
            start = {p.x + o, p.y - 0.4f};
            direction = {0, 1};
            break;
        case SpriteEffectModel::MOVE::NONE: break;
    }
    t.localPosition = {start.x, start.y, p.z};
    _targetPos = start + direction * Uniform(random, 1.0f, 2.0f);
}

void SpriteEffectLinearView::FixedUpdate() {
    engine::Transform& t = gameObject().transform();
    // Covers a fixed share of the remaining distance, so the drift slows down: 2.0 away at speed
    // 0.05 moves 0.1, then 0.095. The fade ends the streak, not arrival.
    t.localPosition.x += (_targetPos.x - t.localPosition.x) * _speed;
    t.localPosition.y += (_targetPos.y - t.localPosition.y) * _speed;
    const float s = t.localScale.x + (_targetScale - t.localScale.x) * 0.01f;
    t.localScale = {s, s, 1.0f};
    t.localRotationZ += _angle;
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    renderer->color.a = std::clamp(renderer->color.a - _alpha, 0.0f, 1.0f);
    if (renderer->color.a <= 0.0f) scene().Destroy(&gameObject());
}
