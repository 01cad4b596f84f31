// The menu page of the world stages: its four tabs and their page actions. The lists of the
// tabs (fetching, rows, reload areas, search) build on this page.
#pragma once

#include <array>

#include "online/ConnectionManager.h"
#include "ui/menu/AbstractPageModel.h"

namespace engine {
class GameObject;
}

class WorldPageModel : public AbstractPageModel {
public:
    using AbstractPageModel::AbstractPageModel;

    using PAGE = WorldPage;
    static constexpr int TAB_NUM = 4;

    // Scene references.
    std::array<engine::GameObject*, TAB_NUM> _tabButtonAry{};  // recommend, new, mark, search; ToggleButtonModel
    engine::GameObject* _staminaArea = nullptr;

    void OnCreate() override;
    void SetupPage() override;
    void ChangedPage() override;

    void SetupWorldPage(PAGE page, bool isAnime, bool isReload, bool isPageAction);
    void ReloadCurrnetPage(bool isForce);
    engine::GameObject* StaminaArea() const { return _staminaArea; }
    void IsFirstClear(bool f) { _isFirstClear = f; }
    PAGE Page() const { return _page; }

private:
    void _ChangedPage(bool isReload, bool isPageAction);

    PAGE _page = PAGE::RECOMMEND;
    bool _isInit = false;
    bool _isFirstClear = false;
};
