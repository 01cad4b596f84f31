// The menu page of the world stages: four tabs (recommended, new, marked, search), each a list of
// rows read from the world stage cache, fetched only when stale; the search form; the reload areas.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "ui/menu/AbstractPageModel.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}
class SearchWindowModel;
class ToggleButtonModel;

class WorldPageModel : public AbstractPageModel, public IWorldFirstClearReceiver {
public:
    using AbstractPageModel::AbstractPageModel;

    using PAGE = WorldPage;
    static constexpr int TAB_NUM = 4;
    static const char* PageName(PAGE page);

    static constexpr float PER_WORLD_STAGE_LIST_BUTTON = 300.0f;
    static constexpr float RELOAD_BUTTON_HEIGHT = 380.0f;

    // Each array in PAGE order.
    struct Refs {
        std::array<ToggleButtonModel*, TAB_NUM> tabButtonAry{};
        engine::GameObject* staminaArea = nullptr;
        engine::RectTransform* mainScrollArea = nullptr;     // the pager's view
        engine::RectTransform* mainScrollContent = nullptr;  // the four areas side by side
        std::array<engine::GameObject*, TAB_NUM> areaAry{};
        std::array<engine::ScrollRect*, TAB_NUM> scrollAreaAry{};
        std::array<engine::GameObject*, TAB_NUM> errorMessageTextAry{};
        std::array<engine::GameObject*, TAB_NUM> loadingIconAry{};
        SearchWindowModel* searchWindow = nullptr;
        engine::Template worldStageListButtonTemplate;  // WorldStageListButtonModel
        engine::Template reloadAreaTemplate;            // WorldReloadAreaModel
    };

    // Before the page enters the scene.
    void Bind(Refs refs) { _refs = std::move(refs); }

    // Also the cache's first-clear receiver while the page exists.
    void OnCreate() override;
    void OnDestroy() override;
    void SetupPage() override;
    void ChangedPage() override;

    // How a tab is shown: sliding the pager to it, checking whether its list is due a fetch, and
    // queueing its page action; all off shows it at once and does nothing more.
    struct TabShow {
        bool isAnimated = false;
        bool isReload = false;
        bool isPageAction = false;
    };
    // A tap on a tab: every part of showing it.
    static constexpr TabShow TAB_TAPPED{.isAnimated = true, .isReload = true, .isPageAction = true};
    void SetupWorldPage(PAGE page, TabShow show);
    void ReloadCurrentPage(bool isForce);
    // Clears the tab; with no list it fetches anew, with a list it shows those ids again after delay seconds.
    void ForceReloadList(PAGE page, std::optional<std::vector<std::string>> list, float delay);
    engine::GameObject* StaminaArea() const { return _refs.staminaArea; }
    void SetFirstClear(bool isFirstClear) { _isFirstClear = isFirstClear; }
    void FirstClearedWorldStage() override { SetFirstClear(true); }
    PAGE Page() const { return _page; }

    // What a tab shows, for the script driver's dump: its row objects, in list order, and
    // whether it waits for a list.
    std::vector<engine::GameObject*> Rows(PAGE page) const;
    bool IsLoading(PAGE page) const;
    bool IsNotice(PAGE page) const;

private:
    static constexpr double _INTERVAL_RELOAD_TIME = 900.0;
    // Older than the interval, so the first check of a fetched tab fetches it.
    static constexpr double _STALE_AT_START = -(_INTERVAL_RELOAD_TIME + 1.0);
    // Room kept above the reload area for the notice of an empty list.
    static constexpr float _EMPTY_NOTICE_HEIGHT = 300.0f;

    static size_t _I(PAGE page) { return static_cast<size_t>(page); }
    void _ChangedPage(TabShow show);
    void _CheckReloadList(PAGE page);
    void _SetupReloadList(PAGE page);
    void _DoReloadList(PAGE page);
    void _SuccessGetWorldList(PAGE page, const std::vector<std::string>& ids);
    void _ErrorGetWorldList(PAGE page);
    void _CheckIsNotCompleted(PAGE page);
    void _SearchWorldStageList(WorldSearchMode mode, const std::string& word);
    void _MakeReloadArea(PAGE page, float y, std::vector<std::string> ids);
    engine::GameObject& _Content(PAGE page) const;
    void _SetPagerPosition(float normalized);
    // Where the pager rests on `page`: 0 on the first tab, 1 on the last.
    static float _PagerPositionOf(PAGE page);
    void _ShowArea(PAGE page);
    void _EnableSearch();
    void _ShowNotice(PAGE page, bool isShown);
    void _ShowLoading(PAGE page, bool isShown);

    Refs _refs;
    PAGE _page = PAGE::RECOMMEND;
    bool _isInit = false;
    std::array<double, TAB_NUM> _lastReload{_STALE_AT_START, _STALE_AT_START, 0.0, 0.0};
    std::array<bool, TAB_NUM> _isReloadAry{};
    std::array<engine::GameObject*, 2> _reloadAreaAry{};  // RECOMMEND, NEW
    bool _isFirstClear = false;
    WorldSearchMode _lastSearchMode = WorldSearchMode::CODE;
    std::string _lastSearchWord;
};
