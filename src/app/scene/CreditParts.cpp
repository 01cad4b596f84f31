// The credits: the controller with its line template (a highlight, the text, two small pieces
// for the cast), and the credits window with the sponsor area over the list.
#include "app/scene/SceneParts.h"

#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "core/rules/Define.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "looks/LookNames.h"
#include "social/CreditController.h"
#include "social/CreditListView.h"
#include "social/CreditWindowModel.h"
#include "social/SponsorAreaModel.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/LoadingWindowModel.h"

namespace scene_parts {

using namespace ui_build;
using namespace window_build;
using engine::GameObject;
using engine::Vec2;

namespace {

// Builds the credits in two separate pieces: a controller under the scene root that is given a
// template for one line, and a window with the sponsor area above an empty scroll list. The
// builders create nodes first, collect pointers to them, and call Bind last, so a model receives
// its parts as one complete set. The window builder calls the sponsor builder and passes the
// returned model on to its own window.
constexpr float LINE_WIDTH = 800.0f;
constexpr engine::Color HIGHLIGHT{1.0f, 0.88f, 0.45f, 0.6f};

// A call makes one detached line. ctx is captured by reference and used again for the chips of
// later lines, so it must live as long as the template.
engine::Template CreditLineTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& s) {
        auto line = s.CreateDetached("CreditLine");
        line->AddComponent<engine::RectTransform>().Place(TOP, {}, {LINE_WIDTH, CreditController::CREDIT_LIST_HEIGHT});
        auto& view = line->AddComponent<CreditListView>();
        GameObject& bg = Fill(*line, "My");
        AddImage(bg, LookNames::UI_WHITE, HIGHLIGHT).raycastTarget = false;
        CreditListView::Refs refs{.myBackground = &bg};
        GameObject& text = Node(*line, "Text", CENTRE, {}, {LINE_WIDTH - 200, CreditController::CREDIT_LIST_HEIGHT});
        refs.creditText = &AddText(text, "", 48, INK);
        for (bool left : {true, false}) {
            // MapChipTemplate returns a factory, which is called at once with the scene. The chip
            // keeps its 150-unit layout and is shrunk by scale to 150 * 0.45 = 67.5 units. A
            // smaller rect alone would not do, because the parts inside have fixed sizes and
            // offsets.
            GameObject& chip = line->AddChild(MapChipTemplate(ctx)(s));
            RectOf(chip).Place(CENTRE, {left ? -300.0f : 300.0f, 0}, {150, 150});
            chip.transform().localScale = {0.45f, 0.45f, 1.0f};
            chip.SetName(left ? "LeftChip" : "RightChip");
            (left ? refs.leftMapChip : refs.rightMapChip) = chip.GetComponent<BaseMapChipUiView>();
        }
        // Bind waits for the loop, which fills the two chip references.
        view.Bind(refs);
        return line;
    };
}

}  // namespace

// The controller gets its template while the object is still detached, so it is bound before it
// enters the scene. Adopt takes ownership, and object is empty after that.
void BuildCreditController(GameContext& ctx, engine::Scene& scene) {
    auto object = scene.CreateDetached("Credit");
    object->AddComponent<CreditController>(ctx).Bind({.creditListTemplate = CreditLineTemplate(ctx)});
    scene.Adopt(std::move(object), &scene.Root());
}

