// The help window: a tall panel with a row of pages that scroll one by one, an OK footer for a
// single page and previous/next buttons with the page position for a group.
#include "app/scene/HelpWindowParts.h"

#include <string>

#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "looks/LookNames.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/HelpPageModel.h"
#include "ui/windows/HelpWindowModel.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The same frame as the other windows, taller, for a picture and its text.
constexpr float PANEL_HEIGHT = 1560.0f;
// Space kept free at the panel's top for the title and at its bottom for the footer: the pages get
// the rest, 1560 - 170 - 240 = 1150 units of height.
constexpr float PAGES_TOP = 170.0f;
constexpr float PAGES_BOTTOM = 240.0f;
// Used by the page template as well as by the row that holds the pages, so the two stay equal. The
// text inside loses TEXT_MARGIN on both sides: 880 - 2 * 40 = 800.
constexpr float PAGE_WIDTH = 880.0f;
constexpr float TEXT_MARGIN = 40.0f;
constexpr float TEXT_SIZE = 48.0f;

// A previous or next button: the arrow at the outer end, the label beside it.
GameObject& PageButton(GameContext& ctx, GameObject& parent, bool isNext) {
    // isNext mirrors the layout about the centre line. The 320-wide buttons sit 235 to either
    // side, so Prev covers -395 to -75 and Next 75 to 395; the 150 between them is exactly the
    // width of the page position text.
    GameObject& button =
        AddCommonButton(ctx, parent, isNext ? "Next" : "Prev", BOTTOM, {isNext ? 235.0f : -235.0f, BOTTOM_MARGIN},
                        {320, BUTTON_HEIGHT}, isNext ? LookNames::UI_BUTTON : LookNames::UI_BUTTON_BROWN,
                        isNext ? "ui_help_003" : "ui_help_002", isNext ? INK : CREAM);
    auto& view = *button.GetComponent<CommonButtonView>();
    GameObject& icon = Node(button, "Icon", isNext ? RIGHT : LEFT, {isNext ? -18.0f : 18.0f, 0}, {60, 60});
    engine::Image& arrow =
        AddImage(icon, isNext ? LookNames::UI_ARROW_RIGHT : LookNames::UI_ARROW_LEFT, isNext ? INK : CREAM);
    // The arrow lies over the button, so it must not take the press itself.
    arrow.raycastTarget = false;
    view.SetIcon(arrow);
    // The label gives up 80 units at the arrow's end and 20 at the other, which leaves 320 - 100 =
    // 220 for the word. A larger arrow needs both 80s raised.
    RectOf(view.Label()->gameObject()).Stretch({isNext ? 20.0f : 80.0f, 8}, {isNext ? -80.0f : -20.0f, -8});
    return button;
}

// One page: a vertical scroll view over the picture and the text.
engine::Template PageTemplate(GameContext& ctx) {
    // The context is captured by reference, so it must outlive the template. A page is built
    // detached and bound before it is returned, so no caller receives one with empty refs.
    return [&ctx](engine::Scene& scene) {
        auto page = scene.CreateDetached("Page");
        page->AddComponent<engine::RectTransform>().Place(CENTRE, {}, {PAGE_WIDTH, 100});
        // Takes the drags between and around the picture and the text.
        AddImage(*page, "", {0, 0, 0, 0});
        GameObject& content = Fill(*page, "Content");
        // Stretched over the page's width and hung from its top edge with zero height: once given
        // a height, the content grows downwards and its top stays in place.
        RectOf(content).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f}).SetSizeDelta({0.0f, 0.0f});
        HelpPageModel::Refs refs;
        refs.helpImage = &AddImage(
            Node(content, "Image", TOP, {0, -HelpPageModel::PADDING_HEADER}, {HelpPageModel::IMAGE_W, 400}), "");
        refs.helpImage->raycastTarget = false;
        GameObject& text = Fill(content, "Text");
        RectOf(text).SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f}).SetPivot({0.5f, 1.0f});
        // Both anchors are on the top edge, so these offsets set the size: 40 in from either side
        // and 100 high.
        RectOf(text).SetOffsetMin({TEXT_MARGIN, -100}).SetOffsetMax({-TEXT_MARGIN, 0});
        refs.helpText = &AddText(text, "", TEXT_SIZE, INK, engine::Text::Alignment::UPPER_CENTER);
        refs.helpText->lineSpacing = 1.1f;
        auto& scroll = page->AddComponent<engine::ScrollRect>();
        scroll.horizontal = false;
        scroll.vertical = true;
        scroll.SetContent(&RectOf(content));
        refs.scroll = &scroll;
        page->AddComponent<HelpPageModel>(ctx).Bind(refs);
        return page;
    };
}

}  // namespace

