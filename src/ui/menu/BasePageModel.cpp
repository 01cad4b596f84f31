// Stage page: the grid, the totals and the sub-menu row.
#include "ui/menu/BasePageModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BuiltinStages.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Screens.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/MenuWindowCalls.h"
#include "ui/menu/StageSelectButtonModel.h"

namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->GetComponent<engine::Text>()) t->text = text;
}

void OnClick(engine::GameObject* object, engine::GameObject& owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), &owner);
}

}  // namespace

void BasePageModel::OnCreate() {
    auto* scroll = _stageSelectScrollArea ? _stageSelectScrollArea->GetComponent<engine::ScrollRect>() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (content && _stageSelectButtonTemplate) {
        const int rows = (Define::STAGE_MAX_LEVEL + _STAGE_SELECT_BUTTON_W_NUM - 1) / _STAGE_SELECT_BUTTON_W_NUM;
        content->SetHeight(_PER_STAGE_SELECT_BUTTON * static_cast<float>(rows));
        for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i) {
            const int c = i % _STAGE_SELECT_BUTTON_W_NUM;
            const int r = i / _STAGE_SELECT_BUTTON_W_NUM;
            engine::GameObject& button = scene().Instantiate(_stageSelectButtonTemplate, &content->gameObject());
            button.SetName("Stage" + std::to_string(i + 1));
            // In the content's own coordinates, whose origin is its top centre (its pivot): the
            // button's centre is anchored there, so its anchored position is that point.
            if (auto* rect = button.GetComponent<engine::RectTransform>()) {
                rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f}).SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({_PER_STAGE_SELECT_BUTTON * (static_cast<float>(c) - 1.5f),
                                           -_PER_STAGE_SELECT_BUTTON * (static_cast<float>(r) + 0.5f)});
            }
            _buttonAry[static_cast<size_t>(i)] = &button;
        }
    }
    OnClick(_settingButton, gameObject(), [this] { _OnClickSettingButton(); });
    OnClick(_helpButton, gameObject(), [this] { _OnClickHelpButton(); });
    OnClick(_rankingButton, gameObject(), [this] { _OnClickRankingButton(); });
}

std::string BasePageModel::ClearStageNumText(int clearStageNum) {
    return std::to_string(clearStageNum) + "<size=50%> </size>/<size=50%> </size>" +
           std::to_string(Define::STAGE_MAX_LEVEL);
}

std::string BasePageModel::TotalStepNumText(int totalStepScore) {
    const int t = std::min(totalStepScore, Define::MAX_TOTALL_STEP_SCORE);
    return t == 0 ? "-" : std::to_string(t);
}

void BasePageModel::SetupPage() {
    const SaveManager& save = _ctx.save;
    SetText(_clearStageNumText, ClearStageNumText(save.GetClearStageNum()));
    // Beside the total, how far it is above the sum of the pars.
    const int32_t total = save.GetTotalStepScore();
    const std::string aboveParText =
        total > 0 ? "<size=50%> +" + std::to_string(std::max(0, total - BuiltinStages::ParTotal())) + "</size>" : "";
    SetText(_totalStepNumText, TotalStepNumText(total) + aboveParText);
    for (int i = 0; i < Define::STAGE_MAX_LEVEL; ++i) {
        engine::GameObject* button = _buttonAry[static_cast<size_t>(i)];
        if (auto* model = button ? button->GetComponent<StageSelectButtonModel>() : nullptr) model->Setup(i + 1);
    }
    // The four sub-menu buttons on one row at the settings button's height, centred.
    engine::GameObject* subMenu[] = {_settingButton, _helpButton, _rankingButton, _shareButton};
    const auto* anchor = _settingButton ? _settingButton->GetComponent<engine::RectTransform>() : nullptr;
    const float y = anchor ? anchor->anchoredPosition().y : 0.0f;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* button = subMenu[i];
        if (!button) continue;
        button->SetActive(true);
        if (auto* rect = button->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({_SUB_MENU_BUTTON_INTERVAL_4 * (static_cast<float>(i) - 1.5f), y});
        }
    }
}

void BasePageModel::ChangedPage() {
    if (MenuCanvasModel* menu = _ctx.screens.Menu()) menu->AddPageActionList(MenuCanvasModel::PAGE_ACTION::BASE);
}

engine::GameObject* BasePageModel::StageButton(int level) const {
    if (level < 1 || level > Define::STAGE_MAX_LEVEL) return nullptr;
    return _buttonAry[static_cast<size_t>(level - 1)];
}

void BasePageModel::_OnClickSettingButton() { menu_window_calls::ShowSetting(_ctx); }

void BasePageModel::_OnClickHelpButton() { menu_window_calls::ShowHelp(_ctx, menu_window_calls::HELP_MAIN); }

void BasePageModel::_OnClickRankingButton() { menu_window_calls::ShowRanking(_ctx); }
