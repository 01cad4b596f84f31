// World page: the tabs, their lists and when they are fetched.
#include "ui/menu/WorldPageModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/SearchWindowModel.h"
#include "ui/menu/WorldReloadAreaModel.h"
#include "ui/menu/WorldStageListButtonModel.h"

namespace {

// Runs the world tabs, each with its own scrolling list, loading icon and notice. A reload has two
// steps: _SetupReloadList empties a list and raises its flag in _isReloadAry, then _DoReloadList
// lowers the flag and fetches. SetupWorldPage puts the tab slide between these steps. Results come
// back to _SuccessGetWorldList or _ErrorGetWorldList, which settle the notice and icon and stamp
// _lastReload for the next age check. Searches use the same result methods but send their request
// from _SearchWorldStageList.
constexpr WorldPage ALL_PAGES[] = {WorldPage::RECOMMEND, WorldPage::NEW, WorldPage::MARK, WorldPage::SEARCH};

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool HasReloadArea(WorldPage page) { return page == WorldPage::RECOMMEND || page == WorldPage::NEW; }

}  // namespace

const char* WorldPageModel::PageName(PAGE page) {
    switch (page) {
        case PAGE::RECOMMEND: return "RECOMMEND";
        case PAGE::NEW: return "NEW";
        case PAGE::MARK: return "MARK";
        case PAGE::SEARCH: return "SEARCH";
    }
    return "?";
}

void WorldPageModel::OnCreate() {
    engine::RequireRefs("WorldPageModel", {{"tabButtonAry", _refs.tabButtonAry},
                                           {"staminaArea", _refs.staminaArea},
                                           {"mainScrollArea", _refs.mainScrollArea},
                                           {"mainScrollContent", _refs.mainScrollContent},
                                           {"areaAry", _refs.areaAry},
                                           {"scrollAreaAry", _refs.scrollAreaAry},
                                           {"errorMessageTextAry", _refs.errorMessageTextAry},
                                           {"loadingIconAry", _refs.loadingIconAry},
                                           {"searchWindow", _refs.searchWindow},
                                           {"worldStageListButtonTemplate", _refs.worldStageListButtonTemplate},
                                           {"reloadAreaTemplate", _refs.reloadAreaTemplate}});
    for (PAGE page : ALL_PAGES) {
        _refs.tabButtonAry[_I(page)]->gameObject().GetComponent<engine::Button>()->onClick.Add(
            [this, page] { SetupWorldPage(page, TAB_TAPPED); }, &gameObject());
    }
    _refs.searchWindow->SearchAction(
        [this](WorldSearchMode mode, const std::string& word) { _SearchWorldStageList(mode, word); });
    _ctx.worldStages.SetFirstClearReceiver(this);
    SetupWorldPage(PAGE::RECOMMEND, {});
    // Left false so that the first ChangedPage opens the recommend tab with a reload; the first
    // fetch thus waits until the page is shown.
    _isInit = false;
}

// The manager holds a pointer to this page, which must not outlive it.
void WorldPageModel::OnDestroy() { _ctx.worldStages.SetFirstClearReceiver(nullptr); }

void WorldPageModel::SetupPage() {
    // Runs with each canvas Setup but does its work once per reported first clear, so that lists
    // hiding completed stages drop the one just cleared.
    if (!_isFirstClear) return;
    _CheckIsNotCompleted(PAGE::RECOMMEND);
    _CheckIsNotCompleted(PAGE::NEW);
    _isFirstClear = false;
}

void WorldPageModel::ChangedPage() {
    if (!_isInit) {
        SetupWorldPage(PAGE::RECOMMEND, {.isReload = true, .isPageAction = true});
        _isInit = true;
        return;
    }
    // Later visits keep the tab that was open and only report it to the history again.
    _ChangedPage({.isPageAction = true});
}

float WorldPageModel::_PagerPositionOf(PAGE page) {
    // Scales the tabs to 0 through 1: with four tabs, index 2 gives 2/3.
    return static_cast<float>(_I(page)) / static_cast<float>(TAB_NUM - 1);
}

void WorldPageModel::_SetPagerPosition(float normalized) {
    // The way back from that scale: with four tabs 600 wide, 2/3 becomes -(2/3 * 600 * 3) = -1200.
    _refs.mainScrollContent->SetAnchoredPositionX(-normalized * _refs.mainScrollArea->Size().x * (TAB_NUM - 1));
}

