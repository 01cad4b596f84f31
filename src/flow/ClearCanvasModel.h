// The clear screen: after the last built-in stage (BASE) the total step score, the credits and the
// way back to the menu; after a world stage (WORLD) a short celebration and the stage's
// information window. Particles flow all the while.
#pragma once

#include <string>

#include "engine/Scene.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
}

class ClearCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    enum class TYPE : int { BASE = 1, WORLD = 2 };
    static const char* TypeName(TYPE type);

    static constexpr float _CLEAR_MESSAGE_TEXT_END_POS_Y = -210.0f;
    static constexpr float _SPRITE_PARTICLE_RATE = 0.2f;
    // The screen opens as if its particles had been flowing this long.
    static constexpr float _PREFILL_TIME = 8.0f;
    static constexpr float _PHYSICS_STEP = 0.02f;

    // Scene references.
    engine::Template _particleTemplate;  // carries SpriteParticleView
    engine::GameObject* _backImage = nullptr;
    engine::GameObject* _clearMessageText = nullptr;
    engine::GameObject* _scoreArea = nullptr;
    engine::GameObject* _scoreBackImage = nullptr;
    engine::GameObject* _totalScoreText = nullptr;
    engine::GameObject* _creditScrollView = nullptr;
    engine::GameObject* _menuArea = nullptr;
    engine::GameObject* _rankingButton = nullptr;
    engine::GameObject* _shareButton = nullptr;
    engine::GameObject* _exitButton = nullptr;
    engine::GameObject* _loadingIcon = nullptr;

    // The ranking button opens the leaderboard window, the exit button leads to the menu.
    void OnCreate() override;
    void FixedUpdate() override;
    void SetEnableButtons(bool) override {}

    // Prepares the screen while the transition covers it.
    void Setup(TYPE type);
    // The phase CLEAR has begun: the sequence of the type runs.
    void ChangedClearPhase();
    TYPE Type() const { return _type; }
    // The total step score as shown, "-" for none.
    std::string TotalScoreText() const;

    void _AddSpriteParticle(int addFrame);
    void _SetupCreadit();
    void _StartBGM();
    void _OnClickExitButton();
    void _ToMenuLevel();

private:
    void _ShowTypeBase();
    void _ShowTypeWorld();
    void _At(double seconds, std::function<void()> fn);
    engine::Vec2 _LayerSize() const;

    TYPE _type = TYPE::BASE;
};
