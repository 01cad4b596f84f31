// Menu canvas: page slides, header, main menu buttons, page locks and the page history.
#include "ui/menu/MenuCanvasModel.h"

#include <utility>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/TweenHelpers.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedTextView.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/AbstractPageModel.h"
#include "ui/menu/BasePageModel.h"
#include "ui/menu/EditPageModel.h"
#include "ui/menu/MainMenuButtonModel.h"
#include "ui/menu/MenuWindowCalls.h"
#include "ui/menu/WorldPageModel.h"

namespace {

// Keeps the current page in _page and shifts a row of three pages so that this one fills the
// content area. Setup refreshes the locks from the save, sets up each page and jumps to the wanted
// one, while main menu buttons and BackPage slide there; both ways go through _SetupPage. The
// history in _pageActionList is filled from outside through AddPageActionList, and BackPage takes
// entries off it to find where to go. Bind has to come before OnCreate, which checks and uses the
// references.
void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

}  // namespace

const char* MenuCanvasModel::HeaderKey(PAGE page) {
    switch (page) {
        case PAGE::BASE: return "menu_base_001";
        case PAGE::WORLD: return "menu_world_001";
        case PAGE::EDIT: return "menu_edit_001";
    }
    // Reached only by a value outside the enum, since the switch covers its three pages.
    return "";
}

bool MenuCanvasModel::IsWorldAction(PAGE_ACTION action) {
    switch (action) {
        case PAGE_ACTION::WORLD_RECOMMEND:
        case PAGE_ACTION::WORLD_NEW:
        case PAGE_ACTION::WORLD_MARK:
        case PAGE_ACTION::WORLD_SEARCH: return true;
        case PAGE_ACTION::BASE:
        case PAGE_ACTION::EDIT: return false;
    }
    return false;
}

void MenuCanvasModel::OnCreate() {
    engine::RequireRefs("MenuCanvasModel", {{"contentArea", _refs.contentArea},
                                            {"mainArea", _refs.mainArea},
                                            {"titleText", _refs.titleText},
                                            {"helpMiniButton", _refs.helpMiniButton},
                                            {"basePage", _refs.basePage},
                                            {"worldPage", _refs.worldPage},
                                            {"editPage", _refs.editPage},
                                            {"mainMenuButtonAry", _refs.mainMenuButtonAry}});
    _pageActionList.clear();
    _refs.helpMiniButton->onClick.Add([this] { _OnClickHelpMiniButton(); }, &gameObject());
    for (int i = 0; i < PAGE_NUM; ++i) {
        const PAGE page = static_cast<PAGE>(i);
        // The page is captured by value, so each button keeps its own one after the loop has moved
        // on.
        _MainMenuButton(page).onClick.Add([this, page] { _OnClickMainMenuButton(page); }, &gameObject());
    }
}

void MenuCanvasModel::Start() {
    const float width = _ContentWidth();
    for (int i = 0; i < PAGE_NUM; ++i) {
        // With a content width of 800 the pages stand at 0, 800 and 1600; _SetupPage shows the
        // third by moving mainArea to -1600.
        _PageModel(static_cast<PAGE>(i))
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->SetAnchoredPositionX(width * static_cast<float>(i));
    }
}

float MenuCanvasModel::_ContentWidth() const { return _refs.contentArea->Size().x; }

AbstractPageModel* MenuCanvasModel::_PageModel(PAGE page) const {
    switch (page) {
        case PAGE::BASE: return _refs.basePage;
        case PAGE::WORLD: return _refs.worldPage;
        case PAGE::EDIT: return _refs.editPage;
    }
    return _refs.basePage;
}

MainMenuButtonModel& MenuCanvasModel::_Lock(PAGE page) const {
    // The enum value is the array index, so the buttons must be bound in PAGE order. There is no
    // range check.
    return *_refs.mainMenuButtonAry[static_cast<size_t>(page)];
}

engine::Button& MenuCanvasModel::_MainMenuButton(PAGE page) const {
    return *_Lock(page).gameObject().GetComponent<engine::Button>();
}

