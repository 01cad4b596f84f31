// Piece look.
#include "core/NumberCharacterView.h"

#include <cstdlib>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Random.h"
#include "core/SpriteEffectModel.h"
#include "core/rules/BoardRules.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "session/ControllerManager.h"

namespace {

void ShowSprite(engine::GameObject* object, const std::string& sprite) {
    if (!object) return;
    object->SetActive(true);
    if (auto* renderer = object->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

}  // namespace

void NumberCharacterView::_ChangeFace() {
    if (_eyeSpAry.empty()) return;
    const int pick = _ctx.random.Range(0, static_cast<int>(_eyeSpAry.size()));
    ShowSprite(_eye, _eyeSpAry[static_cast<size_t>(pick)]);
}

void NumberCharacterView::SetupNumber(int number) {
    if (auto* body = gameObject().GetComponent<engine::SpriteRenderer>()) {
        body->sprite = number > 0 ? _bodyPlusSp : number == 0 ? _bodyZeroSp : _bodyMinusSp;
    }
    ShowSprite(_sign, number > 0 ? _signPlusSp : number == 0 ? _signZeroSp : _signMinusSp);
    const int m = std::abs(number);
    Hide(_fig1);
    Hide(_fig2);
    Hide(_fig3);
    Hide(_infinity);
    if (m < 10) {
        ShowSprite(_fig1, _numberSpAry[static_cast<size_t>(m)]);
    } else if (m < BoardRules::SATURATION) {
        ShowSprite(_fig2, _numberSpAry[static_cast<size_t>(m / 10)]);
        ShowSprite(_fig3, _numberSpAry[static_cast<size_t>(m % 10)]);
    } else if (_infinity) {
        _infinity->SetActive(true);
    }
}

void NumberCharacterView::SetupLock(bool isLock) {
    if (_lock) _lock->SetActive(isLock);
}

void NumberCharacterView::SetPos(Define::Tile tile, int order, bool isAnime) {
    engine::GameObject& object = gameObject();
    const engine::Vec3 target{Proc::TileToPosX(tile.x), Proc::TileToPosY(tile.y), static_cast<float>(order) * 0.1f};
    scene().tweens().Kill(_moveTween);
    if (!isAnime) {
        object.transform().localPosition = target;
        return;
    }
    const engine::Vec3 from = object.transform().localPosition;
    _moveTween = scene().tweens().To(
        &object, 0.0f, 1.0f, _TIME_MOVE, engine::Ease::OUT_QUAD,
        [&object, from, target](float t) { object.transform().localPosition = from + (target - from) * t; });
    _AddMoveEffect(target);
    PlaySe(_ctx, SeList::ID_006);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
}

void NumberCharacterView::_AddMoveEffect(engine::Vec3 moveLocalPos) {
    if (!_effectParent || !_trailTemplate) return;
    const engine::Vec3 current = gameObject().transform().localPosition;
    SpriteEffectModel::MOVE move;
    if (moveLocalPos.y > current.y) {
        move = SpriteEffectModel::MOVE::UP;
    } else if (moveLocalPos.y < current.y) {
        move = SpriteEffectModel::MOVE::DOWN;
    } else if (moveLocalPos.x > current.x) {
        move = SpriteEffectModel::MOVE::RIGHT;
    } else if (moveLocalPos.x < current.x) {
        move = SpriteEffectModel::MOVE::LEFT;
    } else {
        return;
    }
    const engine::Vec3 world = gameObject().WorldPosition();
    engine::GameObject& trail = scene().Instantiate(_trailTemplate, _effectParent);
    trail.SetWorldPosition({world.x, world.y, Define::Z_ORDER_STAGE_EFFECT});
    if (auto* model = trail.GetComponent<SpriteEffectModel>()) model->Setup(move);
}

void NumberCharacterView::MergeAction() {
    engine::GameObject& object = gameObject();
    engine::Tweens& tweens = scene().tweens();
    tweens.Kill(_pulseTween);
    scene().timers().Cancel(_pulseTimer);
    object.transform().localScale = {1.0f, 1.0f, 1.0f};
    auto setScale = [&object](float s) { object.transform().localScale = {s, s, 1.0f}; };
    _pulseTimer = scene().timers().After(_TIME_MOVE * 0.3f, &object, [this, &tweens, &object, setScale] {
        _pulseTween = tweens.To(&object, 1.0f, 0.6f, _TIME_MERGE * 0.5f, engine::Ease::OUT_QUAD, setScale,
                                [this, &tweens, &object, setScale] {
                                    _pulseTween =
                                        tweens.To(&object, 0.6f, 1.0f, 0.1f, engine::Ease::OUT_BACK, setScale);
                                });
    });
    PlaySe(_ctx, SeList::ID_008);
}
