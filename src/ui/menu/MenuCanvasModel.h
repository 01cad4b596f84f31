// The menu canvas: three pages side by side (built-in stages, world stages, edit slots), the
// header and main menu buttons that follow the current page, the locks of the world and edit
// pages, and the history of page actions that the escape key walks back.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "ui/AbstractCanvasModel.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}
class AbstractPageModel;
class BasePageModel;
class EditPageModel;
class LocalizedTextView;
class MainMenuButtonModel;
class WorldPageModel;

class MenuCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    enum class PAGE : int { BASE = 0, WORLD = 1, EDIT = 2 };
    enum class PAGE_ACTION : int {
        BASE = 0,
        WORLD_RECOMMEND = 1,
        WORLD_NEW = 2,
        WORLD_MARK = 3,
        WORLD_SEARCH = 4,
        EDIT = 5
    };
    static constexpr int PAGE_NUM = 3;

    struct Refs {
        engine::RectTransform* contentArea = nullptr;  // slides in from the right when first shown
        engine::RectTransform* mainArea = nullptr;     // the row of pages; slides to show one
        LocalizedTextView* titleText = nullptr;        // the header
        engine::Button* helpMiniButton = nullptr;
        BasePageModel* basePage = nullptr;
        WorldPageModel* worldPage = nullptr;
        EditPageModel* editPage = nullptr;
        std::array<MainMenuButtonModel*, PAGE_NUM> mainMenuButtonAry{};  // index = PAGE; also a ToggleButtonModel
    };

    // Before the canvas enters the scene.
    void Bind(const Refs& refs) { _refs = refs; }

    // Wires the help mini button and the main menu buttons.
    void OnCreate() override;
    // Places the pages side by side, one content width apart.
    void Start() override;

    // Activates the canvas off screen to the right, on the base page (the title's hand-over).
    void PrepareShow();
    // Slides the content in over `time` seconds; `arrived` runs when it is in.
    void Show(float time, std::function<void()> arrived);
    void Setup(PAGE page);
    // Sets up again on the page it was left on.
    void Setup() { Setup(_page); }
    void SetEnableButtons(bool isEnabled) override;

    void AddPageActionList(PAGE_ACTION pageAction) { _pageActionList.push_back(pageAction); }
    bool IsBackPage() const { return _pageActionList.size() > 1; }
    void BackPage();

    void WorldPageReloadCurrentPage(bool isForce);
    void WorldPageIsFirstClear();
    engine::GameObject* GetStaminaArea() const;
    BasePageModel& BasePage() const { return *_refs.basePage; }
    WorldPageModel& WorldPage() const { return *_refs.worldPage; }

    PAGE Page() const { return _page; }
    const std::vector<PAGE_ACTION>& PageActionList() const { return _pageActionList; }
    bool IsPageLock(PAGE page) const;

    static const char* HeaderKey(PAGE page);
    static bool IsWorldAction(PAGE_ACTION action);

private:
    static constexpr float _PAGE_SLIDE_WAIT = 0.15f;
    static constexpr float _PAGE_SLIDE_TIME = 0.35f;
    static constexpr float _PAGE_SLIDE_SE_TIME = 0.2f;

    void _SetupPage(PAGE page, bool isAnimated);
    void _SetupHeader();
    void _SetupMainMenuButton();
    void _CheckModeUnlock();
    void _OnClickMainMenuButton(PAGE page);
    void _OnClickHelpMiniButton();
    AbstractPageModel* _PageModel(PAGE page) const;
    MainMenuButtonModel& _Lock(PAGE page) const;
    engine::Button& _MainMenuButton(PAGE page) const;
    float _ContentWidth() const;

    Refs _refs;
    PAGE _page = PAGE::BASE;
    std::vector<PAGE_ACTION> _pageActionList;
};
