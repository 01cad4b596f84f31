// Screen transitions and the result display.
#include "flow/ScreenCanvasModel.h"

#include <cmath>
#include <string>

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Random.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/PlayCanvasModel.h"
#include "flow/SpriteParticleView.h"
#include "flow/UiController.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"

namespace {

using PHASE = MainController::PHASE;

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Graphic* GraphicOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Graphic>() : nullptr;
}

void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

void SetAlpha(engine::GameObject* object, float alpha) {
    if (engine::Graphic* g = GraphicOf(object)) g->color.a = alpha;
}

void SetScaleXY(engine::GameObject* object, float sx, float sy) {
    if (object) object->transform().localScale = {sx, sy, 1.0f};
}

}  // namespace

void ScreenCanvasModel::_At(double seconds, std::function<void()> fn) {
    scene().timers().After(seconds, &gameObject(), std::move(fn));
}

void ScreenCanvasModel::_SlideY(engine::GameObject* object, float toY, float duration, engine::Ease ease) {
    engine::RectTransform* rect = Rect(object);
    if (!rect) return;
    const float from = rect->anchoredPosition().y;
    scene().tweens().To(object, from, toY, duration, ease, [rect](float y) { rect->SetAnchoredPositionY(y); });
}

void ScreenCanvasModel::_SetupPanels(engine::Color dark, engine::Color light) {
    if (engine::RectTransform* area = Rect(_fullScreenArea)) {
        const engine::Vec2 layer = Rect(&gameObject()) ? Rect(&gameObject())->Size() : engine::Vec2{1080, 1920};
        const float side = layer.x + layer.y;
        area->SetSize({side, side});
        _fullScreenArea->transform().localRotationZ = _READY_START_ROTATION;
    }
    for (engine::GameObject* panel : {_fullScreenImageL, _fullScreenImageR}) {
        if (!panel) continue;
        panel->transform().localScale.x = 0.0f;
    }
    if (engine::Graphic* left = GraphicOf(_fullScreenImageL)) left->color = dark;
    if (engine::Graphic* right = GraphicOf(_fullScreenImageR)) right->color = light;
}

void ScreenCanvasModel::_ClosePanels() {
    for (engine::GameObject* panel : {_fullScreenImageL, _fullScreenImageR}) {
        if (!panel) continue;
        scene().tweens().To(panel, 0.0f, 0.5f, 0.5f, engine::Ease::OUT_SINE,
                            [panel](float s) { panel->transform().localScale.x = s; });
    }
}

void ScreenCanvasModel::_OpenPanels(double at) {
    _At(at, [this] {
        if (!_fullScreenArea) return;
        engine::GameObject* area = _fullScreenArea;
        scene().tweens().To(area, _READY_START_ROTATION, _READY_END_ROTATION, 0.35f, engine::Ease::IN_OUT_QUAD,
                            [area](float r) { area->transform().localRotationZ = r; });
    });
    _At(at + 0.35, [this] {
        for (engine::GameObject* panel : {_fullScreenImageL, _fullScreenImageR}) {
            if (!panel) continue;
            scene().tweens().To(panel, panel->transform().localScale.x, 0.0f, 0.35f, engine::Ease::IN_SINE,
                                [panel](float s) { panel->transform().localScale.x = s; });
        }
    });
}

