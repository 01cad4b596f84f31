// Play screen and play buttons.
#include "flow/PlayCanvasModel.h"

#include <cmath>
#include <string>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/InputController.h"
#include "core/MainStageController.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/HintFlow.h"
#include "session/PlayFlow.h"
#include "session/ReplayFlow.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"
#include "ui/CommonButtonView.h"

namespace {

using PHASE = MainController::PHASE;

// Drives the play screen and its buttons. Setup fills the labels for the coming level; each frame
// Update then refreshes the step score, runs the hint cycle and lets an active replay make its
// next move on the board. The buttons share a base that turns clicks and key events into one
// action, which goes to the play flow, the stage or the UI. Bind must run before OnCreate, which
// uses the bound parts, and a main controller must be registered before a frame runs, as Main
// dereferences it.
MainController& Main(GameContext& ctx) { return *ctx.controllers.Main(); }

}  // namespace

void PlayCanvasModel::Bind(const Refs& refs) {
    engine::RequireRefs("PlayCanvasModel", {{"normalMode", refs.normalMode},
                                            {"testPlayMode", refs.testPlayMode},
                                            {"bestStepScoreText", refs.bestStepScoreText},
                                            {"bestStepScoreInfinityImage", refs.bestStepScoreInfinityImage},
                                            {"stepScoreText", refs.stepScoreText},
                                            {"stepScoreInfinityImage", refs.stepScoreInfinityImage},
                                            {"stageNameText", refs.stageNameText},
                                            {"stopButton", refs.stopButton},
                                            {"switchButton", refs.switchButton},
                                            {"hintArrow", refs.hintArrow},
                                            {"retryButton", refs.retryButton},
                                            {"undoButton", refs.undoButton},
                                            {"menuButton", refs.menuButton},
                                            {"replayMode", refs.replayMode},
                                            {"replayProgressText", refs.replayProgressText},
                                            {"replayPauseButton", refs.replayPauseButton},
                                            {"replayPauseText", refs.replayPauseText},
                                            {"replayStepBackButton", refs.replayStepBackButton},
                                            {"replayStepForwardButton", refs.replayStepForwardButton},
                                            {"replaySpeedButton", refs.replaySpeedButton},
                                            {"replaySpeedText", refs.replaySpeedText},
                                            {"replayExitButton", refs.replayExitButton}});
    _refs = refs;
}

void PlayCanvasModel::OnCreate() {
    engine::GameObject* self = &gameObject();
    _refs.stopButton->onClick.Add([this] { _OnClickStopButton(); }, self);
    ReplayFlow& replay = _ctx.replay;
    _refs.replayPauseButton->onClick.Add([&replay] { replay.TogglePause(); }, self);
    _refs.replayStepBackButton->onClick.Add([&replay] { replay.StepBack(); }, self);
    _refs.replayStepForwardButton->onClick.Add([&replay] { replay.StepForward(); }, self);
    _refs.replaySpeedButton->onClick.Add([&replay] { replay.NextSpeed(); }, self);
    _refs.replayExitButton->onClick.Add([this] { _ctx.play.GoTo(_ctx.replay.ExitLevel()); }, self);
}

void PlayCanvasModel::Update() {
    if (_mode != MODE::TEST_PLAY) _UpdateStepScore();
    // A new request is taken before _UpdateHint, so its state shows in this same frame; the replay
    // comes last, so its move reaches the stamp check in the next one.
    if (_ctx.hints.TakeRequest()) _AskHint();
    _UpdateHint();
    _UpdateReplay();
}

void PlayCanvasModel::_UpdateReplay() {
    const ReplayFlow& replay = _ctx.replay;
    if (!replay.IsActive()) return;
    _refs.replayProgressText->text = std::to_string(replay.At()) + " / " + std::to_string(replay.Of());
    _refs.replayPauseText->text = _ctx.texts.GetText(replay.IsPaused() ? "ui_replay_003" : "ui_replay_002");
    _refs.replaySpeedText->text = std::to_string(replay.Speed()) + "x";
    MainController& main = Main(_ctx);
    StageController* stage = _ctx.controllers.Stage();
    MainStageController* board = stage ? stage->MainStage() : nullptr;
    // The labels above refresh in any phase, but the board gets an action only in play and at
    // rest. Next is not called while a move runs, so no action is drawn that the board could not
    // take yet.
    if (main.Phase() != PHASE::PLAY || !board || board->IsMoving()) return;
    // The board counts as a play does; stepping back takes back what it counted.
    main.SetStep(replay.Step());
    main.SetStepScore(replay.StepScore());
    const ReplayFlow::BoardAction next = _ctx.replay.Next(scene().time().unscaledDeltaTime);
    switch (next.action) {
        case 0: return;
        case 'S':
            _ctx.play.SetPlus(next.isPlus);
            _refs.switchButton->SetupSwitch(true);
            return;
        case 'B': board->BackStep(); return;
        default: {
            // A swipe taken back by an undo is made again in the mode it was first made in.
            using MOVE = MainStageController::MOVE;
            const MOVE move = next.action == 'L'   ? MOVE::LEFT
                              : next.action == 'U' ? MOVE::UP
                              : next.action == 'R' ? MOVE::RIGHT
                                                   : MOVE::DOWN;
            _ctx.play.SetPlus(next.isPlus);
            board->Swipe(move);
            // Back to the replay's own mode, which can differ from the one the swipe was made in.
            _ctx.play.SetPlus(replay.IsPlus());
        }
    }
}

