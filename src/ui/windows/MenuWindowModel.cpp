// In-play menu window.
#include "ui/windows/MenuWindowModel.h"

#include <functional>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "save/SaveManager.h"
#include "session/HintFlow.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/HelpWindowModel.h"

// Runs the in-play menu, which has one set of buttons for playing and another for editing, on top
// of the shared sound settings. Bind and OnCreate come first, then Setup picks the set and the
// window height. The hint, exit and level buttons act on the play session and close the menu,
// while help, templates and the offer for a locked level open another window and leave the menu
// open.
void MenuWindowModel::Bind(const Refs& refs) {
    _BindSound(refs.sound);
    engine::RequireRefs("MenuWindowModel", {{"playMode", refs.playMode},
                                            {"editMode", refs.editMode},
                                            {"playHelpButton", refs.playHelpButton},
                                            {"hintButton", refs.hintButton},
                                            {"exitButton", refs.exitButton},
                                            {"prevButton", refs.prevButton},
                                            {"nextButton", refs.nextButton},
                                            {"editHelpButton", refs.editHelpButton},
                                            {"templateButton", refs.templateButton}});
    _refs = refs;
}

void MenuWindowModel::OnCreate() {
    BaseSettingWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.playHelpButton->onClick.Add([this] { _OnClickHelpButton(MODE::PLAY); }, owner);
    _refs.editHelpButton->onClick.Add([this] { _OnClickHelpButton(MODE::EDIT); }, owner);
    _refs.hintButton->onClick.Add([this] { _OnClickHintButton(); }, owner);
    _refs.exitButton->onClick.Add([this] { _OnClickExitButton(); }, owner);
    _refs.prevButton->Button().onClick.Add([this] { _OnClickPrevButton(); }, owner);
    _refs.nextButton->Button().onClick.Add([this] { _OnClickNextButton(); }, owner);
    _refs.templateButton->onClick.Add([this] { _OnClickTemplateButton(); }, owner);
}

void MenuWindowModel::Setup(MODE mode) {
    // Kept for editing and for levels without previous and next buttons; only a built-in level in
    // play mode changes it.
    float height = NORMAL_WINDOW_FRAME_SIZE_Y;
    switch (mode) {
        case MODE::EDIT:
            _refs.playMode->SetActive(false);
            _refs.editMode->SetActive(true);
            break;
        case MODE::PLAY: {
            _refs.playMode->SetActive(true);
            _refs.editMode->SetActive(false);
            const bool hints = PlayFlow::OffersHints(_ctx.play.Level());
            _refs.hintButton->gameObject().SetActive(hints);
            auto* help = _refs.playHelpButton->gameObject().GetComponent<engine::RectTransform>();
            // With hints offered, help shrinks to half width and moves left of centre to make room
            // for the hint button. Otherwise it takes the wide size in the middle.
            help->SetWidth(hints ? HALF_BUTTON_WIDTH : WIDE_BUTTON_WIDTH);
            help->SetAnchoredPositionX(hints ? -HALF_BUTTON_X : 0.0f);
            if (_SetupPrevNextButton()) height = BASE_PLAY_WINDOW_FRAME_SIZE_Y;
            break;
        }
    }
    WindowArea().SetHeight(height);
}

// Returns true for every built-in level, even when one of the two buttons is hidden, so the window
// height is the same from the first level to the last.
bool MenuWindowModel::_SetupPrevNextButton() {
    const int level = _ctx.play.Level();
    if (PlayFlow::KindOf(level) != PlayFlow::KIND::BUILT_IN) {
        _refs.prevButton->gameObject().SetActive(false);
        _refs.nextButton->gameObject().SetActive(false);
        return false;
    }
    const SaveManager& save = _ctx.save;
    // The first level has nothing before it and the last nothing after it. These checks also keep
    // the unlock lookups below from asking about level 0 or one past the end.
    const bool hasPrev = level != 1;
    const bool hasNext = level != Define::STAGE_MAX_LEVEL;
    _refs.prevButton->gameObject().SetActive(hasPrev);
    _refs.nextButton->gameObject().SetActive(hasNext);
    // A locked neighbour is greyed but its interactable flag is left alone, because pressing it is
    // how the player reaches the unlock offer.
    if (hasPrev) _refs.prevButton->SetGrayout(!save.GetUnlockStage(level - 1));
    if (hasNext) _refs.nextButton->SetGrayout(!save.GetUnlockStage(level + 1));
    return true;
}

// The menu is not closed, so the player comes back to it after reading.
void MenuWindowModel::_OnClickHelpButton(MODE mode) {
    HelpWindowModel::ShowPager(_ctx,
                               mode == MODE::EDIT ? HelpManager::GROUP::EDIT_MENU : HelpManager::GROUP::PLAY_MENU);
}

void MenuWindowModel::_OnClickHintButton() {
    _ctx.hints.Request();
    _OnClickCloseButton();
}

void MenuWindowModel::_OnClickExitButton() {
    _ctx.play.GoTo(PlayFlow::ExitLevel(_ctx.play.NextLevel()));
    _OnClickCloseButton();
}

void MenuWindowModel::_OnClickPrevButton() { _ChangeStageLevel(_ctx.play.Level() - 1); }

void MenuWindowModel::_OnClickNextButton() { _ChangeStageLevel(_ctx.play.Level() + 1); }

void MenuWindowModel::_OnClickTemplateButton() { _ctx.windows.Show(WindowId::TEMPLATE); }

void MenuWindowModel::_ChangeStageLevel(int level) {
    // The number comes from simple plus or minus one, so it is checked before the save data is
    // asked about it.
    if (PlayFlow::KindOf(level) != PlayFlow::KIND::BUILT_IN) return;
    if (_ctx.save.GetUnlockStage(level)) {
        _ctx.play.GoTo(level);
        _OnClickCloseButton();
        return;
    }
    // A locked level is not entered; the offer opens and the menu stays as it is.
    auto* reward = _ctx.windows.ShowModel<AdPlayWindowModel>(WindowId::AD_PLAY);
    if (!reward) return;
    // The callback runs later, so it holds the level by value and needs the menu to exist still.
    // It stores the unlock and refreshes the buttons, which removes the grey, but does not change
    // level: the player presses the button again to go there.
    reward->Setup(AdPlayWindowModel::MODE::UNLOCK_STAGE, [this, level] {
        _ctx.save.SetUnlockStage(level);
        _SetupPrevNextButton();
    });
}