void WorldPageModel::_ShowArea(PAGE page) {
    for (PAGE p : ALL_PAGES) _refs.areaAry[_I(p)]->SetActive(p == page);
}

void WorldPageModel::SetupWorldPage(PAGE page, TabShow show) {
    _page = page;
    for (PAGE p : ALL_PAGES) _refs.tabButtonAry[_I(p)]->SetState(p == page);
    // During a slide the old tab, the new one and those between them are in view, so all are on
    // until _ShowArea hides the rest.
    for (engine::GameObject* area : _refs.areaAry) area->SetActive(true);
    // Empties an outdated list before the slide, so its old rows do not slide in; the fetch
    // follows in _ChangedPage.
    if (show.isReload) _CheckReloadList(page);
    const float target = _PagerPositionOf(page);
    if (!show.isAnimated) {
        _SetPagerPosition(target);
        _ShowArea(page);
        _ChangedPage(show);
        return;
    }
    const float width = _refs.mainScrollArea->Size().x;
    // Starts from where the content is now, so a slide cut short goes on without a jump. With four
    // tabs 600 wide, x = -600 gives 600 / 1800 = 1/3. A width of 0 would divide by zero, so the
    // target itself is used.
    const float from = width > 0 ? -_refs.mainScrollContent->anchoredPosition().x / (width * (TAB_NUM - 1)) : target;
    scene().tweens().To(&gameObject(), from, target, 0.35f, engine::Ease::IN_OUT_CUBIC,
                        [this](float x) { _SetPagerPosition(x); });
    scene().timers().After(0.2, &gameObject(), [this] {
        if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_004);
    });
    // Timed to the end of the tween: sets the exact end position, hides the other tabs and only
    // then fetches and records the tab.
    scene().timers().After(0.35, &gameObject(), [this, page, show] {
        _SetPagerPosition(_PagerPositionOf(page));
        _ShowArea(page);
        _ChangedPage(show);
    });
}

void WorldPageModel::_ChangedPage(TabShow show) {
    if (show.isReload) _DoReloadList(_page);
    if (!show.isPageAction) return;
    MenuCanvasModel* menu = _ctx.screens.Menu();
    if (!menu) return;
    // Tab 2 gives 1 + 2 = 3, WORLD_MARK. MenuCanvasModel::BackPage subtracts the same offset to
    // get the tab back.
    const int action = static_cast<int>(MenuCanvasModel::PAGE_ACTION::WORLD_RECOMMEND) + static_cast<int>(_page);
    menu->AddPageActionList(static_cast<MenuCanvasModel::PAGE_ACTION>(action));
}

void WorldPageModel::ReloadCurrentPage(bool isForce) {
    if (_page == PAGE::SEARCH) {
        // A search result has no age limit, so only a forced reload repeats it, with the last mode
        // and word.
        if (isForce) _SearchWorldStageList(_lastSearchMode, _lastSearchWord);
        return;
    }
    if (isForce) {
        _SetupReloadList(_page);
    } else {
        _CheckReloadList(_page);
    }
    // Fetches only if one of the branches above raised the flag, so an unforced call on a fresh
    // list changes nothing.
    _DoReloadList(_page);
}

void WorldPageModel::ForceReloadList(PAGE page, std::optional<std::vector<std::string>> list, float delay) {
    _SetupReloadList(page);
    if (!list) {
        _DoReloadList(page);
        return;
    }
    // The ids are at hand, so the flag comes down again; left up, a later _DoReloadList would
    // fetch as well and add a second set of rows. The timer below takes the normal success path,
    // which applies the completed filter afresh.
    _isReloadAry[_I(page)] = false;
    scene().timers().After(delay, &gameObject(),
                           [this, page, ids = std::move(*list)] { _SuccessGetWorldList(page, ids); });
}

engine::GameObject& WorldPageModel::_Content(PAGE page) const {
    return _refs.scrollAreaAry[_I(page)]->content()->gameObject();
}

std::vector<engine::GameObject*> WorldPageModel::Rows(PAGE page) const {
    std::vector<engine::GameObject*> rows;
    for (const auto& child : _Content(page).children()) {
        // Destroyed objects can still be among the children, and the reload area has the same
        // parent, so both are passed over.
        if (!child->IsDestroyed() && child->GetComponent<WorldStageListButtonModel>()) rows.push_back(child.get());
    }
    return rows;
}

