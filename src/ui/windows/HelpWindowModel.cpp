// Help window set-up and page turning.
#include "ui/windows/HelpWindowModel.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/HelpMaster.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/HelpPageModel.h"

namespace {

// Opens the help window and fills it with a single page or with a group's pages in one wide row.
// The window is shown first; then SetupSingle or SetupPager sets the mode and page count, builds
// the pages and goes to page 1 through SetupPage, which the previous and next buttons also use.
// The mode must be set before the pages are built, and the page count before SetupPage, because
// those steps read them.
HelpWindowModel* OpenHelpWindow(GameContext& ctx) { return ctx.windows.ShowModel<HelpWindowModel>(WindowId::HELP); }

}  // namespace

void HelpWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("HelpWindowModel", {{"pageTemplate", refs.pageTemplate},
                                            {"mainScrollArea", refs.mainScrollArea},
                                            {"singleMode", refs.singleMode},
                                            {"pagerMode", refs.pagerMode},
                                            {"okButton", refs.okButton},
                                            {"prevButton", refs.prevButton},
                                            {"nextButton", refs.nextButton},
                                            {"pageText", refs.pageText}});
    _refs = refs;
}

void HelpWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.okButton->onClick.Add([this] { _OnClickOkButton(); }, owner);
    _refs.prevButton->Button().onClick.Add([this] { _OnClickPrevButton(); }, owner);
    _refs.nextButton->Button().onClick.Add([this] { _OnClickNextButton(); }, owner);
}

HelpWindowModel* HelpWindowModel::ShowSingle(GameContext& ctx, const std::string& helpKey) {
    HelpWindowModel* help = OpenHelpWindow(ctx);
    if (help) help->SetupSingle(helpKey);
    return help;
}

HelpWindowModel* HelpWindowModel::ShowPager(GameContext& ctx, HelpManager::GROUP group) {
    HelpWindowModel* help = OpenHelpWindow(ctx);
    if (help) help->SetupPager(group);
    return help;
}

void HelpWindowModel::_ShowMode(MODE mode) {
    _mode = mode;
    _refs.singleMode->SetActive(mode == MODE::SINGLE);
    _refs.pagerMode->SetActive(mode == MODE::PAGER);
}

// One page is as wide as the scroll area, so this is also the distance between neighbouring pages.
float HelpWindowModel::_PageWidth() const {
    return _refs.mainScrollArea->gameObject().GetComponent<engine::RectTransform>()->Size().x;
}

void HelpWindowModel::_ClearPages() {
    for (HelpPageModel* page : _pages) {
        // Hidden now, gone at the end of the frame.
        page->gameObject().SetActive(false);
        scene().Destroy(&page->gameObject());
    }
    // The list is emptied at once, since its pointers would dangle when the objects go.
    _pages.clear();
}

void HelpWindowModel::_BuildPages(const std::vector<std::string>& keys, int count) {
    _ClearPages();
    engine::RectTransform* content = _refs.mainScrollArea->content();
    const float width = _PageWidth();
    const HelpMaster::Table& table = _ctx.help.Master().Data();
    // Three pages in an area 800 wide need 2400; the lower limit of 1 keeps the content from
    // shrinking to nothing.
    content->SetWidth(width * static_cast<float>(std::max(count, 1)));
    for (const std::string& key : keys) {
        const HelpMaster::LoadMasterDataLine* line = table.Find(key);
        // A single page always takes place 1. Its own number in the table, say 4, would put it
        // outside content that is one page wide.
        const int page = _mode == MODE::PAGER && line ? line->page : 1;
        engine::GameObject& object = scene().Instantiate(_refs.pageTemplate, &content->gameObject());
        object.SetName("Page" + std::to_string(page));
        engine::RectTransform& rect = *object.GetComponent<engine::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f}).SetPivot({0.5f, 0.5f});
        // Measured from the content's left edge to the page's centre, hence the half: at width
        // 800, page 1 sits at 400 and page 3 at 2000. The zero height delta with stretched anchors
        // makes the page as high as the content.
        rect.SetSizeDelta({width, 0.0f}).SetAnchoredPosition({width * (static_cast<float>(page) - 0.5f), 0.0f});
        auto* model = object.GetComponent<HelpPageModel>();
        // Comes after the page has its width, so the text is measured in its final column.
        model->Setup(key);
        _pages.push_back(model);
    }
    // The keys need not arrive in page order. A key without a table line sorts as 0, ahead of the
    // numbered pages.
    std::sort(_pages.begin(), _pages.end(), [&table](const HelpPageModel* a, const HelpPageModel* b) {
        const auto* la = table.Find(a->HelpKey());
        const auto* lb = table.Find(b->HelpKey());
        return (la ? la->page : 0) < (lb ? lb->page : 0);
    });
}

