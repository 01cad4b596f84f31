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
#include "engine/SceneRefs.h"
#include "engine/ui/Image.h"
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
#include "session/ReplayFlow.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"

namespace {

using PHASE = MainController::PHASE;

// The sound controller may be absent, in which case the cue is dropped and the transition goes on
// silently.
void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

void SetScaleXY(engine::Component& part, float sx, float sy) {
    part.gameObject().transform().localScale = {sx, sy, 1.0f};
}

}  // namespace

// Must run before either phase method, because they use the stored parts without checking them for
// null.
void ScreenCanvasModel::Bind(const Refs& refs) {
    engine::RequireRefs("ScreenCanvasModel", {{"fullScreenArea", refs.fullScreenArea},
                                              {"fullScreenImageL", refs.fullScreenImageL},
                                              {"fullScreenImageR", refs.fullScreenImageR},
                                              {"effectArea", refs.effectArea},
                                              {"resultArea", refs.resultArea},
                                              {"donutsEffect", refs.donutsEffect},
                                              {"praiseText", refs.praiseText},
                                              {"helpedText", refs.helpedText},
                                              {"stepScoreArea", refs.stepScoreArea},
                                              {"stepScoreText", refs.stepScoreText},
                                              {"stepScoreInfinityImage", refs.stepScoreInfinityImage},
                                              {"bestScoreText", refs.bestScoreText},
                                              {"particleTemplate", refs.particleTemplate}});
    _refs = refs;
}

// The delay counts from this call. Both phase methods queue their steps in one go, so the seconds
// written there are offsets from the start of the phase, not gaps between steps.
void ScreenCanvasModel::_At(double seconds, std::function<void()> fn) {
    scene().timers().After(seconds, &gameObject(), std::move(fn));
}

// The slide starts from where the part stands now, so one method serves both entry and exit. For
// an entry the caller has to place the part at _HiddenY first.
void ScreenCanvasModel::_SlideY(engine::RectTransform& rect, float toY, float duration, engine::Ease ease) {
    const float from = rect.anchoredPosition().y;
    engine::RectTransform* moved = &rect;
    scene().tweens().To(&rect.gameObject(), from, toY, duration, ease,
                        [moved](float y) { moved->SetAnchoredPositionY(y); });
}

// The side is chosen by comparing addresses with the bound best label. With labels 60 high, the
// count waits at -100 + 60 = -40 and the best label at -100 - 60 = -160.
float ScreenCanvasModel::_HiddenY(const engine::RectTransform& rect) const {
    // The count comes from above and the best label from below, so neither passes over the other.
    const float away = &rect == _refs.bestScoreText ? -rect.Size().y : rect.Size().y;
    return READY_STEP_SCORE_POS_Y + away;
}

std::vector<engine::RectTransform*> ScreenCanvasModel::_ShownResultLabels() const {
    if (_isBest) return {_refs.stepScoreArea, _refs.bestScoreText};
    return {_refs.stepScoreArea};
}

// Width plus height is more than the layer's diagonal, so a centred square of this side covers the
// layer at whatever angle it is turned to. A layer of 800 by 600 gets a side of 1400 against a
// diagonal of 1000.
void ScreenCanvasModel::_SetupPanels(engine::Color dark, engine::Color light) {
    const engine::Vec2 layer = gameObject().GetComponent<engine::RectTransform>()->Size();
    const float side = layer.x + layer.y;
    _refs.fullScreenArea->SetSize({side, side});
    _refs.fullScreenArea->gameObject().transform().localRotationZ = _READY_START_ROTATION;
    for (engine::Image* panel : {_refs.fullScreenImageL, _refs.fullScreenImageR}) {
        // At zero width the panels show nothing, so the colours and the angle can change unseen
        // before _ClosePanels widens them.
        panel->gameObject().transform().localScale.x = 0.0f;
    }
    _refs.fullScreenImageL->color = dark;
    _refs.fullScreenImageR->color = light;
}

// Half scale on both panels is the closed state, reached after 0.5 s. Work that must stay hidden
// has to be scheduled later than that and before _OpenPanels begins to narrow them.
void ScreenCanvasModel::_ClosePanels() {
    for (engine::Image* image : {_refs.fullScreenImageL, _refs.fullScreenImageR}) {
        engine::GameObject* panel = &image->gameObject();
        scene().tweens().To(panel, 0.0f, 0.5f, 0.5f, engine::Ease::OUT_SINE,
                            [panel](float s) { panel->transform().localScale.x = s; });
    }
}

