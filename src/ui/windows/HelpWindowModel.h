// The help window: one page by its key (stage tutorials, unlock notices) or every page of a help
// group side by side, turned with the previous and next buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Tweens.h"
#include "texts/HelpManager.h"
#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
class HelpPageModel;
namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

class HelpWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { SINGLE = 1, PAGER = 2 };

    static constexpr float PAGE_MOVE_TIME = 0.2f;

    // Scene references. The page template builds one page carrying a HelpPageModel; the main
    // scroll area is a horizontal scroll view whose content holds the pages side by side (moved
    // by the buttons only). The two footers are shown by mode; the buttons are common buttons.
    struct Refs {
        engine::Template pageTemplate;
        engine::ScrollRect* mainScrollArea = nullptr;
        engine::GameObject* singleMode = nullptr;
        engine::GameObject* pagerMode = nullptr;
        engine::Button* okButton = nullptr;
        CommonButtonView* prevButton = nullptr;
        CommonButtonView* nextButton = nullptr;
        engine::Text* pageText = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;

    // One page, with the OK footer.
    void SetupSingle(const std::string& helpKey);
    // Every page of the group, placed by its page number, from page 1. A group without pages
    // (a faulty table) shows the OK footer over an empty window.
    void SetupPager(HelpManager::GROUP group);

    // Opens the help window through the interface controller and sets it up; null when the scene
    // has no help window.
    static HelpWindowModel* ShowSingle(GameContext& ctx, const std::string& helpKey);
    static HelpWindowModel* ShowPager(GameContext& ctx, HelpManager::GROUP group);

    MODE Mode() const { return _mode; }
    int CurrentPage() const { return _currentPage; }
    int MaxPage() const { return _maxPage; }
    // The pages shown now, left to right.
    const std::vector<HelpPageModel*>& Pages() const { return _pages; }
    // Where the page row is scrolled to (0 the first page, 1 the last), or where it is moving to.
    float TargetPosition() const { return _targetPosition; }

    // Turns to `page`, kept within the group's pages; isAnimated slides the row there.
    void SetupPage(int page, bool isAnimated);

private:
    void _OnClickOkButton();
    void _OnClickPrevButton();
    void _OnClickNextButton();
    void _ShowMode(MODE mode);
    void _ClearPages();
    // Sizes the content to `count` pages and adds a page for each key at its page number.
    void _BuildPages(const std::vector<std::string>& keys, int count);
    float _PageWidth() const;
    static void _SetNavButton(CommonButtonView& button, bool enabled);

    Refs _refs;

    MODE _mode = MODE::SINGLE;
    int _currentPage = 0;
    int _maxPage = 0;
    float _targetPosition = 0.0f;
    std::vector<HelpPageModel*> _pages;
    engine::Tweens::Id _pageMove = 0;
};