// Before and After both fill the same area and are both left active here; the model receives the
// two groups through Bind. The position is measured from the top centre of the parent.
SponsorAreaModel& BuildSponsorArea(GameContext& ctx, GameObject& parent, Vec2 position) {
    GameObject& sponsor = Node(parent, "SponsorArea", TOP, position, {CONTENT_WIDTH, 300});
    auto& model = sponsor.AddComponent<SponsorAreaModel>(ctx);
    SponsorAreaModel::Refs refs;
    GameObject& before = Fill(sponsor, "Before");
    refs.beforeArea = &before;
    AddLocalizedText(ctx, Node(before, "Note", TOP, {0, -10}, {CONTENT_WIDTH, 110}), "ui_credit_003", 38, INK);
    refs.sponsorButton = AddCommonButton(ctx, before, "Sponsor", BOTTOM, {0, 20}, {560, BUTTON_HEIGHT},
                                         LookNames::UI_BUTTON, "ui_credit_002", INK)
                             .GetComponent<engine::Button>();
    GameObject& after = Fill(sponsor, "After");
    refs.afterArea = &after;
    GameObject& title = Node(after, "Title", {0, 1}, {40, -30}, {400, 70});
    engine::Text& titleText = AddLocalizedText(ctx, title, "ui_credit_004", 42, INK);
    titleText.alignment = engine::Text::Alignment::MIDDLE_LEFT;
    refs.sponsorTitleText = &titleText;
    // The text key is null because the label is a fixed question mark, set on the view just below.
    GameObject& help =
        AddCommonButton(ctx, after, "Help", {0, 1}, {400, -30}, {70, 70}, LookNames::UI_BUTTON_BROWN, nullptr, CREAM);
    help.GetComponent<CommonButtonView>()->SetText("?");
    refs.sponsorHelpButton = help.GetComponent<engine::Button>();
    GameObject& input = TextField(after, "NameField", {0, 0}, {40, 50}, {440, 100});
    refs.sponsorNameInputField = input.GetComponent<engine::InputField>();
    refs.sponsorNameInputField->characterLimit = Define::MAX_NAME_LENGTH;
    GameObject& noteLine = Node(after, "NameNote", {0, 0}, {40, 8}, {600, 36});
    engine::Text& noteText =
        AddText(noteLine, "", 26, PaletteColor(Palette::DarkPink()), engine::Text::Alignment::MIDDLE_LEFT);
    noteText.raycastTarget = false;
    // The note is tied to the input field and to its own text, so both have to exist first. The
    // text starts empty and leaves the row blank until something is written there.
    refs.sponsorNameNote = &noteLine.AddComponent<FieldRefusalNote>(ctx, FieldRefusalNote::RULE::NAME);
    refs.sponsorNameNote->Bind({.field = refs.sponsorNameInputField, .noteText = &noteText});
    GameObject& edit =
        AddCommonButton(ctx, after, "Edit", {1, 0}, {-40, 45}, {280, 110}, LookNames::UI_BUTTON, "ui_credit_005", INK);
    refs.editButton = edit.GetComponent<engine::Button>();
    refs.editButtonView = edit.GetComponent<CommonButtonView>();
    model.Bind(refs);
    return model;
}

void BuildCreditWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<CreditWindowModel>(ctx, canvas, "CreditWindow", field);
    GameObject& area = Panel(window, 1640);
    Title(ctx, area, "ui_credit_001");
    CloseButton(ctx, window, area);

    SponsorAreaModel& model = BuildSponsorArea(ctx, area, {0, -140});

    // The sponsor area ends at 140 + 300 = 440, which leaves 30 units before the list starts at
    // 470.
    GameObject& list = Node(area, "List", TOP, {0, -470}, {LINE_WIDTH + 20, 1080});
    AddImage(list, LookNames::UI_PANEL_INNER);
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // Content starts with height 0, so there is nothing to scroll until it is given lines and a
    // height.
    GameObject& content = Node(list, "Content", TOP, {}, {LINE_WIDTH, 0});
    scroll.SetContent(&RectOf(content));

    // The icon is a child of the list, not of the content, so it stays centred while the lines
    // scroll. It starts hidden, and the window gets the node in Bind.
    GameObject& loading = Node(list, "Loading", CENTRE, {}, {140, 140});
    AddImage(loading, LookNames::UI_LOADING, INK).raycastTarget = false;
    loading.AddComponent<LoadingIconView>(loading);
    loading.SetActive(false);
    window.Bind({.creditScrollView = &list, .sponsorArea = &model, .loadingIcon = &loading});
}

}  // namespace scene_parts