void ScreenCanvasModel::_OpenPanels(double at) {
    _At(at, [this] {
        engine::GameObject* area = &_refs.fullScreenArea->gameObject();
        scene().tweens().To(area, _READY_START_ROTATION, _READY_END_ROTATION, 0.35f, engine::Ease::IN_OUT_QUAD,
                            [area](float r) { area->transform().localRotationZ = r; });
    });
    _At(at + 0.35, [this] {
        for (engine::Image* image : {_refs.fullScreenImageL, _refs.fullScreenImageR}) {
            engine::GameObject* panel = &image->gameObject();
            // The start value is read when the timer fires, so the narrowing continues from the
            // panels' real width without a jump.
            scene().tweens().To(panel, panel->transform().localScale.x, 0.0f, 0.35f, engine::Ease::IN_SINE,
                                [panel](float s) { panel->transform().localScale.x = s; });
        }
    });
}

void ScreenCanvasModel::ChangedReadyPhase() {
    // ChangedResultPhase leaves this area active when it ends, so a plain change of screen has to
    // put it away.
    _refs.resultArea->SetActive(false);
    _SetupPanels(_DARK_BROWN, _LIGHT_BROWN);
    _ClosePanels();
    _At(0.25, [this] { PlaySe(_ctx, SeList::ID_004); });
    // The panels are shut at 0.5 s and start to turn at 0.95 s, so the switch of board or canvas
    // happens behind them. It also has to come before _CheckToNextPhase, which picks the phase
    // from the level set here.
    _At(0.6, [this] { _SetupNextPhase(); });
    _OpenPanels(0.95);
    // This falls 0.525 s into the opening, halfway through the narrowing of the panels.
    _At(1.475, [this] {
        PlaySe(_ctx, SeList::ID_005);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
    _At(READY_TIME, [this] { _CheckToNextPhase(); });
}

// Runs the whole result on one timeline, then the same build and opening as a plain change. Score
// and level are read at once, because _SetupNextPhase later moves the level on and may reset the
// score. The main controller must exist.
void ScreenCanvasModel::ChangedResultPhase() {
    MainController& main = *_ctx.controllers.Main();
    const int s = main.StepScore();
    const int b = _ctx.play.ResultBest(_ctx.play.Level(), s);
    _isBest = b == s;
    // A best result holds the display 0.15 s longer to make up for its label's later entry. Steps
    // from the exit onwards add this, so the phase ends at 4.10 s instead of 3.95 s.
    const double e = _isBest ? RESULT_BEST_EXTRA : 0.0;

    // The area still holds the previous result: show this stage's values from the first frame.
    _isStepScoreCount = false;
    // Scores from 100 up show the sign in place of the number: 99 is written out, 100 is not. The
    // same limit decides below whether a count runs.
    const bool infinite = s >= 100;
    _refs.stepScoreInfinityImage->SetActive(infinite);
    _refs.stepScoreText->gameObject().SetActive(!infinite);
    _ShowStepScore(static_cast<float>(s));
    _SetStepScoreAlpha(0.0f);  // unseen over the board until it slides in
    _refs.bestScoreText->gameObject().SetActive(false);
    _refs.resultArea->SetActive(true);
    for (engine::RectTransform* rect : {_refs.stepScoreArea, _refs.bestScoreText}) {
        rect->SetAnchoredPositionY(_HiddenY(*rect));
    }
    _refs.donutsEffect->gameObject().SetActive(false);
    _refs.praiseText->color.a = 0.0f;
    SetScaleXY(*_refs.praiseText, 0.5f, 0.5f);
    _refs.helpedText->SetActive(false);
    _SetupPanels(_DARK_PINK, _LIGHT_PINK);

    _ClosePanels();
    _At(0.25, [this] { PlaySe(_ctx, SeList::ID_004); });
    // The panels have just closed, so the praise appears on a covered screen. Its fade and its
    // growth are separate tweens on one object and run side by side.
    _At(0.5, [this] {
        _refs.helpedText->SetActive(_ctx.play.Helped());
        engine::Text* praise = _refs.praiseText;
        scene().tweens().To(&praise->gameObject(), 0.0f, 1.0f, 0.5f, engine::Ease::OUT_SINE,
                            [praise](float a) { praise->color.a = a; });
        scene().tweens().To(&praise->gameObject(), 0.5f, 1.0f, 0.5f, engine::Ease::OUT_BACK,
                            [praise](float k) { SetScaleXY(*praise, k, k); });
    });
    _At(0.7, [this, s] {
        _SlideY(*_refs.stepScoreArea, READY_STEP_SCORE_POS_Y, 0.5f, engine::Ease::OUT_BACK);
        _SetStepScoreAlpha(1.0f);
        // With the sign on show there is no number to count, so just the slide is needed.
        if (s >= 100) return;
        // The count runs down from 99, the highest number that is written out, to the real score.
        // FixedUpdate does the steps once the flag is set.
        _nowStepScore = 99.0f;
        _targetStepScore = static_cast<float>(s);
        _isStepScoreCount = true;
        // The text still holds the final score from the setup above. Writing 99 now keeps that
        // score from showing before the first FixedUpdate.
        _ShowStepScore(_nowStepScore);
    });
    _At(0.85, [this] {
        _StartDonutsEffect();
        PlaySe(_ctx, SeList::ID_011);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
    });
    _At(1.05, [this] { _StartSpriteParticle(); });
    if (_isBest) {
        // The count's own slide runs from 0.7 to 1.2 s, so the best label sets off as the count
        // comes to rest.
        _At(1.2, [this] {
            _refs.bestScoreText->gameObject().SetActive(true);
            _SlideY(*_refs.bestScoreText, READY_STEP_SCORE_POS_Y, 0.5f, engine::Ease::OUT_BACK);
            PlaySe(_ctx, SeList::ID_010);
        });
    }
    // The labels need 0.35 s to leave and are gone at 2.80 + e, just before the next screen is
    // built at 2.9 + e. _isBest must keep its value until now, since _ShownResultLabels reads it
    // to choose what slides out.
    _At(2.45 + e, [this] {
        _refs.helpedText->SetActive(false);
        engine::Text* praise = _refs.praiseText;
        scene().tweens().To(&praise->gameObject(), praise->color.a, 0.0f, 0.35f, engine::Ease::IN_SINE,
                            [praise](float a) { praise->color.a = a; });
        for (engine::RectTransform* rect : _ShownResultLabels()) {
            _SlideY(*rect, _HiddenY(*rect), 0.35f, engine::Ease::IN_BACK);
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

// Sets both the number and the sign, so the caller need not know which of them is active.
void ScreenCanvasModel::_SetStepScoreAlpha(float alpha) {
    _refs.stepScoreText->color.a = alpha;
    if (auto* sign = _refs.stepScoreInfinityImage->GetComponent<engine::Image>()) sign->color.a = alpha;
}

// The fraction is cut off, not rounded, and the wording follows the cut number: 1.9 shows as 1 and
// takes ui_result_008, while 0 and 2 take ui_result_007.
void ScreenCanvasModel::_ShowStepScore(float value) {
    const int count = static_cast<int>(std::trunc(value));
    const std::string pattern = _ctx.texts.GetText(count == 1 ? "ui_result_008" : "ui_result_007", true);
    _refs.stepScoreText->text = FormatText(pattern, {std::to_string(count)});
}

// Each step closes 15% of the gap, so the count starts fast and slows down. From 99 to 9 it goes
// 99, 85.5, 74.025 and arrives after 42 steps.
void ScreenCanvasModel::FixedUpdate() {
    if (!_isStepScoreCount) return;
    if (_nowStepScore == _targetStepScore) {
        _isStepScoreCount = false;
    } else {
        _nowStepScore += (_targetStepScore - _nowStepScore) * 0.15f;
        // The snap makes the two values exactly equal, which the test above relies on to end the
        // count on the following step. Without it the steps would go on shrinking near the target.
        if (std::abs(_targetStepScore - _nowStepScore) < 0.1f) _nowStepScore = _targetStepScore;
    }
    _ShowStepScore(_nowStepScore);
}

// The ring grows for 0.65 s while its alpha rises to 0.4 in 0.2 s, holds, and falls from 0.45 s
// on. Both end at 0.65 s, so it vanishes at full size. If one time changes, the others must
// follow.
void ScreenCanvasModel::_StartDonutsEffect() {
    engine::Image* ring = _refs.donutsEffect;
    engine::GameObject* object = &ring->gameObject();
    object->SetActive(true);
    ring->color.a = 0.0f;
    SetScaleXY(*ring, 0.0f, 0.0f);
    engine::Tweens& tweens = scene().tweens();
    tweens.To(object, 0.0f, 1.0f, 0.65f, engine::Ease::OUT_QUAD, [ring](float k) { SetScaleXY(*ring, k, k); });
    tweens.To(object, 0.0f, 0.4f, 0.2f, engine::Ease::OUT_SINE, [ring](float a) { ring->color.a = a; });
    scene().timers().After(0.45, object, [ring, object, &tweens] {
        tweens.To(object, 0.4f, 0.0f, 0.2f, engine::Ease::IN_SINE, [ring](float a) { ring->color.a = a; });
    });
}

// Spawns the burst and keeps no hold on it: each particle destroys itself in
// SpriteParticleView::_Move. The template must carry that component, as the pointer is used
// unchecked.
void ScreenCanvasModel::_StartSpriteParticle() {
    for (int i = 0; i < 100; ++i) {
        engine::GameObject& particle = scene().Instantiate(_refs.particleTemplate, _refs.effectArea);
        const bool square = _ctx.random.Value() < 0.5f;
        particle.GetComponent<SpriteParticleView>()->Setup(
            SpriteParticleView::TYPE::EXPLOSION, square ? SpriteParticleView::SP::SQUARE : SpriteParticleView::SP::SIGN,
            _ctx.random);
    }
}

// A slot that is not found counts as not uploaded, which leads to the editor and not to the menu.
bool ScreenCanvasModel::_IsSlotUploaded() const {
    const SaveManager::SlotData* slot = _ctx.save.GetSlotData(_ctx.play.SlotId());
    return slot && !slot->editStageObjId.empty();
}

// Must run while the panels are closed. The level is advanced first, and the replay, the kind and
// the canvas below all follow from the new value, so a second call in one transition would advance
// it again.
void ScreenCanvasModel::_SetupNextPhase() {
    ControllerManager& cm = _ctx.controllers;
    MainController& main = *cm.Main();
    StageController* stage = cm.Stage();
    UiController* ui = cm.Ui();
    _ctx.play.SetLevel(_ctx.play.NextLevel());
    _ctx.play.SetPlus(true);
    const int level = _ctx.play.Level();
    _ctx.replay.Enter(level);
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
            // An uploaded slot leads to the menu in place of the editor. _ToNextPhase makes the
            // same test, and the two must agree or the visible canvas and the phase would differ.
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
        case KIND::WORLD: {
            if (stage) {
                stage->HideEditArea();
                stage->CreateStageModeWorld();
            }
            if (ui) ui->ShowPlayCanvas(static_cast<int>(PlayCanvasModel::MODE::WORLD));
            // A replay is no try.
            auto* world = _ctx.worldStages.GetWorldStageData(_ctx.play.WorldObjectId());
            if (world && !_ctx.replay.IsActive()) world->SetTry(true);
            break;
        }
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
    // Reached just by the three kinds that start a board; the others return above and leave step
    // and score as they were.
    main.SetStep(0);
    main.SetStepScore(0);
}

// Ends the transition by hiding this layer and entering the phase that fits the level
// _SetupNextPhase chose. That method has already put up the canvas, so this one deals with phase
// and music.
void ScreenCanvasModel::_ToNextPhase() {
    gameObject().SetActive(false);
    ControllerManager& cm = _ctx.controllers;
    MainController& main = *cm.Main();
    SoundController* sound = cm.Sound();
    const int level = _ctx.play.Level();
    // Taken before NextPhase is called, so the music tests below judge by where the transition
    // came from.
    const PHASE prev = main.PrevPhase();
    auto play = [sound](int id) {
        if (sound) sound->PlayBgm(id);
    };
    using KIND = PlayFlow::KIND;
    switch (PlayFlow::KindOf(level)) {
        case KIND::TITLE:
        case KIND::MENU:
            main.NextPhase(PlayFlow::KindOf(level) == KIND::TITLE ? PHASE::TITLE : PHASE::MENU);
            // Coming from the menu, no track is started and whatever is playing carries on.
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
            // Music is started on entry from the menu, the editor or the clear screen. From other
            // phases the running track is left alone, so it does not restart between boards.
            if (prev == PHASE::MENU || prev == PHASE::EDIT || prev == PHASE::CLEAR) play(BgmList::ID_002);
            break;
    }
}
