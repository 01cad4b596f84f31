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
#include "engine/SceneRefs.h"
#include "engine/SpriteRenderer.h"
#include "session/ControllerManager.h"

namespace {

// Activating comes first because SetupNumber hides the digit objects before it picks the ones to
// use. The object must carry a SpriteRenderer.
void ShowSprite(engine::GameObject& object, const std::string& sprite) {
    object.SetActive(true);
    object.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
}

void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

}  // namespace

// The trail template is left out of the check because it is optional; _AddMoveEffect tests for it.
void NumberCharacterView::Bind(const Refs& refs) {
    engine::RequireRefs("NumberCharacterView", {{"lock", refs.piece.lock},
                                                {"eye", refs.eye},
                                                {"sign", refs.sign},
                                                {"fig1", refs.fig1},
                                                {"fig2", refs.fig2},
                                                {"fig3", refs.fig3},
                                                {"infinity", refs.infinity},
                                                {"bodyPlusSp", refs.bodyPlusSp},
                                                {"bodyZeroSp", refs.bodyZeroSp},
                                                {"bodyMinusSp", refs.bodyMinusSp},
                                                {"signPlusSp", refs.signPlusSp},
                                                {"signZeroSp", refs.signZeroSp},
                                                {"signMinusSp", refs.signMinusSp},
                                                {"eyeSpAry", refs.eyeSpAry},
                                                {"numberSpAry", refs.numberSpAry}});
    _refs = refs;
}

// Leaves the number and face parts null. That works for blocks because they override SetupNumber
// and _ChangeFace, the methods that use those parts.
void NumberCharacterView::_BindPiece(const PieceRefs& refs) {
    engine::RequireRefs("BlockCharacterView", {{"lock", refs.lock}});
    _refs.piece = refs;
}

void NumberCharacterView::_ChangeFace() {
    // The pick is used directly as an index, so the upper bound has to be exclusive and the list
    // must not be empty.
    const int pick = _ctx.random.Range(0, static_cast<int>(_refs.eyeSpAry.size()));
    ShowSprite(*_refs.eye, _refs.eyeSpAry[static_cast<size_t>(pick)]);
}

// Sign and size are shown apart: -47 gets the minus body and sign, with 4 on fig2 and 7 on fig3,
// while 8 uses fig1 alone. From SATURATION on, the infinity object replaces the digits.
void NumberCharacterView::SetupNumber(int number) {
    if (auto* body = gameObject().GetComponent<engine::SpriteRenderer>()) {
        body->sprite = number > 0 ? _refs.bodyPlusSp : number == 0 ? _refs.bodyZeroSp : _refs.bodyMinusSp;
    }
    ShowSprite(*_refs.sign, number > 0 ? _refs.signPlusSp : number == 0 ? _refs.signZeroSp : _refs.signMinusSp);
    const int m = std::abs(number);
    // Everything is hidden first, or a piece going from 12 to 3 would keep its two old digits
    // beside the new one.
    _refs.fig1->SetActive(false);
    _refs.fig2->SetActive(false);
    _refs.fig3->SetActive(false);
    _refs.infinity->SetActive(false);
    if (m < 10) {
        ShowSprite(*_refs.fig1, _refs.numberSpAry[static_cast<size_t>(m)]);
    } else if (m < BoardRules::SATURATION) {
        // numberSpAry has ten entries, so m / 10 stays in range only while SATURATION is at most
        // 100.
        ShowSprite(*_refs.fig2, _refs.numberSpAry[static_cast<size_t>(m / 10)]);
        ShowSprite(*_refs.fig3, _refs.numberSpAry[static_cast<size_t>(m % 10)]);
    } else {
        _refs.infinity->SetActive(true);
    }
}

void NumberCharacterView::SetupLock(bool isLock) { _refs.piece.lock->SetActive(isLock); }

// The list position becomes depth: order 3 gives z 0.3. A running slide is stopped even for a
// jump, since it would otherwise go on writing its own positions over the new one.
void NumberCharacterView::SetPos(Define::Tile tile, int order, bool isAnimated) {
    engine::GameObject& object = gameObject();
    const engine::Vec3 target{Proc::TileToPosX(tile.x), Proc::TileToPosY(tile.y), static_cast<float>(order) * 0.1f};
    scene().tweens().Kill(_moveTween);
    if (!isAnimated) {
        object.transform().localPosition = target;
        return;
    }
    // A slide starts from wherever the piece is now, which may be between tiles if the last slide
    // was cut short. Both ends are captured by value because the tween outlives this call.
    const engine::Vec3 from = object.transform().localPosition;
    _moveTween = scene().tweens().To(
        &object, 0.0f, 1.0f, _TIME_MOVE, engine::Ease::OUT_QUAD,
        [&object, from, target](float t) { object.transform().localPosition = from + (target - from) * t; });
    _AddMoveEffect(target);
    PlaySe(_ctx, SeList::ID_006);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
}

// Picks the streak's direction by comparing the target with the present position, y before x.
// Depth is ignored, so a piece that changes only its drawing order leaves no streak.
void NumberCharacterView::_AddMoveEffect(engine::Vec3 moveLocalPos) {
    if (!_effectParent || !_refs.piece.trailTemplate) return;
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
    // The streak hangs under the effect parent and not the piece, so it is placed by world
    // position, with its own depth.
    const engine::Vec3 world = gameObject().WorldPosition();
    engine::GameObject& trail = scene().Instantiate(_refs.piece.trailTemplate, _effectParent);
    trail.SetWorldPosition({world.x, world.y, Define::Z_ORDER_STAGE_EFFECT});
    if (auto* model = trail.GetComponent<SpriteEffectModel>()) model->Setup(move);
}

// Waits 0.1 * 0.3 = 0.03, shrinks to 0.6 over 0.2 * 0.5 = 0.1 and grows back over 0.1, which adds
// up to the 0.23 of GetEffectTime. The sound plays at once, without the delay.
void NumberCharacterView::MergeAction() {
    engine::GameObject& object = gameObject();
    engine::Tweens& tweens = scene().tweens();
    // An earlier pulse may be waiting on its timer or already scaling, so both are stopped. The
    // scale is then reset, since a cut pulse can leave the piece smaller than full size.
    tweens.Kill(_pulseTween);
    scene().timers().Cancel(_pulseTimer);
    object.transform().localScale = {1.0f, 1.0f, 1.0f};
    auto setScale = [&object](float s) { object.transform().localScale = {s, s, 1.0f}; };
    _pulseTimer = scene().timers().After(_TIME_MOVE * 0.3f, &object, [this, &tweens, &object, setScale] {
        _pulseTween = tweens.To(&object, 1.0f, 0.6f, _TIME_MERGE * 0.5f, engine::Ease::OUT_QUAD, setScale,
                                [this, &tweens, &object, setScale] {
                                    // Storing the second tween's id lets a later pulse stop the
                                    // growing half too. OUT_BACK goes slightly past full size
                                    // before it settles.
                                    _pulseTween =
                                        tweens.To(&object, 0.6f, 1.0f, 0.1f, engine::Ease::OUT_BACK, setScale);
                                });
    });
    PlaySe(_ctx, SeList::ID_008);
}
