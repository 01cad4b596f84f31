// Stage button: lock, best step count, and the start of its stage.
#include "ui/menu/StageSelectButtonModel.h"

#include <string>

#include "core/BuiltinStages.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "ui/menu/MenuWindowCalls.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<engine::Text>()) t->text = text;
}

}  // namespace

void StageSelectButtonModel::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Add([this] { _OnClickButton(); }, &gameObject());
    }
}

void StageSelectButtonModel::Setup(int32_t stageLevel) {
    _stageLevel = stageLevel;
    const bool infinite = stageLevel >= 100;
    SetActive(_stageLevelText, !infinite);
    SetActive(_stageLevelInfinityImage, infinite);
    if (!infinite) SetText(_stageLevelText, std::to_string(stageLevel));
    Setup();
}

void StageSelectButtonModel::Setup() {
    const SaveManager& save = _ctx.save;
    if (!save.GetUnlockStage(_stageLevel)) {
        SetActive(_bestStepScoreIcon, false);
        SetActive(_bestStepScoreText, false);
        SetActive(_bestStepScoreInfinityImage, false);
        SetActive(_parText, false);
        SetActive(_crownImage, false);
        SetActive(_lockIconImage, true);
        _isLocked = true;
        return;
    }
    SetActive(_lockIconImage, false);
    const int32_t best = save.GetBestStepScore(_stageLevel);
    const int32_t par = BuiltinStages::Par(_stageLevel);
    const bool crowned = par > 0 && best == par;
    SetActive(_bestStepScoreIcon, !crowned);
    SetActive(_crownImage, crowned);
    SetActive(_parText, par > 0);
    if (par > 0) SetText(_parText, "PAR " + std::to_string(par));
    const bool infinite = best >= 100;
    SetActive(_bestStepScoreText, !infinite);
    SetActive(_bestStepScoreInfinityImage, infinite);
    if (!infinite) SetText(_bestStepScoreText, best == 0 ? "-" : std::to_string(best));
    _isLocked = false;
}

void StageSelectButtonModel::_OnClickButton() {
    if (_isLocked) {
        const int32_t level = _stageLevel;
        menu_window_calls::ShowReward(_ctx, menu_window_calls::REWARD_UNLOCK_STAGE, [this, level] {
            _ctx.save.SetUnlockStage(level);
            Setup();
        });
        return;
    }
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, false);
    _ctx.play.GoTo(_stageLevel);
}