bool WorldPageModel::IsLoading(PAGE page) const { return _refs.loadingIconAry[_I(page)]->activeSelf(); }

bool WorldPageModel::IsNotice(PAGE page) const { return _refs.errorMessageTextAry[_I(page)]->activeSelf(); }

void WorldPageModel::_ShowNotice(PAGE page, bool isShown) { _refs.errorMessageTextAry[_I(page)]->SetActive(isShown); }

void WorldPageModel::_ShowLoading(PAGE page, bool isShown) { _refs.loadingIconAry[_I(page)]->SetActive(isShown); }

void WorldPageModel::_CheckReloadList(PAGE page) {
    switch (page) {
        case PAGE::SEARCH: return;
        case PAGE::RECOMMEND:
        case PAGE::NEW:
            // The age counts from the last result, success or failure.
            if (_ctx.worldStages.Now() - _lastReload[_I(page)] > _INTERVAL_RELOAD_TIME) _SetupReloadList(page);
            return;
        case PAGE::MARK: {
            const std::vector<std::string> marks = _ctx.worldStages.GetMarkList();
            const std::vector<engine::GameObject*> rows = Rows(PAGE::MARK);
            // Equal counts are not enough. With rows A, B and marks B, C both counts are 2, but A
            // is no longer marked, so the loop still finds the difference.
            bool differ = rows.size() != marks.size();
            for (engine::GameObject* row : rows) {
                const std::string& id = row->GetComponent<WorldStageListButtonModel>()->ObjectId();
                const SaveManager::WorldPlayData* play = _ctx.worldStages.GetWorldPlayData(id);
                if (!play || !play->isMark) differ = true;
            }
            if (differ) {
                _SetupReloadList(PAGE::MARK);
            } else if (marks.empty()) {
                // No rows and no marks: there is nothing to fetch, only the notice to show.
                _ShowNotice(PAGE::MARK, true);
            }
            return;
        }
    }
}

void WorldPageModel::_SetupReloadList(PAGE page) {
    _isReloadAry[_I(page)] = true;
    for (const auto& child : _Content(page).children()) scene().Destroy(child.get());
    // The area was one of the children just destroyed, so the pointer must not be used again.
    if (HasReloadArea(page)) _reloadAreaAry[_I(page)] = nullptr;
    engine::ScrollRect& scroll = *_refs.scrollAreaAry[_I(page)];
    scroll.StopMovement();
    scroll.content()->SetAnchoredPositionY(0.0f);
    _ShowNotice(page, false);
    _ShowLoading(page, true);
}

void WorldPageModel::_DoReloadList(PAGE page) {
    if (page == PAGE::SEARCH || !_isReloadAry[_I(page)]) return;
    // Lowered before the request, so a second call while it is under way does not send another.
    _isReloadAry[_I(page)] = false;
    _ctx.worldStages.GetWorldStageList(
        page, [this](PAGE p, const std::vector<std::string>& ids) { _SuccessGetWorldList(p, ids); },
        [this](PAGE p) { _ErrorGetWorldList(p); }, &gameObject());
}

void WorldPageModel::_EnableSearch() { _refs.searchWindow->EnableButton(true); }

void WorldPageModel::_MakeReloadArea(PAGE page, float y, std::vector<std::string> ids) {
    // Made a child of the content, so the next _SetupReloadList removes it along with the rows.
    engine::GameObject& area = scene().Instantiate(_refs.reloadAreaTemplate, &_Content(page));
    area.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, y});
    area.GetComponent<WorldReloadAreaModel>()->Setup(this, page, std::move(ids));
    _reloadAreaAry[_I(page)] = &area;
}