// The model is attached before the parts because the panel and the close button are handed to it
// on the way; the rest is gathered in refs and bound once, at the end, when no field is still to
// be filled. `field` receives a plain pointer that carries no ownership.
void BuildHelpWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    GameObject& root = Fill(canvas, "HelpWindow");
    AddImage(root, "", DIM);
    AddTouchBlocker(root);
    field = &root;
    auto& window = root.AddComponent<HelpWindowModel>(ctx);

    GameObject& area = Node(root, "WindowArea", CENTRE, {}, {PANEL_WIDTH, PANEL_HEIGHT});
    AddImage(area, LookNames::UI_PANEL);
    window.SetWindowArea(RectOf(area));
    engine::Text& title =
        AddLocalizedText(ctx, Node(area, "Title", TOP, {0, -52}, {640, 90}), "ui_help_001", TITLE_SIZE, INK);
    // A long translation shrinks to fit the 640-wide title, but not below size 40.
    title.autoSize = true;
    title.minSize = 40;
    title.maxSize = TITLE_SIZE;
    GameObject& close = AddButton(area, "Close", TOP_RIGHT, {-26, -26}, {112, 112}, LookNames::UI_BUTTON_ROUND);
    GameObject& closeIcon = Node(close, "Icon", CENTRE, {}, {72, 72});
    engine::Image& cross = AddImage(closeIcon, LookNames::UI_CLOSE);
    cross.raycastTarget = false;
    close.AddComponent<CommonButtonView>(ctx).SetIcon(cross);
    window.SetCloseButton(*close.GetComponent<engine::Button>());

    // The row of pages: turned by the buttons only, so a drag always scrolls the page it is on.
    GameObject& pages =
        Node(area, "Pages", TOP, {0, -PAGES_TOP}, {PAGE_WIDTH, PANEL_HEIGHT - PAGES_TOP - PAGES_BOTTOM});
    GameObject& row = Node(pages, "Content", LEFT, {}, {PAGE_WIDTH, 0});
    // One page wide at full height, with the pivot on the left edge, so a wider row extends to the
    // right while its start stays put.
    RectOf(row).SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f}).SetPivot({0.0f, 0.5f}).SetSizeDelta({PAGE_WIDTH, 0.0f});
    auto& scroll = pages.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = false;
    scroll.inertia = false;
    scroll.movementType = engine::ScrollRect::MovementType::CLAMPED;
    scroll.SetContent(&RectOf(row));
    HelpWindowModel::Refs refs;
    refs.mainScrollArea = &scroll;
    refs.pageTemplate = PageTemplate(ctx);

    // The two footers share the bottom strip: OK reaches from -220 to 220 and would overlap both
    // page buttons, so only one group may be active. The window starts in single mode, with the
    // pager switched off below.
    GameObject& single = Fill(area, "SingleMode");
    refs.singleMode = &single;
    refs.okButton = AddCommonButton(ctx, single, "Ok", BOTTOM, {0, BOTTOM_MARGIN}, {440, BUTTON_HEIGHT},
                                    LookNames::UI_BUTTON, "button_001", INK)
                        .GetComponent<engine::Button>();

    GameObject& pager = Fill(area, "PagerMode");
    refs.pagerMode = &pager;
    refs.prevButton = PageButton(ctx, pager, false).GetComponent<CommonButtonView>();
    refs.nextButton = PageButton(ctx, pager, true).GetComponent<CommonButtonView>();
    refs.pageText = &AddText(Node(pager, "PageText", BOTTOM, {0, BOTTOM_MARGIN}, {150, BUTTON_HEIGHT}), "", 48, INK);
    pager.SetActive(false);
    window.Bind(refs);
}

}  // namespace scene_parts
