// Stage page: the grid, the totals and the sub-menu row.
#include "ui/menu/BasePageModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BuiltinStages.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Screens.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/MenuWindowCalls.h"
#include "ui/menu/StageSelectButtonModel.h"

// Runs the menu page of the built-in stages. OnCreate builds the button grid once, and SetupPage
// then refreshes the totals, the stage buttons and the sub-menu row from the save each time the
// menu is set up, so OnCreate must come first. The grid's order is the link between the two: index
// 0 holds level 1. Clicks on the sub-menu buttons open windows, except the share button's, which
// is not wired here.
void BasePageModel::OnCreate() {
    engine::RequireRefs("BasePageModel", {{"clearStageNumText", _refs.clearStageNumText},
                                          {"totalStepNumText", _refs.totalStepNumText},
                                          {"stageSelectScrollArea", _refs.stageSelectScrollArea},
                                          {"settingButton", _refs.settingButton},
                                          {"helpButton", _refs.helpButton},
                                          {"rankingButton", _refs.rankingButton},
                                          {"shareButton", _refs.shareButton},
                                          {"stageSelectButtonTemplate", _refs.stageSelectButtonTemplate}});
    // With 100 stages at 4 to a row, the content becomes 25 rows of 215, which is 5375 high.
    _buttonAry = FillGrid(*_refs.stageSelectScrollArea, _refs.stageSelectButtonTemplate, Define::STAGE_MAX_LEVEL,
                          STAGE_SELECT_BUTTON_W_NUM, {PER_STAGE_SELECT_BUTTON, PER_STAGE_SELECT_BUTTON}, "Stage");
    _refs.settingButton->onClick.Add([this] { _OnClickSettingButton(); }, &gameObject());
    _refs.helpButton->onClick.Add([this] { _OnClickHelpButton(); }, &gameObject());
    _refs.rankingButton->onClick.Add([this] { _OnClickRankingButton(); }, &gameObject());
}

// The half-size spaces around the slash keep the count narrow.
std::string BasePageModel::ClearStageNumText(int clearStageNum) {
    return std::to_string(clearStageNum) + "<size=50%> </size>/<size=50%> </size>" +
           std::to_string(Define::STAGE_MAX_LEVEL);
}

// A total of 0 shows as a dash, and a total over the maximum is shown as the maximum.
std::string BasePageModel::TotalStepNumText(int totalStepScore) {
    const int t = std::min(totalStepScore, Define::MAX_TOTAL_STEP_SCORE);
    return t == 0 ? "-" : std::to_string(t);
}

void BasePageModel::SetupPage() {
    const SaveManager& save = _ctx.save;
    _refs.clearStageNumText->text = ClearStageNumText(save.GetClearStageNum());
    // Beside the total, how far it is above the sum of the pars.
    const int32_t total = save.GetTotalStepScore();
    // With no score yet there is no suffix beside the dash. A total below the sum of the pars
    // gives +0, never a negative number; a total 12 above it gives +12.
    const std::string aboveParText =
        total > 0 ? "<size=50%> +" + std::to_string(std::max(0, total - BuiltinStages::ParTotal())) + "</size>" : "";
    _refs.totalStepNumText->text = TotalStepNumText(total) + aboveParText;
    for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i) {
        // Levels count from 1 and the array from 0, hence i + 1.
        _buttonAry[static_cast<size_t>(i)]->GetComponent<StageSelectButtonModel>()->Setup(i + 1);
    }
    // The four sub-menu buttons on one row at the settings button's height, centred.
    engine::Button* subMenu[] = {_refs.settingButton, _refs.helpButton, _refs.rankingButton, _refs.shareButton};
    // Only the height is taken from the settings button; its own x is overwritten in the loop, so
    // running this again gives the same row.
    const float y = _refs.settingButton->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& button = subMenu[i]->gameObject();
        button.SetActive(true);
        // Subtracting 1.5 centres four buttons: at an interval of 215 they stand at -322.5,
        // -107.5, 107.5 and 322.5.
        button.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {_SUB_MENU_BUTTON_INTERVAL_4 * (static_cast<float>(i) - 1.5f), y});
    }
}

// Records this page in the menu's history, which the back action relies on.
void BasePageModel::ChangedPage() {
    if (MenuCanvasModel* menu = _ctx.screens.Menu()) menu->AddPageActionList(MenuCanvasModel::PAGE_ACTION::BASE);
}

// Gives null for a level outside the grid, and for any level before OnCreate has filled it.
engine::GameObject* BasePageModel::StageButton(int level) const {
    if (level < 1 || level > static_cast<int>(_buttonAry.size())) return nullptr;
    return _buttonAry[static_cast<size_t>(level - 1)];
}

void BasePageModel::_OnClickSettingButton() { menu_window_calls::ShowSetting(_ctx); }

void BasePageModel::_OnClickHelpButton() { menu_window_calls::ShowHelp(_ctx, menu_window_calls::HELP_MAIN); }

void BasePageModel::_OnClickRankingButton() { menu_window_calls::ShowRanking(_ctx); }