void WorldPageModel::_SuccessGetWorldList(PAGE page, const std::vector<std::string>& ids) {
    // The search form switched its buttons off when it sent the word.
    if (page == PAGE::SEARCH) _EnableSearch();
    const bool filter = HasReloadArea(page) && _ctx.save.GetWorldIsNotCompleted(page);
    std::vector<std::string> taken;
    for (const std::string& id : ids) {
        // Counts the stages taken, not those read, so completed ones that are filtered out use up
        // no places.
        if (taken.size() >= static_cast<size_t>(Define::MAX_WORLD_LIST_LOCAL)) break;
        const SaveManager::WorldPlayData* play = _ctx.worldStages.GetWorldPlayData(id);
        // A stage without play data has not been cleared as far as the save knows, and stays in.
        if (filter && play && play->clearStep > 0) continue;
        taken.push_back(id);
    }
    _ShowNotice(page, taken.empty());
    _ShowLoading(page, false);
    _lastReload[_I(page)] = _ctx.worldStages.Now();
    engine::GameObject& content = _Content(page);
    for (size_t j = 0; j < taken.size(); ++j) {
        engine::GameObject& row = scene().Instantiate(_refs.worldStageListButtonTemplate, &content);
        // Places row centres, half a row below each top edge: with rows 200 high they are at -100,
        // -300 and -500.
        row.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {0.0f, -(static_cast<float>(j) + 0.5f) * PER_WORLD_STAGE_LIST_BUTTON});
        row.GetComponent<WorldStageListButtonModel>()->Setup(taken[j]);
    }
    float height =
        taken.empty() ? _EMPTY_NOTICE_HEIGHT : PER_WORLD_STAGE_LIST_BUTTON * static_cast<float>(taken.size());
    if (HasReloadArea(page)) {
        // With three rows of 200 and a reload height of 100, the area's centre is at -(50 + 600) =
        // -650 and the content ends up 700 high. It gets the full ids rather than the filtered
        // ones, so a later refill can draw on stages beyond the limit.
        _MakeReloadArea(page, -(RELOAD_BUTTON_HEIGHT * 0.5f + height), ids);
        height += RELOAD_BUTTON_HEIGHT;
    }
    content.GetComponent<engine::RectTransform>()->SetHeight(height);
}

void WorldPageModel::_ErrorGetWorldList(PAGE page) {
    if (page == PAGE::SEARCH) _EnableSearch();
    _ShowNotice(page, true);
    _ShowLoading(page, false);
    // Failures are stamped too, so changing tabs does not ask again until the interval has passed.
    _lastReload[_I(page)] = _ctx.worldStages.Now();
    if (!HasReloadArea(page)) return;
    _MakeReloadArea(page, -(RELOAD_BUTTON_HEIGHT * 0.5f + _EMPTY_NOTICE_HEIGHT), {});
    _Content(page).GetComponent<engine::RectTransform>()->SetHeight(_EMPTY_NOTICE_HEIGHT + RELOAD_BUTTON_HEIGHT);
}

void WorldPageModel::_CheckIsNotCompleted(PAGE page) {
    engine::GameObject* area = _reloadAreaAry[_I(page)];
    // The pointer is null from the start of a reload until its result, and that result is filtered
    // anyway.
    if (!_ctx.save.GetWorldIsNotCompleted(page) || !area || area->IsDestroyed()) return;
    auto* model = area->GetComponent<WorldReloadAreaModel>();
    // Refills from the ids the area keeps, after one second; if it has no list, ForceReloadList
    // fetches instead.
    if (model) ForceReloadList(page, model->List(), 1.0f);
}

void WorldPageModel::_SearchWorldStageList(WorldSearchMode mode, const std::string& word) {
    // The form's buttons are already off here, so each early return has to switch them on;
    // otherwise the result methods do it.
    if (_page != PAGE::SEARCH) {
        _EnableSearch();
        return;
    }
    if (IsBlank(word)) {
        _ctx.windows.Message(_ctx.texts.GetText("menu_world_007"), MessageMode::ONE);
        _EnableSearch();
        return;
    }
    _SetupReloadList(PAGE::SEARCH);
    // The request goes out right here, so the flag _SetupReloadList raised has no further use.
    _isReloadAry[_I(PAGE::SEARCH)] = false;
    _ctx.worldStages.SearchWorldStageList(
        mode, word, [this](PAGE p, const std::vector<std::string>& ids) { _SuccessGetWorldList(p, ids); },
        [this](PAGE p) { _ErrorGetWorldList(p); }, &gameObject());
    _lastSearchMode = mode;
    // On a forced reload `word` refers to _lastSearchWord itself; assigning a std::string to
    // itself leaves it unchanged.
    _lastSearchWord = word;
}
