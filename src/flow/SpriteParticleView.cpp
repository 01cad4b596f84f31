// Interface particles.
#include "flow/SpriteParticleView.h"

#include <algorithm>
#include <cmath>

#include "base/Random.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

float Uniform(base::Random& random, float lo, float hi) { return lo + (hi - lo) * random.Value(); }

// Draws points in the square from -1 to 1 until one falls inside the circle, which spreads them
// evenly over its area. (0.9, 0.9) gives 1.62 and is drawn again; (0.6, 0.5) gives 0.61 and is
// kept. The length is not normalised, so it also scales the particle's pace.
engine::Vec2 InsideUnitCircle(base::Random& random) {
    for (;;) {
        const engine::Vec2 p{Uniform(random, -1.0f, 1.0f), Uniform(random, -1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace

void SpriteParticleView::Bind(const Refs& refs) {
    engine::RequireRefs("SpriteParticleView", {{"signSp", refs.signSp}, {"squareSp", refs.squareSp}});
    _refs = refs;
}

// Bind must come first, since the sprite names are taken from it. The order of the draws matters
// too: moving one changes every later value from the same random sequence.
void SpriteParticleView::Setup(TYPE type, SP sp, base::Random& random) {
    _type = type;
    _direction = type == TYPE::LINEAR ? engine::Vec2{0.0f, 1.0f} : InsideUnitCircle(random);
    const bool explosion = type == TYPE::EXPLOSION;
    _scale = Uniform(random, 0.3f, 0.7f) * (explosion ? 1.35f : 1.0f);
    // Speed grows with size, so big particles fly further. An explosion drawing 0.4 and 0.03 gets
    // a scale of 0.54 and a speed of 0.03 * 0.54 * 20 = 0.324 per move.
    _speed = Uniform(random, 0.02f, 0.04f) * _scale * (explosion ? 20.0f : 1.0f);
    _angle = Uniform(random, 1.0f, 2.0f) * (random.Value() < 0.5f ? -1.0f : 1.0f) * (explosion ? 2.5f : 1.0f);
    _alpha = Uniform(random, 0.1f, 0.25f) * (explosion ? 1.8f : 1.0f);
    _life = 0;
    gameObject().transform().localScale = {_scale, _scale, 1.0f};
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = sp == SP::SQUARE ? _refs.squareSp : _refs.signSp;
    engine::Color colour = _COLOR_DARK_YELLOW;
    if (random.Value() < 0.3f) colour = _COLOR_LIGHT_YELLOW;
    // This second draw overrides the first. With even draws about 10% come out white, 27% light
    // yellow and 63% dark yellow.
    if (random.Value() < 0.1f) colour = {1.0f, 1.0f, 1.0f, 1.0f};
    // Linear particles show their full alpha at once because _Move never changes it; the other
    // types start unseen and are faded in there.
    colour.a = type == TYPE::LINEAR ? _alpha : 0.0f;
    image->color = colour;
}

// The gain goes into _alpha, so later fades aim at the new value. Calls add up: a gain of 2
// applied twice takes 0.2 to 0.4 and then 0.8. The alpha of `colour` itself is ignored.
void SpriteParticleView::Tint(engine::Color colour, float alphaGain) {
    _alpha = std::clamp(_alpha * alphaGain, 0.0f, 1.0f);
    auto* image = gameObject().GetComponent<engine::Image>();
    if (!image) return;
    colour.a = _type == TYPE::LINEAR ? _alpha : 0.0f;
    image->color = colour;
}

void SpriteParticleView::FixedUpdate() {
    ++_life;
    _Move();
}

// _life stands still here, so a radial particle is moved but neither grows nor brightens. The loop
// stops once a move has destroyed the particle.
void SpriteParticleView::AddFrame(int frame) {
    for (int i = 0; i < frame; ++i) {
        if (!_Move()) return;
    }
}

bool SpriteParticleView::_Move() {
    engine::GameObject& object = gameObject();
    if (object.IsDestroyed()) return false;
    object.transform().localRotationZ += _angle;
    engine::Vec3 world = object.WorldPosition();
    world.x += _direction.x * _speed;
    world.y += _direction.y * _speed;
    object.SetWorldPosition(world);
    auto* image = object.GetComponent<engine::Image>();
    switch (_type) {
        case TYPE::EXPLOSION:
            // Speed decays by 5% a move and also ends the particle: from 0.324 it drops below
            // 0.001 after 113 moves.
            _speed *= 0.95f;
            if (image) {
                const float a = image->color.a;
                // Alpha closes 10% of its gap to _alpha per move until speed * 5 becomes the lower
                // bound. With _alpha at 0.3, the fade-out takes over at the latest when speed
                // falls below 0.06.
                image->color.a = std::clamp(std::min(_speed * 5.0f, a + (_alpha - a) * 0.1f), 0.0f, 1.0f);
            }
            if (_speed < 0.001f) {
                scene().Destroy(&object);
                return false;
            }
            break;
        case TYPE::RADIAL: {
            // Full size comes after 150 counted steps and full alpha after 50, so at step 30 the
            // particle has 20% of its size and 60% of its alpha.
            const float grow = _scale * std::min(static_cast<float>(_life) / 150.0f, 1.0f);
            object.transform().localScale = {grow, grow, 1.0f};
            if (image) image->color.a = _alpha * std::min(static_cast<float>(_life) / 50.0f, 1.0f);
            break;
        }
        case TYPE::LINEAR: break;
    }
    if (_OutOfRange()) {
        scene().Destroy(&object);
        return false;
    }
    return true;
}

// The margin is the particle's whole size beyond half the parent: 20 wide in a parent of 400 gives
// a limit of 220 either way. Without both rectangles nothing counts as out of range.
bool SpriteParticleView::_OutOfRange() const {
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::GameObject* parent = gameObject().parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return false;
    const engine::Vec2 p = rect->anchoredPosition();
    const engine::Vec2 size = rect->Size();
    const engine::Vec2 parentSize = parentRect->Size();
    return std::abs(p.x) > size.x + parentSize.x * 0.5f || std::abs(p.y) > size.y + parentSize.y * 0.5f;
}
