// Backdrop squares and the sign column.
#include "flow/BackgroundController.h"

#include <cmath>

#include "base/Random.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/SpriteRenderer.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

namespace {

// Spawns faint drifting squares, moves and removes them, and sways a column of signs.
// BackgroundController creates the squares from a template, after which each one runs itself
// through its own SquareEffectView. All motion is a fixed amount per FixedUpdate, and the play
// mode is read anew each step, so a mode change turns squares and signs already on screen around.
float Uniform(base::Random& random, float lo, float hi) { return lo + (hi - lo) * random.Value(); }

bool IsPlus(GameContext& ctx) { return ctx.play.IsPlus(); }

}  // namespace

void BackgroundController::Bind(const Refs& refs) {
    engine::RequireRefs("BackgroundController", {{"effect", refs.effect}, {"squareTemplate", refs.squareTemplate}});
    _refs = refs;
}

void BackgroundController::OnCreate() { _ctx.controllers.SetBackground(this); }

void BackgroundController::OnDestroy() { _ctx.controllers.Forget(this); }

void BackgroundController::Start() {
    // Heights run from -12 to 6, so the top quarter of the range starts empty.
    for (int i = 0; i < 20; ++i)
        _AddSquareEffect(Uniform(_ctx.random, -_RANGE_X, _RANGE_X), Uniform(_ctx.random, -_RANGE_Y, _RANGE_Y * 0.5f));
}

void BackgroundController::FixedUpdate() {
    // One step in a hundred spawns a square on average.
    if (_ctx.random.Value() >= 0.01f) return;
    // A new square enters at the edge it will drift away from: the bottom in plus mode, the top in
    // minus mode.
    _AddSquareEffect(Uniform(_ctx.random, -_RANGE_X, _RANGE_X), IsPlus(_ctx) ? -_RANGE_Y : _RANGE_Y);
}

void BackgroundController::_AddSquareEffect(float x, float y) {
    engine::GameObject& square = scene().Instantiate(_refs.squareTemplate, _refs.effect);
    square.SetWorldPosition({x, y, _refs.effect->WorldPosition().z});
}

void SquareEffectView::OnCreate() {
    _scale = Uniform(_ctx.random, 0.3f, 0.7f);
    gameObject().transform().localScale = {_scale, _scale, 1.0f};
    // Needs _scale drawn first: smaller squares also move slower. A draw of 0.015 at scale 0.5
    // gives 0.0075 units a step.
    _speed = Uniform(_ctx.random, 0.01f, 0.02f) * _scale;
    _angle = Uniform(_ctx.random, 1.0f, 2.0f);
    _alpha = Uniform(_ctx.random, 0.1f, 0.2f);
    if (auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>()) renderer->color.a = _alpha;
}

void SquareEffectView::FixedUpdate() {
    const bool plus = IsPlus(_ctx);
    const float d = plus ? 1.0f : -1.0f;
    engine::GameObject& object = gameObject();
    object.transform().localRotationZ += d * _angle;
    engine::Vec3 world = object.WorldPosition();
    world.y += d * _speed;
    object.SetWorldPosition(world);
    // Only the edge ahead is tested, so a square that has just spawned on the opposite edge
    // survives.
    if ((plus && world.y > _RANGE_Y) || (!plus && world.y < -_RANGE_Y)) scene().Destroy(&object);
}

void SignsView::Bind(Refs refs) {
    engine::RequireRefs("SignsView", {{"signAry", refs.signAry.empty() ? nullptr : refs.signAry.data()}});
    _refs = std::move(refs);
}

void SignsView::OnCreate() {
    _angle = 0.0f;
    _SetupAngle();
    _baseX = gameObject().WorldPosition().x;
}

void SignsView::_SetupAngle() {
    for (engine::GameObject* sign : _refs.signAry) {
        // World rotation: undo whatever the parents turn.
        float parents = 0.0f;
        // With parents turned 30 in total and a wanted angle of -45, the local angle becomes -75.
        for (const engine::GameObject* p = sign->parent(); p; p = p->parent()) parents += p->transform().localRotationZ;
        sign->transform().localRotationZ = _angle - parents;
    }
}

void SignsView::FixedUpdate() {
    const bool plus = IsPlus(_ctx);
    const float target = plus ? _PLUS_ANGLE : NOT_PLUS_ANGLE;
    if (_angle != target) {
        // Each step closes a fifth of the gap: 45, 36, 28.8 and so on. The snap below 0.1 ends
        // this after 28 steps for a full turn; from then on the signs are left alone.
        _angle += (target - _angle) * 0.2f;
        if (std::abs(target - _angle) < 0.1f) _angle = target;
        _SetupAngle();
    }
    engine::GameObject& column = gameObject();
    engine::Vec3 world = column.WorldPosition();
    const float y = world.y + (plus ? 1.0f : -1.0f) * _SPEED_Y;
    // The sway is taken from the stored _baseX, not from the current x, so the offsets never add
    // up.
    world.x = _baseX + 0.2f * std::sin(y);
    world.y = y;
    // Wrapping by the full height of 24 keeps the overshoot: 12.005 becomes -11.995.
    if (plus && world.y > _RANGE_Y) world.y -= 2.0f * _RANGE_Y;
    if (!plus && world.y < -_RANGE_Y) world.y += 2.0f * _RANGE_Y;
    column.SetWorldPosition(world);
}