// Packs step, step score and mode into one number, so a single comparison tells whether the board
// moved on. Scores from 0 to the maximum never overlap between steps, and the lowest bit is the
// mode. If the maximum were 99, step 3 with score 7 in plus mode would give (3 * 100 + 7) * 2 + 1
// = 615.
long PlayCanvasModel::_BoardStamp() const {
    const MainController& main = Main(_ctx);
    const long steps = static_cast<long>(main.Step()) * (Define::MAX_STAGE_STEP_SCORE + 1) + main.StepScore();
    return steps * 2 + (_ctx.play.IsPlus() ? 1 : 0);
}

void PlayCanvasModel::_AskHint() {
    const StageController* stage = _ctx.controllers.Stage();
    const MainStageController* board = stage ? stage->MainStage() : nullptr;
    if (!board || !PlayFlow::OffersHints(_ctx.play.Level())) return;
    HintSolver::Position position;
    position.board = board->Snapshot();
    position.isPlus = _ctx.play.IsPlus();
    position.allowSwitch = !_ctx.play.IsModeLocked();
    position.stepsTaken = Main(_ctx).StepScore();
    // The position and the stamp are taken together, so the stamp identifies the very board the
    // answer is for.
    _ctx.hints.Ask(position, _BoardStamp());
    _ctx.play.FollowHints();
    _retryOffered = false;
}

void PlayCanvasModel::_UpdateHint() {
    HintFlow& hints = _ctx.hints;
    const bool playing = Main(_ctx).Phase() == PHASE::PLAY;
    // A counted move or a switch changes the stamp, and the old answer would then point at the
    // wrong board, so it is dropped, as it is when the phase leaves PLAY.
    if (hints.Asked() && (!playing || hints.Stamp() != _BoardStamp())) hints.Drop();
    // Once asked, the hint follows the board: each board the play comes to is asked about when
    // its move has settled, until a search runs out of budget (nothing proven: the player is told
    // and may ask again).
    const StageController* stage = _ctx.controllers.Stage();
    const MainStageController* board = stage ? stage->MainStage() : nullptr;
    if (_ctx.play.FollowsHints() && !hints.Asked() && !hints.GaveUp() && playing && board && !board->IsMoving()) {
        _AskHint();
    }
    if (hints.Asked() && hints.Current().state == HintSolver::STATE::OUT_OF_BUDGET) {
        // GiveUp makes the check above stop asking, so the message does not return each frame.
        hints.GiveUp();
        _ctx.windows.Message(_ctx.texts.GetText("ui_play_010", true), MessageMode::ONE);
    }
    const HintSolver::Answer& answer = hints.Current();
    const bool ready = hints.Asked() && answer.state == HintSolver::STATE::READY;
    // Either answer counts as help: an action to show, or the news that the board cannot be
    // cleared. This runs every frame while the answer stands, so marking has to bear repetition.
    if (ready || (hints.Asked() && answer.state == HintSolver::STATE::UNCLEARABLE)) _ctx.play.MarkHelped();
    // 0 is passed while nothing is ready, which hides the arrow and puts the switch back to normal
    // size.
    _ShowHint(ready ? answer.action : 0);
    if (!hints.Asked() || answer.state != HintSolver::STATE::UNCLEARABLE || _retryOffered) return;
    // Without this flag the question would open again every frame while the answer stands.
    _retryOffered = true;
    _ctx.windows.Message(_ctx.texts.GetText("ui_play_009", true), MessageMode::TWO,
                         [this] { _ctx.play.GoTo(_ctx.play.Level()); });
}