void MenuCanvasModel::PrepareShow() {
    gameObject().SetActive(true);
    // A slide still running would keep moving contentArea after it is placed here.
    scene().tweens().KillAll(&_refs.contentArea->gameObject());
    _refs.contentArea->SetAnchoredPositionX(_refs.contentArea->Size().x);
    Setup(PAGE::BASE);
}

void MenuCanvasModel::Show(float time, std::function<void()> arrived) {
    engine::Sequence slide;
    slide.Append(engine::tween::AnchorPosXTo(*_refs.contentArea, 0.0f, time).SetEase(engine::Ease::IN_OUT_CUBIC));
    // Plays at 40 percent of the slide: 0.2 seconds in when `time` is 0.5.
    slide.InsertCallback(0.4f * time, [this] { PlaySe(_ctx, SeList::ID_004); });
    slide.OnComplete(std::move(arrived));
    // The same object PrepareShow passes to KillAll, which is how it finds this slide.
    slide.SetTarget(&_refs.contentArea->gameObject());
    scene().tweens().Play(slide);
}

void MenuCanvasModel::Setup(PAGE page) {
    // Cleared before the page opens, because ChangedPage can append the first action of the new
    // history.
    _pageActionList.clear();
    _CheckModeUnlock();
    for (int i = 0; i < PAGE_NUM; ++i) {
        // Hidden pages are set up too: a later slide to one of them runs only its ChangedPage, not
        // SetupPage.
        _PageModel(static_cast<PAGE>(i))->SetupPage();
    }
    _SetupPage(page, false);
}

// The current page's button stays off even when the others go on, so it cannot be tapped to reopen
// the page. Locks play no part here: a locked button has to take taps, as its tap opens the reward
// window.
void MenuCanvasModel::SetEnableButtons(bool isEnabled) {
    for (int i = 0; i < PAGE_NUM; ++i)
        _MainMenuButton(static_cast<PAGE>(i)).interactable = isEnabled && i != static_cast<int>(_page);
}

void MenuCanvasModel::_SetupPage(PAGE page, bool isAnimated) {
    // Set first, because the header, the toggles and SetEnableButtons all read _page.
    _page = page;
    _SetupHeader();
    _SetupMainMenuButton();
    engine::GameObject& main = _refs.mainArea->gameObject();
    const float x = -_ContentWidth() * static_cast<float>(page);
    AbstractPageModel* model = _PageModel(page);
    if (!isAnimated) {
        scene().tweens().KillAll(&main);
        _refs.mainArea->SetAnchoredPositionX(x);
        model->ChangedPage();
        return;
    }
    // Off until the slide completes. As _page is already the new page, the call in OnComplete
    // leaves that page's button off and turns the old one on.
    SetEnableButtons(false);
    engine::Sequence slide;
    slide.AppendInterval(_PAGE_SLIDE_WAIT);
    slide.Append(engine::tween::AnchorPosXTo(*_refs.mainArea, x, _PAGE_SLIDE_TIME).SetEase(engine::Ease::IN_OUT_CUBIC));
    // The sound falls at 0.15 + 0.2 = 0.35 seconds, inside the movement that runs from 0.15 to
    // 0.5.
    slide.InsertCallback(_PAGE_SLIDE_WAIT + _PAGE_SLIDE_SE_TIME, [this] { PlaySe(_ctx, SeList::ID_004); });
    slide.OnComplete([this, model] {
        // Work such as the world page's list fetch and its history entry waits until the page has
        // arrived.
        model->ChangedPage();
        SetEnableButtons(true);
    });
    slide.SetTarget(&main);
    // Must come before Play: the new slide has the same target and would be killed with the old
    // one.
    scene().tweens().KillAll(&main);
    scene().tweens().Play(slide);
}

void MenuCanvasModel::_SetupHeader() {
    _refs.titleText->TextKey(HeaderKey(_page));
    _refs.titleText->SetupText();
}

void MenuCanvasModel::_SetupMainMenuButton() {
    for (int i = 0; i < PAGE_NUM; ++i) {
        const auto page = static_cast<PAGE>(i);
        _Lock(page).gameObject().GetComponent<ToggleButtonModel>()->SetState(page == _page);
    }
}

