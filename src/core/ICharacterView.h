// What the board asks of a piece's look; the presentation layer implements it.
#pragma once

#include "core/rules/Define.h"

namespace engine {
class GameObject;
}

class ICharacterView {
public:
    // How long the board waits before it completes a move.
    static constexpr float GetEffectTime() { return _TIME_MERGE + _TIME_MOVE * 0.3f; }

    virtual ~ICharacterView() = default;
    virtual void EffectParent(engine::GameObject* effectParent) = 0;
    virtual void SetupNumber(int number) = 0;
    virtual void SetupLock(bool isLock) = 0;
    virtual void SetPos(Define::Tile tile, int order, bool isAnimated) = 0;
    virtual void MergeAction() = 0;

protected:
    static constexpr float _TIME_MOVE = 0.1f;
    static constexpr float _TIME_MERGE = 0.2f;
};
