// The look of one number piece: body and sign by sign, digits or infinity, lock, a random face;
// slides between tiles, pulses on merges and leaves streaks behind a move.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/ICharacterView.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class NumberCharacterView : public engine::Component, public ICharacterView {
public:
    explicit NumberCharacterView(GameContext& ctx) : _ctx(ctx) {}

    // Child objects and sprites assigned on the piece template.
    engine::GameObject* _eye = nullptr;
    engine::GameObject* _sign = nullptr;
    engine::GameObject* _fig1 = nullptr;
    engine::GameObject* _fig2 = nullptr;
    engine::GameObject* _fig3 = nullptr;
    engine::GameObject* _infinity = nullptr;
    engine::GameObject* _lock = nullptr;
    std::string _bodyPlusSp, _bodyZeroSp, _bodyMinusSp;
    std::string _signPlusSp, _signZeroSp, _signMinusSp;
    std::vector<std::string> _eyeSpAry;
    std::array<std::string, 10> _numberSpAry;
    engine::Template _trailTemplate;

    void OnCreate() override { _ChangeFace(); }

    void EffectParent(engine::GameObject* effectParent) override { _effectParent = effectParent; }
    void SetupNumber(int number) override;
    void SetupLock(bool isLock) override;
    void SetPos(Define::Tile tile, int order, bool isAnime) override;
    void MergeAction() override;

protected:
    virtual void _ChangeFace();
    void _AddMoveEffect(engine::Vec3 moveLocalPos);

private:
    engine::GameObject* _effectParent = nullptr;
    // The slide and the pulse animate different things, so each only replaces its own kind.
    uint64_t _moveTween = 0;
    uint64_t _pulseTween = 0;
    uint64_t _pulseTimer = 0;

protected:
    GameContext& _ctx;
};

// Blocks show neither numbers nor a changing face.
class BlockCharacterView : public NumberCharacterView {
public:
    using NumberCharacterView::NumberCharacterView;

    void SetupNumber(int) override {}

protected:
    void _ChangeFace() override {}
};