void HelpWindowModel::SetupPager(HelpManager::GROUP group) {
    const std::vector<std::string> keys = _ctx.help.GetGroupHelpKeyList(group);
    if (keys.empty()) {
        base::Log::Error("help: group " + std::to_string(static_cast<int>(group)) + " has no pages");
        _ShowMode(MODE::SINGLE);
        // With no pages, SetupPage settles on page 0 and scroll position 0.
        _maxPage = 0;
        _BuildPages({}, 1);
        SetupPage(1, false);
        return;
    }
    _ShowMode(MODE::PAGER);
    // The number of keys serves as the last page number, so a group's pages must be numbered from
    // 1 without gaps.
    _maxPage = static_cast<int>(keys.size());
    _BuildPages(keys, _maxPage);
    SetupPage(1, false);
}

void HelpWindowModel::SetupSingle(const std::string& helpKey) {
    _ShowMode(MODE::SINGLE);
    _maxPage = 1;
    _BuildPages({helpKey}, 1);
    SetupPage(1, false);
}

void HelpWindowModel::_SetNavButton(CommonButtonView& button, bool enabled) {
    button.SetGrayout(!enabled);
    button.Button().interactable = enabled;
}

void HelpWindowModel::SetupPage(int page, bool isAnimated) {
    // The lower bound drops to 0 when there are no pages, because std::clamp needs its bounds in
    // order. With five pages, a request for 9 gives 5.
    _currentPage = std::clamp(page, std::min(1, _maxPage), _maxPage);
    // Page p of N sits at (p - 1) / (N - 1) of the row's scroll range.
    _targetPosition = _maxPage <= 1 ? 0.0f : static_cast<float>(_currentPage - 1) / static_cast<float>(_maxPage - 1);
    engine::Tweens& tweens = scene().tweens();
    // A turn still running would go on writing the scroll position against the new one.
    if (_pageMove != 0) tweens.Kill(_pageMove);
    _pageMove = 0;
    engine::ScrollRect* scroll = _refs.mainScrollArea;
    scroll->StopMovement();
    if (isAnimated) {
        // Starts from where the row is now. As _currentPage has already changed, two quick presses
        // of next move two pages on in one continuous motion.
        const float from = scroll->horizontalNormalizedPosition();
        engine::Tween move = engine::Tween::Value(from, _targetPosition, PAGE_MOVE_TIME,
                                                  [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); });
        move.SetEase(engine::Ease::OUT_CUBIC).SetTarget(&scroll->gameObject());
        _pageMove = tweens.Play(move);
    } else {
        scroll->SetHorizontalNormalizedPosition(_targetPosition);
    }
    // The page in view and its neighbours, so a turn never uncovers a page still being drawn.
    for (HelpPageModel* shown : _pages) {
        const auto* line = _ctx.help.Master().Data().Find(shown->HelpKey());
        // Must follow the same numbering as _BuildPages, or the wrong pages would be loaded.
        const int at = _mode == MODE::PAGER && line ? line->page : 1;
        // On page 4 this covers pages 3, 4 and 5; those already loaded return at once.
        if (at >= _currentPage - 1 && at <= _currentPage + 1) shown->LoadImage();
    }
    // The page number and turn buttons belong to the pager footer, which is hidden in single mode.
    if (_mode != MODE::PAGER) return;
    _SetNavButton(*_refs.prevButton, _currentPage > 1);
    _SetNavButton(*_refs.nextButton, _currentPage < _maxPage);
    // The tags halve only the spaces around the slash, not the numbers.
    _refs.pageText->text =
        std::to_string(_currentPage) + "<size=50%> </size>/<size=50%> </size>" + std::to_string(_maxPage);
}

// Shares the close button's path, so a second press during the slide-out is stopped by Hide.
void HelpWindowModel::_OnClickOkButton() { _OnClickCloseButton(); }

void HelpWindowModel::_OnClickPrevButton() {
    // SetupPage would clamp the number anyway, but it would also start a needless move.
    if (_currentPage <= 1) return;
    SetupPage(_currentPage - 1, true);
}

void HelpWindowModel::_OnClickNextButton() {
    if (_currentPage >= _maxPage) return;
    SetupPage(_currentPage + 1, true);
}
