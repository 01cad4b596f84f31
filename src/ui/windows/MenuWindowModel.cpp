// In-play menu window.
#include "ui/windows/MenuWindowModel.h"

#include <functional>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "save/SaveManager.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/HelpWindowModel.h"

namespace {

using WINDOW = WindowId;

void OnClick(engine::GameObject* object, engine::GameObject* owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), owner);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetGrayout(engine::GameObject* object, bool f) {
    if (!object) return;
    if (auto* view = object->GetComponent<CommonButtonView>()) view->SetGrayout(f);
}

}  // namespace

void MenuWindowModel::OnCreate() {
    BaseSettingWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    OnClick(_playHelpButton, owner, [this] { _OnClickHelpButton(MODE::PLAY); });
    OnClick(_editHelpButton, owner, [this] { _OnClickHelpButton(MODE::EDIT); });
    OnClick(_exitButton, owner, [this] { _OnClickExitButton(); });
    OnClick(_prevButton, owner, [this] { _OnClickPrevButton(); });
    OnClick(_nextButton, owner, [this] { _OnClickNextButton(); });
    OnClick(_templateButton, owner, [this] { _OnClickTemplateButton(); });
}

void MenuWindowModel::Setup(MODE mode) {
    float height = _NORMAL_WINDOW_FRAME_SIZE_Y;
    switch (mode) {
        case MODE::EDIT:
            SetActive(_playMode, false);
            SetActive(_editMode, true);
            break;
        case MODE::PLAY:
            SetActive(_playMode, true);
            SetActive(_editMode, false);
            if (_SetupPrevNextButton()) height = _BASE_PLAY_WINDOW_FRAME_SIZE_Y;
            break;
    }
    WindowArea().SetHeight(height);
}

bool MenuWindowModel::_SetupPrevNextButton() {
    const int level = _ctx.play.Level();
    if (PlayFlow::KindOf(level) != PlayFlow::KIND::BUILT_IN) {
        SetActive(_prevButton, false);
        SetActive(_nextButton, false);
        return false;
    }
    const SaveManager& save = _ctx.save;
    const bool hasPrev = level != 1;
    const bool hasNext = level != Define::STAGE_MAX_LEVEL;
    SetActive(_prevButton, hasPrev);
    SetActive(_nextButton, hasNext);
    if (hasPrev) SetGrayout(_prevButton, !save.GetUnlockStage(level - 1));
    if (hasNext) SetGrayout(_nextButton, !save.GetUnlockStage(level + 1));
    return true;
}

void MenuWindowModel::_OnClickHelpButton(MODE mode) {
    HelpWindowModel::ShowPager(_ctx,
                               mode == MODE::EDIT ? HelpManager::GROUP::EDIT_MENU : HelpManager::GROUP::PLAY_MENU);
}

void MenuWindowModel::_OnClickExitButton() {
    _ctx.play.GoTo(PlayFlow::ExitLevel(_ctx.play.NextLevel()));
    _OnClickCloseButton();
}

void MenuWindowModel::_OnClickPrevButton() { _ChangeStageLevel(_ctx.play.Level() - 1); }

void MenuWindowModel::_OnClickNextButton() { _ChangeStageLevel(_ctx.play.Level() + 1); }

void MenuWindowModel::_OnClickTemplateButton() { _ctx.windows.Show(WindowId::TEMPLATE); }

void MenuWindowModel::_ChangeStageLevel(int level) {
    if (PlayFlow::KindOf(level) != PlayFlow::KIND::BUILT_IN) return;
    if (_ctx.save.GetUnlockStage(level)) {
        _ctx.play.GoTo(level);
        _OnClickCloseButton();
        return;
    }
    engine::GameObject* window = _ctx.windows.Show(WindowId::AD_PLAY);
    auto* reward = window ? window->GetComponent<AdPlayWindowModel>() : nullptr;
    if (!reward) return;
    reward->Setup(AdPlayWindowModel::MODE::UNLOCK_STAGE, [this, level] {
        _ctx.save.SetUnlockStage(level);
        _SetupPrevNextButton();
    });
}
