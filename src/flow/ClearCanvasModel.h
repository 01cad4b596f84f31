// The clear screen: after the last built-in stage (BASE) the total step score, the credits, a
// replay of that stage's best clear and the way back to the menu; after a world stage (WORLD) a short celebration and
// the stage's information window. Particles flow all the while.
#pragma once

#include <string>

#include "engine/Scene.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
class SponsorAreaModel;

class ClearCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    enum class TYPE : int { BASE = 1, WORLD = 2 };
    static const char* TypeName(TYPE type);

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::Template particleTemplate;  // carries SpriteParticleView
        engine::GameObject* backImage = nullptr;
        engine::Text* clearMessageText = nullptr;
        engine::GameObject* scoreArea = nullptr;
        engine::GameObject* scoreBackImage = nullptr;
        engine::Text* totalScoreText = nullptr;
        engine::GameObject* creditScrollView = nullptr;
        engine::GameObject* menuArea = nullptr;
        engine::Button* rankingButton = nullptr;
        engine::Button* exitButton = nullptr;
        engine::Button* watchButton = nullptr;  // plays back the best clear of the stage just cleared
        engine::GameObject* loadingIcon = nullptr;
        SponsorAreaModel* sponsorArea = nullptr;  // makes the player's entry, then reloads the credits
    };
    void Bind(const Refs& refs);

    // The ranking button opens the leaderboard window, the exit button leads to the menu, the
    // watch button plays back the kept best clear of the last stage.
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
    // The total step score line the screen shows now.
    const std::string& ShownTotalScore() const;

private:
    static constexpr float _CLEAR_MESSAGE_TEXT_END_POS_Y = -210.0f;
    static constexpr float _SPRITE_PARTICLE_RATE = 0.2f;
    // The screen opens as if its particles had been flowing this long.
    static constexpr float _PREFILL_TIME = 8.0f;
    static constexpr float _PHYSICS_STEP = 0.02f;
    static constexpr float _FESTIVE_ALPHA_GAIN = 3.0f;

    void _AddSpriteParticle(int addFrame);
    void _SetupCredit();
    void _StartBGM();
    void _OnClickExitButton();
    void _OnClickWatchButton();
    void _ToMenuLevel();
    void _ShowTypeBase();
    void _ShowTypeWorld();
    void _At(double seconds, std::function<void()> fn);
    engine::Vec2 _LayerSize() const;

    Refs _refs;
    TYPE _type = TYPE::BASE;
};
