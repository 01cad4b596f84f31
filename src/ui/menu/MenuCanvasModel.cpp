// Menu canvas: page slides, header, main menu buttons, page locks and the page history.
#include "ui/menu/MenuCanvasModel.h"

#include <utility>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenHelpers.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedTextView.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/AbstractPageModel.h"
#include "ui/menu/MainMnuButtonModel.h"
#include "ui/menu/MenuWindowCalls.h"
#include "ui/menu/WorldPageModel.h"

namespace {

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

MainMnuButtonModel* LockOf(engine::GameObject* button) {
    return button ? button->GetComponent<MainMnuButtonModel>() : nullptr;
}

}  // namespace

const char* MenuCanvasModel::HeaderKey(PAGE page) {
    switch (page) {
        case PAGE::BASE: return "menu_base_001";
        case PAGE::WORLD: return "menu_world_001";
        case PAGE::EDIT: return "menu_edit_001";
    }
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
    _pageActionList.clear();
    if (auto* help = _helpMiniButton ? _helpMiniButton->GetComponent<engine::Button>() : nullptr) {
        help->onClick.Add([this] { _OnClickHelpMiniButton(); }, &gameObject());
    }
    for (int i = 0; i < PAGE_NUM; ++i) {
        engine::GameObject* object = _mainMenuButtonAry[static_cast<size_t>(i)];
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        const PAGE page = static_cast<PAGE>(i);
        button->onClick.Add([this, page] { _OnClickMainMenuButton(page); }, &gameObject());
    }
}

void MenuCanvasModel::Start() {
    const float width = _ContentWidth();
    for (int i = 0; i < PAGE_NUM; ++i) {
        if (engine::RectTransform* page = Rect(_pageAry[static_cast<size_t>(i)]))
            page->SetAnchoredPositionX(width * static_cast<float>(i));
    }
}

float MenuCanvasModel::_ContentWidth() const {
    const engine::RectTransform* content = Rect(_contentArea);
    return content ? content->Size().x : 0.0f;
}

AbstractPageModel* MenuCanvasModel::_PageModel(PAGE page) const {
    engine::GameObject* object = _pageAry[static_cast<size_t>(page)];
    return object ? object->GetComponent<AbstractPageModel>() : nullptr;
}

WorldPageModel* MenuCanvasModel::_WorldPage() const {
    engine::GameObject* object = _pageAry[static_cast<size_t>(PAGE::WORLD)];
    return object ? object->GetComponent<WorldPageModel>() : nullptr;
}

void MenuCanvasModel::PrepareShow() {
    gameObject().SetActive(true);
    if (engine::RectTransform* content = Rect(_contentArea)) {
        scene().tweens().KillAll(_contentArea);
        content->SetAnchoredPositionX(content->Size().x);
    }
    Setup(PAGE::BASE);
}

void MenuCanvasModel::Show(float time, std::function<void()> arrived) {
    engine::RectTransform* content = Rect(_contentArea);
    if (!content) {
        if (arrived) arrived();
        return;
    }
    engine::Sequence slide;
    slide.Append(engine::tween::AnchorPosXTo(*content, 0.0f, time).SetEase(engine::Ease::IN_OUT_CUBIC));
    slide.InsertCallback(0.4f * time, [this] { PlaySe(_ctx, SeList::ID_004); });
    slide.OnComplete(std::move(arrived));
    slide.SetTarget(_contentArea);
    scene().tweens().Play(slide);
}

void MenuCanvasModel::Setup(PAGE page) {
    _pageActionList.clear();
    _CheckModeUnlock();
    for (int i = 0; i < PAGE_NUM; ++i) {
        if (AbstractPageModel* model = _PageModel(static_cast<PAGE>(i))) model->SetupPage();
    }
    _SetupPage(page, false);
}

void MenuCanvasModel::SetEnableButtons(bool f) {
    for (int i = 0; i < PAGE_NUM; ++i) {
        engine::GameObject* object = _mainMenuButtonAry[static_cast<size_t>(i)];
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button) button->interactable = f && i != static_cast<int>(_page);
    }
}

