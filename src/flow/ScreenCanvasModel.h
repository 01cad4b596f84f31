// The full-screen layer that runs every change of screen and every result: two panels close
// over the screen, the next board or screen is built while it is covered, the panels open.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}

class ScreenCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    static constexpr float READY_STEP_SCORE_POS_Y = -100.0f;
    static constexpr float READY_TIME = 1.65f;
    static constexpr float RESULT_TIME = 3.95f;
    static constexpr float RESULT_BEST_EXTRA = 0.15f;

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::RectTransform* fullScreenArea = nullptr;
        engine::Image* fullScreenImageL = nullptr;
        engine::Image* fullScreenImageR = nullptr;
        engine::GameObject* effectArea = nullptr;
        engine::GameObject* resultArea = nullptr;
        engine::Image* donutsEffect = nullptr;
        engine::Text* praiseText = nullptr;
        engine::RectTransform* stepScoreArea = nullptr;
        engine::Text* stepScoreText = nullptr;
        engine::GameObject* stepScoreInfinityImage = nullptr;
        engine::RectTransform* bestScoreText = nullptr;
        engine::Template particleTemplate;  // carries SpriteParticleView
    };
    void Bind(const Refs& refs);

    void SetEnableButtons(bool) override {}
    void FixedUpdate() override;

    void ChangedReadyPhase();
    void ChangedResultPhase();
    // The best for the result just recorded: whether this result shows the best label.
    bool IsBestResult() const { return _isBest; }

private:
    static constexpr float _READY_START_ROTATION = -45.0f;
    static constexpr float _READY_END_ROTATION = 45.0f;
    static constexpr engine::Color _DARK_BROWN{68 / 255.0f, 25 / 255.0f, 12 / 255.0f, 1.0f};
    static constexpr engine::Color _LIGHT_BROWN{114 / 255.0f, 64 / 255.0f, 30 / 255.0f, 1.0f};
    static constexpr engine::Color _DARK_PINK{230 / 255.0f, 79 / 255.0f, 88 / 255.0f, 1.0f};
    static constexpr engine::Color _LIGHT_PINK{255 / 255.0f, 104 / 255.0f, 99 / 255.0f, 1.0f};

    void _SetupPanels(engine::Color dark, engine::Color light);
    void _ClosePanels();
    void _OpenPanels(double at);
    void _SetupNextPhase();
    void _CheckToNextPhase() { _ToNextPhase(); }
    void _ToNextPhase();
    void _StartDonutsEffect();
    void _StartSpriteParticle();
    void _At(double seconds, std::function<void()> fn);
    void _SlideY(engine::RectTransform& rect, float toY, float duration, engine::Ease ease);
    void _ShowStepScore(float value);
    void _SetStepScoreAlpha(float alpha);
    bool _IsSlotUploaded() const;
    // The step score area and, after a best, the best label: what slides in and out.
    std::vector<engine::RectTransform*> _ShownResultLabels() const;
    // Where a result label waits before it slides in and after it slides out.
    float _HiddenY(const engine::RectTransform& rect) const;

    Refs _refs;
    bool _isStepScoreCount = false;
    float _nowStepScore = 0.0f;
    float _targetStepScore = 0.0f;
    bool _isBest = false;
};
