// World page: tab switching and the tab's page action.
#include "ui/menu/WorldPageModel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "flow/ControllerManager.h"
#include "ui/CommonButtonView.h"
#include "ui/UiController.h"
#include "ui/menu/MenuCanvasModel.h"

void WorldPageModel::OnCreate() {
    for (int i = 0; i < TAB_NUM; ++i) {
        engine::GameObject* tab = _tabButtonAry[static_cast<size_t>(i)];
        auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        const PAGE page = static_cast<PAGE>(i);
        button->onClick.Add([this, page] { SetupWorldPage(page, true, true, true); }, &gameObject());
    }
    SetupWorldPage(PAGE::RECOMMEND, false, false, false);
    _isInit = false;
}

void WorldPageModel::SetupPage() { _isFirstClear = false; }

void WorldPageModel::ChangedPage() {
    if (!_isInit) {
        SetupWorldPage(PAGE::RECOMMEND, false, true, true);
        _isInit = true;
        return;
    }
    _ChangedPage(false, true);
}

void WorldPageModel::SetupWorldPage(PAGE page, bool isAnime, bool isReload, bool isPageAction) {
    (void)isAnime;  // the tab areas slide once they hold lists
    _page = page;
    for (int i = 0; i < TAB_NUM; ++i) {
        engine::GameObject* tab = _tabButtonAry[static_cast<size_t>(i)];
        if (auto* toggle = tab ? tab->GetComponent<ToggleButtonModel>() : nullptr) toggle->SetState(i == static_cast<int>(page));
    }
    _ChangedPage(isReload, isPageAction);
}

void WorldPageModel::ReloadCurrnetPage(bool) {}

void WorldPageModel::_ChangedPage(bool, bool isPageAction) {
    if (!isPageAction) return;
    UiController* ui = _ctx.controllers.Ui();
    if (!ui) return;
    const int action = static_cast<int>(MenuCanvasModel::PAGE_ACTION::WORLD_RECOMMEND) + static_cast<int>(_page);
    ui->MenuCanvasAddPageActionList(static_cast<MenuCanvasModel::PAGE_ACTION>(action));
}
