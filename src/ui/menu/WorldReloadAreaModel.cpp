// Reload area of a world list.
#include "ui/menu/WorldReloadAreaModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "save/SaveManager.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/WorldPageModel.h"

// The end piece of a world list, with a filter toggle and a reload button. Setup hands it the
// page, the tab and the ids of that tab's list, and both buttons then go back through the page's
// ForceReloadList. The toggle passes the stored ids, so the same list is shown again under the new
// filter, while the reload button passes none, which asks for a fresh fetch. Clicks before Setup
// do nothing, since there is no page to call yet.
WorldReloadAreaModel::WorldReloadAreaModel(GameContext& ctx, const Refs& refs) : _refs(refs), _ctx(ctx) {
    engine::RequireRefs("WorldReloadAreaModel", {{"notCompletedToggleButton", _refs.notCompletedToggleButton},
                                                 {"reloadButton", _refs.reloadButton}});
}

void WorldReloadAreaModel::OnCreate() {
    _refs.notCompletedToggleButton->gameObject().GetComponent<engine::Button>()->onClick.Add(
        [this] { _OnClickNotCompletedToggleButton(); }, &gameObject());
    _refs.reloadButton->onClick.Add([this] { _OnClickReloadButton(); }, &gameObject());
}

void WorldReloadAreaModel::Setup(WorldPageModel* wpm, WorldPage page, std::vector<std::string> list) {
    _wpm = wpm;
    _page = page;
    _list = std::move(list);
    _refs.notCompletedToggleButton->SetState(_ctx.save.GetWorldIsNotCompleted(page));
}

void WorldReloadAreaModel::_OnClickNotCompletedToggleButton() {
    if (!_wpm) return;
    _SetNotCompletedState(!_ctx.save.GetWorldIsNotCompleted(_page));
}

// The filter is saved before the page is called, because the area that replaces this one reads its
// toggle state from the save in Setup.
void WorldReloadAreaModel::_SetNotCompletedState(bool isNotCompleted) {
    _refs.notCompletedToggleButton->SetState(isNotCompleted);
    _ctx.save.SetWorldIsNotCompleted(_page, isNotCompleted);
    // The page destroys this area and makes a new one for the same ids.
    _wpm->ForceReloadList(_page, _list, 0.1f);
}

void WorldReloadAreaModel::_OnClickReloadButton() {
    if (!_wpm) return;
    _wpm->ForceReloadList(_page, std::nullopt, 0.1f);
}