void PlayCanvasModel::_ShowHint(char action) {
    // 'S' asks for the switch and goes to the pulse below; other non-zero actions are swipes shown
    // by the arrow.
    const bool swipe = action != 0 && action != 'S';
    engine::GameObject& arrow = *_refs.hintArrow;
    arrow.SetActive(swipe);
    if (swipe) {
        // The arrow points right unrotated, so 'R' falls through to 0 degrees.
        const float angle = action == 'U' ? 90.0f : action == 'L' ? 180.0f : action == 'D' ? 270.0f : 0.0f;
        // A slow beat, so the arrow reads as a gesture to make rather than part of the board.
        const float beat = 1.0f + 0.12f * std::sin(scene().time().realtime * 6.0f);
        arrow.transform().localRotationZ = angle;
        arrow.transform().localScale = {beat, beat, 1.0f};
    }
    engine::GameObject& sw = _refs.switchButton->gameObject();
    // The scale swings between 0.9 and 1.1 for 'S'; for other actions it is exactly 1, which also
    // ends an earlier pulse.
    const float pulse = action == 'S' ? 1.0f + 0.1f * std::sin(scene().time().realtime * 8.0f) : 1.0f;
    sw.transform().localScale = {pulse, pulse, 1.0f};
}

// The labels read NextLevel, so the play flow must have it set before this is called.
void PlayCanvasModel::Setup(MODE mode) {
    _mode = mode;
    _refs.switchButton->SetupSwitch(false);
    _refs.normalMode->SetActive(mode != MODE::TEST_PLAY);
    _refs.testPlayMode->SetActive(mode == MODE::TEST_PLAY);
    const bool replay = _ctx.replay.IsActive();
    _refs.replayMode->SetActive(replay);
    for (engine::GameObject* button : {_refs.retryButton, _refs.undoButton, _refs.menuButton})
        button->SetActive(!replay);
    if (mode != MODE::TEST_PLAY) _SetBestStep(_ctx.play.ShownBest(_ctx.play.NextLevel()));
    _refs.stageNameText->text = mode == MODE::NORMAL ? FormatText(_ctx.texts.GetText("ui_play_008", true),
                                                                  {std::to_string(_ctx.play.NextLevel())})
                                                     : _ctx.play.StageName(_ctx.play.NextLevel());
    _UpdateStepScore();
}

void PlayCanvasModel::_UpdateStepScore() {
    const int score = Main(_ctx).StepScore();
    // The text holds at most two digits: 99 is shown as a number, 100 and more as the infinity
    // image.
    const bool below = score < 100;
    _refs.stepScoreText->gameObject().SetActive(below);
    _refs.stepScoreInfinityImage->SetActive(!below);
    if (below) _refs.stepScoreText->text = std::to_string(score);
}

void PlayCanvasModel::_SetBestStep(int bestStep) {
    const bool infinite = bestStep >= 100;
    _refs.bestStepScoreText->gameObject().SetActive(!infinite);
    _refs.bestStepScoreInfinityImage->SetActive(infinite);
    // 0 shows as a dash and 1 to 99 as a number; from 100 on the image stands in.
    if (!infinite) _refs.bestStepScoreText->text = bestStep == 0 ? "-" : std::to_string(bestStep);
}

void PlayCanvasModel::_OnClickStopButton() {
    SetEnableButtons(false);
    _ctx.play.GoTo(Define::STAGE_EDIT_LEVEL);
}

// The key getters are pure virtual in this base, so they are read here and not in its constructor,
// where the subclass does not exist yet. An object without a Button still answers its keys in
// Update.
void AbstractPlayButtonModel::OnCreate() {
    _keyDown = _GetSettingKeyDown();
    _keyUp = _GetSettingKeyUp();
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    // While the pointer holds the button, Update ignores the keys, so one press cannot be doubled
    // by the other.
    button->onPointerDown.Add([this](const engine::PointerEvent&) { _isPress = true; }, &gameObject());
    button->onPointerUp.Add([this](const engine::PointerEvent&) { _isPress = false; }, &gameObject());
    // While a replay plays, the board is its alone.
    button->onClick.Add(
        [this] {
            if (!_ctx.replay.IsActive()) _OnClickButton();
        },
        &gameObject());
}

void AbstractPlayButtonModel::Update() {
    ControllerManager& cm = _ctx.controllers;
    if (!cm.Main() || !cm.Input() || cm.Main()->Phase() != PHASE::PLAY || _isPress || _ctx.replay.IsActive()) return;
    auto* view = gameObject().GetComponent<CommonButtonView>();
    if (cm.Input()->IsKeyEvent(_keyDown)) {
        // Remembers a press this button accepted; a key-up without it, say from a press made
        // before play began, is ignored.
        _isKeyDown = true;
        _OnDownKey();
        if (view) view->ChangeDownState();
    }
    // Not "else": a quick press brings its down and up bits in the same frame.
    if (cm.Input()->IsKeyEvent(_keyUp) && _isKeyDown) {
        _isKeyDown = false;
        _OnUpKey();
        if (view) view->ChangeUpState();
    }
}

