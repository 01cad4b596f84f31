// One stage button of the menu's stage grid: its level, best step count and lock.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class StageSelectButtonModel : public engine::Component {
public:
    explicit StageSelectButtonModel(GameContext& ctx) : _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _stageLevelText = nullptr;
    engine::GameObject* _stageLevelInfinityImage = nullptr;
    engine::GameObject* _bestStepScoreIcon = nullptr;
    engine::GameObject* _bestStepScoreText = nullptr;
    engine::GameObject* _bestStepScoreInfinityImage = nullptr;
    engine::GameObject* _lockIconImage = nullptr;
    // The stage's par (its fewest steps), and the crown that takes the star's place when the
    // best meets it.
    engine::GameObject* _parText = nullptr;
    engine::GameObject* _crownImage = nullptr;

    // Wires the button's click.
    void OnCreate() override;

    void Setup(int32_t stageLevel);
    // Shows the lock or the best step count from the save.
    void Setup();
    bool IsLocked() const { return _isLocked; }
    int32_t StageLevel() const { return _stageLevel; }

private:
    void _OnClickButton();

    int32_t _stageLevel = 0;
    bool _isLocked = false;
    GameContext& _ctx;
};
