// Stage button: lock, best step count, and the start of its stage.
#include "ui/menu/StageSelectButtonModel.h"

#include <string>

#include "core/BuiltinStages.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextView.h"
#include "ui/WatchReplay.h"
#include "ui/menu/MenuWindowCalls.h"

// Shows the saved state of one stage on its button, and on a tap starts the stage, its replay or
// the unlock prompt. Setup with a level stores the level and then runs the plain Setup, which
// reads the save and sets _isLocked; the click handler goes by that field and not by the save.
// After the save changes, the plain Setup has to run again, as the unlock callback does.
StageSelectButtonModel::StageSelectButtonModel(GameContext& ctx, const Refs& refs) : _refs(refs), _ctx(ctx) {
    engine::RequireRefs("StageSelectButtonModel", {{"button", _refs.button},
                                                   {"stageLevelText", _refs.stageLevelText},
                                                   {"stageLevelInfinityImage", _refs.stageLevelInfinityImage},
                                                   {"bestStepScoreIcon", _refs.bestStepScoreIcon},
                                                   {"bestStepScoreText", _refs.bestStepScoreText},
                                                   {"bestStepScoreInfinityImage", _refs.bestStepScoreInfinityImage},
                                                   {"lockIconImage", _refs.lockIconImage},
                                                   {"parText", _refs.parText},
                                                   {"crownImage", _refs.crownImage},
                                                   {"clearAgainMark", _refs.clearAgainMark},
                                                   {"watchButton", _refs.watchButton}});
}

void StageSelectButtonModel::OnCreate() {
    _refs.button->onClick.Add([this] { _OnClickButton(); }, &gameObject());
    _refs.watchButton->onClick.Add([this] { _OnClickWatchButton(); }, &gameObject());
}

void StageSelectButtonModel::Setup(int32_t stageLevel) {
    _stageLevel = stageLevel;
    // Level 99 is written as a number; from 100 on the infinity image takes its place and the text
    // is left as it was.
    const bool infinite = stageLevel >= 100;
    _refs.stageLevelText->gameObject().SetActive(!infinite);
    _refs.stageLevelInfinityImage->SetActive(infinite);
    if (!infinite) _refs.stageLevelText->text = std::to_string(stageLevel);
    Setup();
}

void StageSelectButtonModel::Setup() {
    const SaveManager& save = _ctx.save;
    // Each score part is switched off by hand, because Setup can run again on a button that was
    // showing them.
    if (!save.GetUnlockStage(_stageLevel)) {
        _refs.bestStepScoreIcon->SetActive(false);
        _refs.bestStepScoreText->gameObject().SetActive(false);
        _refs.bestStepScoreInfinityImage->SetActive(false);
        _refs.parText->gameObject().SetActive(false);
        _refs.crownImage->SetActive(false);
        _refs.clearAgainMark->SetActive(false);
        _refs.watchButton->gameObject().SetActive(false);
        _refs.lockIconImage->SetActive(true);
        _isLocked = true;
        return;
    }
    _refs.lockIconImage->SetActive(false);
    _refs.clearAgainMark->SetActive(save.IsClearedWithoutMoves(_stageLevel));
    // Needs kept moves that amount to at least one step, whatever the best score says.
    _refs.watchButton->gameObject().SetActive(SaveManager::StepsOfMoves(save.GetBestStepMoves(_stageLevel)) > 0);
    const int32_t best = save.GetBestStepScore(_stageLevel);
    const int32_t par = BuiltinStages::Par(_stageLevel);
    // A par of 0 counts as none. Without the first test, a stage with par 0 and best 0 would get
    // the crown. With par 12, a best of 12 is crowned and 13 keeps the icon.
    const bool crowned = par > 0 && best == par;
    _refs.bestStepScoreIcon->SetActive(!crowned);
    _refs.crownImage->SetActive(crowned);
    _refs.parText->gameObject().SetActive(par > 0);
    if (par > 0) {
        _refs.parText->Values({std::to_string(par)});
        _refs.parText->SetupText();
    }
    // This concerns the best score, not the level: 100 steps or more show the infinity image
    // instead of a number.
    const bool infinite = best >= 100;
    _refs.bestStepScoreText->gameObject().SetActive(!infinite);
    _refs.bestStepScoreInfinityImage->SetActive(infinite);
    // A stage cleared only with hints has no best of its own: its button says it was helped.
    const bool helped = best == 0 && _ctx.save.GetHelpedClear(_stageLevel);
    if (!infinite) {
        // A best of 0 is never written as a number: it becomes the helped text or a dash.
        _refs.bestStepScoreText->text = helped      ? _ctx.texts.GetText("ui_menu_004", true)
                                        : best == 0 ? "-"
                                                    : std::to_string(best);
    }
    _isLocked = false;
}

void StageSelectButtonModel::_OnClickButton() {
    if (_isLocked) {
        // Copied so that the callback unlocks the level that was tapped, even if the button has
        // been given another level by then.
        const int32_t level = _stageLevel;
        menu_window_calls::ShowReward(_ctx, menu_window_calls::REWARD_UNLOCK_STAGE, [this, level] {
            _ctx.save.SetUnlockStage(level);
            Setup();
        });
        // Unlocking does not start the stage; that takes another tap.
        return;
    }
    // Off before the stage starts, so that a second tap cannot start it again.
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, false);
    _ctx.play.GoTo(_stageLevel);
}

void StageSelectButtonModel::_OnClickWatchButton() {
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, false);
    // A false result means no replay began, so the menu stays in use and needs its buttons back.
    if (!watch_replay::Start(_ctx, _stageLevel, _ctx.save.GetBestStepMoves(_stageLevel)))
        _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, true);
}
