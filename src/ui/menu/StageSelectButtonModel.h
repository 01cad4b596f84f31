// One stage button of the menu's stage grid: its level, best step count and lock, and the way to
// watch its best clear.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class GameObject;
class Text;
}

class LocalizedTextView;

class StageSelectButtonModel : public engine::Component {
public:
    // The stage's par (its fewest steps), and the crown that takes the star's place when the
    // best meets it.
    struct Refs {
        engine::Button* button = nullptr;  // the object's own
        engine::Text* stageLevelText = nullptr;
        engine::GameObject* stageLevelInfinityImage = nullptr;
        engine::GameObject* bestStepScoreIcon = nullptr;
        engine::Text* bestStepScoreText = nullptr;
        engine::GameObject* bestStepScoreInfinityImage = nullptr;
        engine::GameObject* lockIconImage = nullptr;
        LocalizedTextView* parText = nullptr;  // "PAR {0}"
        engine::GameObject* crownImage = nullptr;
        // Marks a clear made before its moves were kept: the leaderboard needs a new one.
        engine::GameObject* clearAgainMark = nullptr;
        // Plays the kept best clear back; shown while the save keeps its moves.
        engine::Button* watchButton = nullptr;
    };

    StageSelectButtonModel(GameContext& ctx, const Refs& refs);

    // Wires the button's click.
    void OnCreate() override;

    void Setup(int32_t stageLevel);
    // Shows the lock or the best step count from the save.
    void Setup();
    bool IsLocked() const { return _isLocked; }
    int32_t StageLevel() const { return _stageLevel; }

private:
    void _OnClickButton();
    void _OnClickWatchButton();

    Refs _refs;
    int32_t _stageLevel = 0;
    bool _isLocked = false;
    GameContext& _ctx;
};