void MenuCanvasModel::_SetupPage(PAGE page, bool isAnime) {
    _page = page;
    _SetupHeader();
    _SetupMainMenuButton();
    engine::RectTransform* main = Rect(_mainArea);
    const float x = -_ContentWidth() * static_cast<float>(page);
    AbstractPageModel* model = _PageModel(page);
    if (!isAnime) {
        if (main) {
            scene().tweens().KillAll(_mainArea);
            main->SetAnchoredPositionX(x);
        }
        if (model) model->ChangedPage();
        return;
    }
    SetEnableButtons(false);
    auto done = [this, model] {
        if (model) model->ChangedPage();
        SetEnableButtons(true);
    };
    if (!main) {
        done();
        return;
    }
    engine::Sequence slide;
    slide.AppendInterval(_PAGE_SLIDE_WAIT);
    slide.Append(engine::tween::AnchorPosXTo(*main, x, _PAGE_SLIDE_TIME).SetEase(engine::Ease::IN_OUT_CUBIC));
    slide.InsertCallback(_PAGE_SLIDE_WAIT + _PAGE_SLIDE_SE_TIME, [this] { PlaySe(_ctx, SeList::ID_004); });
    slide.OnComplete(done);
    slide.SetTarget(_mainArea);
    scene().tweens().KillAll(_mainArea);
    scene().tweens().Play(slide);
}

void MenuCanvasModel::_SetupHeader() {
    auto* view = _titleText ? _titleText->GetComponent<LocalizedTextView>() : nullptr;
    if (!view) return;
    view->TextKey(HeaderKey(_page));
    view->SetupText();
}

void MenuCanvasModel::_SetupMainMenuButton() {
    for (int i = 0; i < PAGE_NUM; ++i) {
        engine::GameObject* object = _mainMenuButtonAry[static_cast<size_t>(i)];
        if (auto* toggle = object ? object->GetComponent<ToggleButtonModel>() : nullptr)
            toggle->SetState(i == static_cast<int>(_page));
    }
}

bool MenuCanvasModel::IsPageLock(PAGE page) const {
    const MainMnuButtonModel* lock = LockOf(_mainMenuButtonAry[static_cast<size_t>(page)]);
    return lock && lock->IsLock();
}

void MenuCanvasModel::_CheckModeUnlock() {
    for (engine::GameObject* button : _mainMenuButtonAry) {
        if (MainMnuButtonModel* lock = LockOf(button)) lock->IsLock(false);
    }
    const SaveManager& save = _ctx.save;
    if (MainMnuButtonModel* world = LockOf(_mainMenuButtonAry[static_cast<size_t>(PAGE::WORLD)])) {
        world->IsLock(!save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD));
    }
    if (MainMnuButtonModel* edit = LockOf(_mainMenuButtonAry[static_cast<size_t>(PAGE::EDIT)])) {
        edit->IsLock(!save.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    }
}

void MenuCanvasModel::_OnClickMainMenuButton(PAGE page) {
    if (!IsPageLock(page)) {
        _SetupPage(page, true);
        return;
    }
    // The page opens on the next tap of its now unlocked button; the hint for it is read.
    const bool world = page == PAGE::WORLD;
    const int32_t flags = world ? SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_READ_UNLOCK_WORLD
                                : SaveManager::PROGRESS_UNLOCK_EDIT | SaveManager::PROGRESS_READ_UNLOCK_EDIT;
    menu_window_calls::ShowReward(
        _ctx, world ? menu_window_calls::REWARD_UNLOCK_WORLD : menu_window_calls::REWARD_UNLOCK_EDIT, [this, flags] {
            _ctx.save.DoneProgressFlag(flags);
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
    if (_pageActionList.size() < 2) return;
    const PAGE_ACTION last = _pageActionList.back();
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
    if (!IsWorldAction(last)) {
        _SetupPage(PAGE::WORLD, true);
        return;
    }
    if (WorldPageModel* world = _WorldPage()) {
        const auto tab =
            static_cast<WorldPageModel::PAGE>(static_cast<int>(prev) - static_cast<int>(PAGE_ACTION::WORLD_RECOMMEND));
        world->SetupWorldPage(tab, true, true, true);
    }
}

void MenuCanvasModel::WorldPageReloadCurrnetPage(bool isForce) {
    if (WorldPageModel* world = _WorldPage()) world->ReloadCurrnetPage(isForce);
}

void MenuCanvasModel::WorldPageIsFirtClear() {
    if (WorldPageModel* world = _WorldPage()) world->IsFirstClear(true);
}

engine::GameObject* MenuCanvasModel::GetStaminaArea() const {
    const WorldPageModel* world = _WorldPage();
    return world ? world->StaminaArea() : nullptr;
}
