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

    // What every piece has, blocks too: the lock over it, and the streak a slide leaves behind.
    struct PieceRefs {
        engine::GameObject* lock = nullptr;
        // Optional: the editor's chips never slide, so they have none.
        engine::Template trailTemplate;
    };
    // A numbered piece's parts and the sprites they show; the board's pieces and the editor's
    // chips are built with the same ones.
    struct Refs {
        PieceRefs piece;
        engine::GameObject* eye = nullptr;
        engine::GameObject* sign = nullptr;
        engine::GameObject* fig1 = nullptr;
        engine::GameObject* fig2 = nullptr;
        engine::GameObject* fig3 = nullptr;
        engine::GameObject* infinity = nullptr;
        std::string bodyPlusSp, bodyZeroSp, bodyMinusSp;
        std::string signPlusSp, signZeroSp, signMinusSp;
        std::vector<std::string> eyeSpAry;
        std::array<std::string, 10> numberSpAry;
    };
    // Before the piece enters the scene; names any part left empty and stops there.
    void Bind(const Refs& refs);

    void OnCreate() override { _ChangeFace(); }

    void EffectParent(engine::GameObject* effectParent) override { _effectParent = effectParent; }
    void SetupNumber(int number) override;
    void SetupLock(bool isLock) override;
    void SetPos(Define::Tile tile, int order, bool isAnimated) override;
    void MergeAction() override;

protected:
    // Binds only the parts every piece has (blocks show no number).
    void _BindPiece(const PieceRefs& refs);
    virtual void _ChangeFace();
    void _AddMoveEffect(engine::Vec3 moveLocalPos);

private:
    Refs _refs;
    engine::GameObject* _effectParent = nullptr;
    // The slide and the pulse animate different things, so each only replaces its own kind.
    uint64_t _moveTween = 0;
    uint64_t _pulseTween = 0;
    uint64_t _pulseTimer = 0;

protected:
    GameContext& _ctx;
};

// Blocks show neither numbers nor a changing face: only the lock and the streak.
class BlockCharacterView : public NumberCharacterView {
public:
    using NumberCharacterView::NumberCharacterView;

    void Bind(const PieceRefs& refs) { _BindPiece(refs); }

    void SetupNumber(int) override {}

protected:
    void _ChangeFace() override {}
};