void ScreenCanvasModel::ChangedReadyPhase() {
    if (_resultArea) _resultArea->SetActive(false);
    _SetupPanels(_DARK_BROWN, _LIGHT_BROWN);
    _ClosePanels();
    _At(0.25, [this] { PlaySe(_ctx, SeList::ID_004); });
    _At(0.6, [this] { _SetupNextPhase(); });
    _OpenPanels(0.95);
    _At(1.475, [this] {
        PlaySe(_ctx, SeList::ID_005);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
    _At(READY_TIME, [this] { _CheckToNextPhase(); });
}

void ScreenCanvasModel::ChangedResultPhase() {
    MainController& main = *_ctx.controllers.Main();
    const int s = main.StepScore();
    const int b = _ctx.play.ResultBest(_ctx.play.Level(), s);
    _isBest = b == s;
    const double e = _isBest ? RESULT_BEST_EXTRA : 0.0;

    if (_resultArea) _resultArea->SetActive(true);
    for (engine::GameObject* label : {_stepScoreArea, _bsetScoreText}) {
        if (engine::RectTransform* rect = Rect(label))
            rect->SetAnchoredPositionY(_READY_STEP_SCORE_POS_Y + rect->Size().y);
    }
    if (_donutsEffect) _donutsEffect->SetActive(false);
    SetAlpha(_praiseText, 0.0f);
    SetScaleXY(_praiseText, 0.5f, 0.5f);
    _SetupPanels(_DARK_PINK, _LIGHT_PINK);

    _ClosePanels();
    _At(0.25, [this] { PlaySe(_ctx, SeList::ID_004); });
    _At(0.5, [this] {
        engine::GameObject* praise = _praiseText;
        if (!praise) return;
        scene().tweens().To(praise, 0.0f, 1.0f, 0.5f, engine::Ease::OUT_SINE,
                            [praise](float a) { SetAlpha(praise, a); });
        scene().tweens().To(praise, 0.5f, 1.0f, 0.5f, engine::Ease::OUT_BACK,
                            [praise](float k) { SetScaleXY(praise, k, k); });
    });
    _At(0.7, [this, s] {
        _SlideY(_stepScoreArea, _READY_STEP_SCORE_POS_Y, 0.5f, engine::Ease::OUT_BACK);
        const bool infinite = s >= 100;
        if (_stepScoreInfinityImage) _stepScoreInfinityImage->SetActive(infinite);
        if (_stepScoreText) _stepScoreText->SetActive(!infinite);
        if (infinite) return;
        _nowStepScore = 99.0f;
        _targetStepScore = static_cast<float>(s);
        _isStepScoreCount = true;
        _ShowStepScore(_nowStepScore);
    });
    _At(0.85, [this] {
        _StartDonutsEffect();
        PlaySe(_ctx, SeList::ID_011);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
    });
    _At(1.05, [this] { _StartSpriteParticle(); });
    if (_isBest) {
        _At(1.2, [this] {
            _SlideY(_bsetScoreText, _READY_STEP_SCORE_POS_Y, 0.5f, engine::Ease::OUT_BACK);
            PlaySe(_ctx, SeList::ID_010);
        });
    }
    _At(2.45 + e, [this] {
        if (engine::GameObject* praise = _praiseText) {
            const float from = GraphicOf(praise) ? GraphicOf(praise)->color.a : 1.0f;
            scene().tweens().To(praise, from, 0.0f, 0.35f, engine::Ease::IN_SINE,
                                [praise](float a) { SetAlpha(praise, a); });
        }
        for (engine::GameObject* label : {_stepScoreArea, _isBest ? _bsetScoreText : nullptr}) {
            if (engine::RectTransform* rect = Rect(label)) {
                _SlideY(label, rect->anchoredPosition().y + rect->Size().y, 0.35f, engine::Ease::IN_BACK);
            }
        }
    });
    _At(2.9 + e, [this] { _SetupNextPhase(); });
    _OpenPanels(3.25 + e);
    _At(3.775 + e, [this] {
        PlaySe(_ctx, SeList::ID_005);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
    _At(RESULT_TIME + e, [this] { _CheckToNextPhase(); });
}

void ScreenCanvasModel::_ShowStepScore(float value) {
    engine::Text* text = _stepScoreText ? _stepScoreText->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    const int count = static_cast<int>(std::trunc(value));
    const std::string pattern = _ctx.texts.GetText(count == 1 ? "ui_result_008" : "ui_result_007", true);
    text->text = FormatText(pattern, {std::to_string(count)});
}

void ScreenCanvasModel::FixedUpdate() {
    if (!_isStepScoreCount) return;
    if (_nowStepScore == _targetStepScore) {
        _isStepScoreCount = false;
    } else {
        _nowStepScore += (_targetStepScore - _nowStepScore) * 0.15f;
        if (std::abs(_targetStepScore - _nowStepScore) < 0.1f) _nowStepScore = _targetStepScore;
    }
    _ShowStepScore(_nowStepScore);
}

void ScreenCanvasModel::_StartDonutsEffect() {
    engine::GameObject* ring = _donutsEffect;
    if (!ring) return;
    ring->SetActive(true);
    SetAlpha(ring, 0.0f);
    SetScaleXY(ring, 0.0f, 0.0f);
    engine::Tweens& tweens = scene().tweens();
    tweens.To(ring, 0.0f, 1.0f, 0.65f, engine::Ease::OUT_QUAD, [ring](float k) { SetScaleXY(ring, k, k); });
    tweens.To(ring, 0.0f, 0.4f, 0.2f, engine::Ease::OUT_SINE, [ring](float a) { SetAlpha(ring, a); });
    scene().timers().After(0.45, ring, [ring, &tweens] {
        tweens.To(ring, 0.4f, 0.0f, 0.2f, engine::Ease::IN_SINE, [ring](float a) { SetAlpha(ring, a); });
    });
}

void ScreenCanvasModel::_StartSpriteParticle() {
    if (!_effectArea || !_particleTemplate) return;
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& particle = scene().Instantiate(_particleTemplate, _effectArea);
        if (auto* view = particle.GetComponent<SpriteParticleView>()) {
            const bool square = _ctx.random.Value() < 0.5f;
            view->Setup(SpriteParticleView::TYPE::EXPLOSION,
                        square ? SpriteParticleView::SP::SQUARE : SpriteParticleView::SP::SIGN, _ctx.random);
        }
    }
}

bool ScreenCanvasModel::_IsSlotUploaded() const {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_ctx.play.SlotId());
    return slot && !slot->editStageObjId.empty();
}

void ScreenCanvasModel::_SetupNextPhase() {
    ControllerManager& cm = _ctx.controllers;
    MainController& main = *cm.Main();
    StageController* stage = cm.Stage();
    UiController* ui = cm.Ui();
    _ctx.play.Level(_ctx.play.NextLevel());
    _ctx.play.IsPlus(true);
    const int level = _ctx.play.Level();
    auto hideAreas = [stage] {
        if (!stage) return;
        stage->HidePlayArea();
        stage->HideEditArea();
    };
    using KIND = PlayFlow::KIND;
    const KIND kind = PlayFlow::KindOf(level);
    switch (kind) {
        case KIND::TITLE:
            hideAreas();
            if (ui) ui->ShowTitleCanvas();
            return;
        case KIND::MENU:
            hideAreas();
            if (ui) ui->ShowMenuCanvas();
            return;
        case KIND::CLEAR:
            hideAreas();
            if (ui) ui->ShowClearCanvas();
            return;
        case KIND::EDIT:
            if (!_IsSlotUploaded()) {
                if (stage) {
                    stage->HidePlayArea();
                    stage->ShowEditArea();
                }
                if (ui) ui->ShowEditCanvas();
            } else {
                hideAreas();
                if (ui) ui->ShowMenuCanvas();
            }
            return;
        case KIND::WORLD:
            if (stage) {
                stage->HideEditArea();
                stage->CreateStageModeWorld();
            }
            if (ui) ui->ShowPlayCanvas(static_cast<int>(PlayCanvasModel::MODE::WORLD));
            if (auto* world = _ctx.worldStages.GetWorldStageData(_ctx.play.WorldObjectId())) world->IsTry(true);
            break;
        case KIND::TEST_PLAY:
            if (stage) {
                stage->HideEditArea();
                stage->CreateStageModeTestPlay();
            }
            if (ui) ui->ShowPlayCanvas(static_cast<int>(PlayCanvasModel::MODE::TEST_PLAY));
            break;
        case KIND::BUILT_IN:
            if (stage) {
                stage->HideEditArea();
                stage->CreateStage(level);
            }
            if (ui) ui->ShowPlayCanvas(static_cast<int>(PlayCanvasModel::MODE::NORMAL));
            break;
    }
    main.Step(0);
    main.StepScore(0);
}

void ScreenCanvasModel::_ToNextPhase() {
    gameObject().SetActive(false);
    ControllerManager& cm = _ctx.controllers;
    MainController& main = *cm.Main();
    SoundController* sound = cm.Sound();
    const int level = _ctx.play.Level();
    const PHASE prev = main.PrevPhase();
    auto play = [sound](int id) {
        if (sound) sound->PlayBgm(id);
    };
    using KIND = PlayFlow::KIND;
    switch (PlayFlow::KindOf(level)) {
        case KIND::TITLE:
        case KIND::MENU:
            main.NextPhase(PlayFlow::KindOf(level) == KIND::TITLE ? PHASE::TITLE : PHASE::MENU);
            if (prev != PHASE::MENU) play(BgmList::ID_001);
            break;
        case KIND::CLEAR:
            main.NextPhase(PHASE::CLEAR);
            if (sound) sound->StopBgm();
            break;
        case KIND::EDIT: {
            const bool uploaded = _IsSlotUploaded();
            main.NextPhase(uploaded ? PHASE::MENU : PHASE::EDIT);
            play(uploaded ? BgmList::ID_001 : BgmList::ID_004);
            break;
        }
        case KIND::BUILT_IN:
        case KIND::WORLD:
        case KIND::TEST_PLAY:
            main.NextPhase(PHASE::PLAY);
            if (prev == PHASE::MENU || prev == PHASE::EDIT || prev == PHASE::CLEAR) play(BgmList::ID_002);
            break;
    }
}