bool MenuCanvasModel::IsPageLock(PAGE page) const { return _Lock(page).IsLock(); }

void MenuCanvasModel::_CheckModeUnlock() {
    const SaveManager& save = _ctx.save;
    _Lock(PAGE::BASE).SetLock(false);
    // The flag means unlocked and SetLock takes the opposite, hence the negation. Before the flag
    // is set in the save, the page is locked.
    _Lock(PAGE::WORLD).SetLock(!save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    _Lock(PAGE::EDIT).SetLock(!save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
}

void MenuCanvasModel::_OnClickMainMenuButton(PAGE page) {
    if (!IsPageLock(page)) {
        _SetupPage(page, true);
        return;
    }
    // The page opens on the next tap of its now unlocked button; the hint for it is read.
    const bool world = page == PAGE::WORLD;
    // _CheckModeUnlock always leaves the base page unlocked, so a locked page that is not the
    // world page is the edit page. Both bits go into one mask and are set by a single
    // DoneProgressFlag call.
    const int32_t flags = world ? SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_READ_UNLOCK_WORLD
                                : SaveManager::PROGRESS_UNLOCK_EDIT | SaveManager::PROGRESS_READ_UNLOCK_EDIT;
    menu_window_calls::ShowReward(
        _ctx, world ? menu_window_calls::REWARD_UNLOCK_WORLD : menu_window_calls::REWARD_UNLOCK_EDIT, [this, flags] {
            _ctx.save.DoneProgressFlag(flags);
            // Reads the flags back from the save, so the lock goes away at once without a new
            // Setup.
            _CheckModeUnlock();
        });
}

void MenuCanvasModel::_OnClickHelpMiniButton() {
    switch (_page) {
        case PAGE::BASE: menu_window_calls::ShowHelp(_ctx, menu_window_calls::HELP_BASE); return;
        case PAGE::WORLD: menu_window_calls::ShowHelp(_ctx, menu_window_calls::HELP_WORLD); return;
        case PAGE::EDIT: menu_window_calls::ShowHelp(_ctx, menu_window_calls::HELP_EDIT); return;
    }
}

void MenuCanvasModel::BackPage() {
    // The last entry is the place shown now, so going back needs at least one more before it.
    if (_pageActionList.size() < 2) return;
    const PAGE_ACTION last = _pageActionList.back();
    // Both entries come off. With BASE, EDIT in the history, `last` is EDIT, `prev` is BASE, and
    // the canvas slides to the base page.
    _pageActionList.pop_back();
    const PAGE_ACTION prev = _pageActionList.back();
    _pageActionList.pop_back();
    // The page or tab opened appends its own action again.
    if (prev == PAGE_ACTION::EDIT) {
        if (last != PAGE_ACTION::EDIT) _SetupPage(PAGE::EDIT, true);
        return;
    }
    if (prev == PAGE_ACTION::BASE) {
        if (last != PAGE_ACTION::BASE) _SetupPage(PAGE::BASE, true);
        return;
    }
    // Coming from another page, only the canvas slides; the world page then reopens on the tab it
    // still holds.
    if (!IsWorldAction(last)) {
        _SetupPage(PAGE::WORLD, true);
        return;
    }
    // WORLD_MARK is 3 and WORLD_RECOMMEND is 1, which gives tab 2. The world actions must
    // therefore stay consecutive and in the order of the tabs; WorldPageModel::_ChangedPage does
    // the reverse sum.
    const auto tab =
        static_cast<WorldPageModel::PAGE>(static_cast<int>(prev) - static_cast<int>(PAGE_ACTION::WORLD_RECOMMEND));
    _refs.worldPage->SetupWorldPage(tab, WorldPageModel::TAB_TAPPED);
}

void MenuCanvasModel::WorldPageReloadCurrentPage(bool isForce) { _refs.worldPage->ReloadCurrentPage(isForce); }

void MenuCanvasModel::WorldPageIsFirstClear() { _refs.worldPage->SetFirstClear(true); }

engine::GameObject* MenuCanvasModel::GetStaminaArea() const { return _refs.worldPage->StaminaArea(); }