int SwitchButtonModel::_GetSettingKeyDown() const { return InputController::KEY_SPACE; }
int SwitchButtonModel::_GetSettingKeyUp() const { return InputController::KEY_SPACE_UP; }
int RetryButtonModel::_GetSettingKeyDown() const { return InputController::KEY_RETRY; }
int RetryButtonModel::_GetSettingKeyUp() const { return InputController::KEY_RETRY_UP; }
int BackButtonModel::_GetSettingKeyDown() const { return InputController::KEY_UNDO; }
int BackButtonModel::_GetSettingKeyUp() const { return InputController::KEY_UNDO_UP; }
int MenuButtonModel::_GetSettingKeyDown() const { return InputController::KEY_TITLE; }
int MenuButtonModel::_GetSettingKeyUp() const { return InputController::KEY_TITLE_UP; }

// The switch acts on key down and its key-up does nothing, unlike the other buttons, which act on
// release. The mode is changed before SetupSwitch, which reads it to choose the angles; a locked
// mode stays and only gets the nudge.
void SwitchButtonModel::_OnClickButton() {
    if (_ctx.play.IsModeLocked()) {
        _DisabledSwitchAction();
        return;
    }
    _ctx.play.SetPlus(!_ctx.play.IsPlus());
    SetupSwitch(true);
}

void SwitchButtonModel::Bind(const Refs& refs) {
    engine::RequireRefs("SwitchButtonModel", {{"signImage", refs.signImage}, {"barImage", refs.barImage}});
    _refs = refs;
}

// Turns from the present angle, so an interrupted turn goes on without a jump. Other tweens on the
// image are stopped first, or two would write the same rotation. _DisabledSwitchAction uses `then`
// to chain the way back.
void SwitchButtonModel::_RotateTo(engine::GameObject* image, float angle, float duration, std::function<void()> then) {
    const float from = image->transform().localRotationZ;
    // The exact comparison holds because SetupSwitch passes the same literal 0.5f; the nudges of
    // 0.15 and 0.1 take the other ease. A new duration there has to be matched here.
    const engine::Ease ease = duration == 0.5f ? engine::Ease::OUT_BACK : engine::Ease::OUT_QUAD;
    scene().tweens().KillAll(image);
    scene().tweens().To(
        image, from, angle, duration, ease, [image](float r) { image->transform().localRotationZ = r; },
        std::move(then));
}

// Turns both images to the mode's angles: sign 0 and bar -45 in plus, sign 45 and bar 45 in minus.
// Only the animated path plays the sound and vibrates, so silent setups pass false.
void SwitchButtonModel::SetupSwitch(bool isAnimated) {
    const bool plus = _ctx.play.IsPlus();
    const float sign = plus ? _SIGN_PLUS_ANGLE : _SIGN_MINUS_ANGLE;
    const float bar = plus ? -_BAR_ANGLE : _BAR_ANGLE;
    if (!isAnimated) {
        for (auto [image, angle] : {std::pair{_refs.signImage, sign}, std::pair{_refs.barImage, bar}}) {
            // A running tween would overwrite the angle set next.
            scene().tweens().KillAll(image);
            image->transform().localRotationZ = angle;
        }
        return;
    }
    _RotateTo(_refs.signImage, sign, 0.5f);
    _RotateTo(_refs.barImage, bar, 0.5f);
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_003);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
}

// Nudges the images a third of the way to the other mode and back, leaving the mode alone. In plus
// the sign goes from 0 to 15 and the bar from -45 to -15; in minus the sign goes from 45 to 30 and
// the bar from 45 to 15.
void SwitchButtonModel::_DisabledSwitchAction() {
    const bool plus = _ctx.play.IsPlus();
    const float signA = plus ? _SIGN_PLUS_ANGLE : _SIGN_MINUS_ANGLE;
    const float signB = plus ? _SIGN_MINUS_ANGLE : _SIGN_PLUS_ANGLE;
    const float barA = plus ? -_BAR_ANGLE : _BAR_ANGLE;
    const float barB = -barA;
    _RotateTo(_refs.signImage, (2.0f * signA + signB) / 3.0f, 0.15f,
              [this, signA] { _RotateTo(_refs.signImage, signA, 0.1f); });
    _RotateTo(_refs.barImage, (2.0f * barA + barB) / 3.0f, 0.15f,
              [this, barA] { _RotateTo(_refs.barImage, barA, 0.1f); });
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_003);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
}

void RetryButtonModel::_OnClickButton() { _ctx.play.GoTo(_ctx.play.Level()); }

void BackButtonModel::_OnClickButton() {
    // Without a registered stage the click does nothing.
    if (auto* stage = _ctx.controllers.Stage()) stage->BackStep();
}

void MenuButtonModel::_OnClickButton() {
    if (auto* ui = _ctx.controllers.Ui()) ui->ShowPlayMenu();
}
