// The world stages' interface: the world page's tabs, lists and search form, the stage
// information window, the upload windows and the clear screen.
#include "app/scene/SceneParts.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "editor/UploadWindowModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/ClearCanvasModel.h"
#include "flow/SpriteParticleView.h"
#include "looks/LookNames.h"
#include "looks/TitleLooks.h"
#include "social/SponsorAreaModel.h"
#include "texts/LocalizedTextView.h"
#include "ui/CommonButtonView.h"
#include "ui/ShareButtonModel.h"
#include "ui/StageAreaView.h"
#include "ui/menu/SearchWindowModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/menu/WorldReloadAreaModel.h"
#include "ui/menu/WorldStageListButtonModel.h"
#include "ui/windows/StageInfoWindowModel.h"
#include "ui/windows/StaminaController.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using namespace window_build;
using engine::GameObject;
using engine::Vec2;

// The tabs' areas are also laid out this far apart, and the rows (860) and the search form (880)
// take their widths from it.
constexpr float LIST_WIDTH = 900.0f;  // the world page's well: the page less 90 on each side

// An image that takes no touches, for panels and icons that merely decorate. The image is returned
// so that a caller can hand it on, as WithIcon does.
engine::Image& Picture(GameObject& object, const std::string& sprite, engine::Color color = WHITE) {
    engine::Image& image = AddImage(object, sprite, color);
    image.raycastTarget = false;
    return image;
}

// A text that starts empty, to be filled by the model that gets it. The object is returned rather
// than the text, so callers fetch engine::Text from it when their references ask for that.
GameObject& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                  engine::Text::Alignment alignment = engine::Text::Alignment::MIDDLE_CENTER) {
    GameObject& label = Node(parent, name, anchor, position, size);
    AddText(label, "", fontSize, DARK_BROWN, alignment).raycastTarget = false;
    return label;
}

// The counterpart of Label for fixed captions: the words come from a text key, so most callers
// drop the result. It is kept where a model needs the object, as with the list notices and the
// "none" label of the best.
GameObject& KeyLabel(GameContext& ctx, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                     Vec2 size, const char* key, float fontSize, engine::Color color = DARK_BROWN) {
    GameObject& label = Node(parent, name, anchor, position, size);
    AddLocalizedText(ctx, label, key, fontSize, color).raycastTarget = false;
    return label;
}

// A toggle with the yellow "on" and cream "off" tab looks.
GameObject& Tab(GameContext& ctx, GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                const char* key, bool isSwitch) {
    GameObject& button =
        AddCommonButton(ctx, parent, name, TOP, position, size, TitleLooks::MENU_TAB_OFF, key, DARK_BROWN);
    // The button above is built with the off look, and this model on the same object receives both
    // looks to change between.
    button.AddComponent<ToggleButtonModel>(TitleLooks::MENU_TAB_ON, TitleLooks::MENU_TAB_OFF, isSwitch);
    return button;
}

// The stamina meter: the infinity sign (or the score) and "FULL".
GameObject& StaminaMeter(GameContext& ctx, GameObject& parent, Vec2 anchor, Vec2 position) {
    // Used by the world page and by the stage information window. The score and the infinity sign
    // begin at nearly the same place on the left (14 and 16), so they are alternatives and the
    // model has to show one of them.
    GameObject& area = Node(parent, "StaminaArea", anchor, position, {190, 80});
    Picture(area, LookNames::UI_PANEL);
    StaminaAreaModel::Refs refs;
    refs.staminaScoreText = Label(area, "Score", LEFT, {14, 0}, {70, 60}, 40).GetComponent<engine::Text>();
    GameObject& infinity = Node(area, "Infinity", LEFT, {16, 0}, {66, 36});
    Picture(infinity, LookNames::UI_INFINITY_DARK);
    refs.staminaInfinityImage = &infinity;
    refs.staminaTimeText = Label(area, "Time", RIGHT, {-12, 0}, {96, 60}, 34).GetComponent<engine::Text>();
    // The references go in through the constructor, so they must be complete before the component
    // is added; there is no later Bind as there is for the windows.
    area.AddComponent<StaminaAreaModel>(ctx, refs);
    return area;
}

// The mark state of a stage: the mark icon off or on, and its word.
void MarkState(GameObject& parent, Vec2 anchor, Vec2 position, GameObject*& off, GameObject*& on, GameObject*& text) {
    // Both icons take the same place and size, so the model changes the state by switching the
    // objects instead of recolouring one. The results are written through the reference
    // parameters, which lets a caller pass fields of its own references.
    GameObject& offIcon = Node(parent, "MarkOff", anchor, position, {56, 56});
    Picture(offIcon, LookNames::UI_MARK, {0.6f, 0.55f, 0.5f, 0.45f});
    off = &offIcon;
    GameObject& onIcon = Node(parent, "MarkOn", anchor, position, {56, 56});
    Picture(onIcon, LookNames::UI_MARK, {0.93f, 0.62f, 0.12f, 1.0f});
    on = &onIcon;
    // With icon and word centred on their x, the icon ends at 28 and the word begins at 115 - 85 =
    // 30, just clear of it.
    text = &Label(parent, "MarkText", anchor, {position.x + 115, position.y}, {170, 50}, 28);
}

// An icon at the left of a common button, the one its image colour tints (mark, like).
GameObject& WithIcon(GameObject& button, const char* sprite) {
    // The button must come from AddCommonButton, or otherwise carry a CommonButtonView: the
    // pointer is dereferenced without a check. The same button is returned, so the call can be
    // wrapped around the one that builds it.
    CommonButtonView& view = *button.GetComponent<CommonButtonView>();
    GameObject& icon = Node(button, "Icon", LEFT, {12, 0}, {52, 52});
    view.SetIcon(Picture(icon, sprite));
    // The label gives up 60 units on the left for the icon and keeps a margin of 8 on the other
    // sides.
    RectOf(view.Label()->gameObject()).Stretch({60, 8}, {-8, -8});
    return button;
}

// The clears, tries, clear rate and likes of a stage: four columns of a label over its value,
// the first label at `first`, a column every `columnStep` units, each value `valueDrop` below its label.
void CounterColumns(GameContext& ctx, GameObject& parent, Vec2 anchor, Vec2 first, float columnStep, float valueDrop,
                    float valueSize, const std::array<GameObject**, 4>& values) {
    // Keys, names and `values` are matched by index, so callers must pass their pointers in the
    // order clears, tries, clear rate, likes. Another order would compile and put numbers under
    // the wrong captions.
    const char* keys[] = {"ui_world_008", "ui_world_009", "ui_world_010", "ui_world_012"};
    const char* names[] = {"ClearNum", "TryNum", "ClearRate", "LikeNum"};
    // A step of 128 gives columns 126 wide with 2 between them; a step of 120 gives columns of 120
    // that touch. The width never exceeds the step, so neighbours don't overlap.
    const float width = std::min(columnStep, 126.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        // In the list row the start -40 and the step 128 give -40, 88, 216 and 344; in the stage
        // window 40 and 120 give 40, 160, 280 and 400.
        const float x = first.x + columnStep * static_cast<float>(i);
        KeyLabel(ctx, parent, std::string(names[i]) + "Label", anchor, {x, first.y}, {width, 36}, keys[i], 26);
        *values[i] = &Label(parent, names[i], anchor, {x, first.y - valueDrop}, {width, 52}, valueSize);
    }
}

// Returns a factory, not a row: each call builds a new detached row and passes its ownership to
// the caller. The context is captured by reference, so it has to outlive the template and whatever
// holds it.
engine::Template RowTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        auto row = scene.CreateDetached("WorldStageRow");
        // CreateDetached is followed by adding the rect by hand, since this root is not made
        // through Node. The height is 16 less than the page's constant for one row, so rows set
        // that constant apart show a gap of 16.
        row->AddComponent<engine::RectTransform>()
            .Place(TOP, {}, {LIST_WIDTH - 40, WorldPageModel::PER_WORLD_STAGE_LIST_BUTTON - 16})
            .SetPivot({0.5f, 0.5f});
        AddImage(*row, LookNames::UI_PANEL);
        WorldStageListButtonModel::Refs refs;
        refs.button = &row->AddComponent<engine::Button>();
        row->AddComponent<CommonButtonView>(ctx);
        refs.stageArea = StagePicture(ctx, *row, LEFT, {18, 0}, {160, 256}).GetComponent<StageAreaView>();
        // Short for fetching the text component; the labels passed here were made with AddText, so
        // there is one to find.
        auto text = [](GameObject& object) { return object.GetComponent<engine::Text>(); };
        // Names vary in length, so stage and editor name go through FitOneLine, which also returns
        // the text for the reference. The counters are used as they are.
        refs.stageNameText = &FitOneLine(
            *text(Label(*row, "StageName", TOP, {90, -18}, {640, 60}, 46, engine::Text::Alignment::MIDDLE_LEFT)));
        refs.editorNameText = &FitOneLine(
            *text(Label(*row, "EditorName", TOP, {90, -76}, {640, 44}, 34, engine::Text::Alignment::MIDDLE_LEFT)));
        // CounterColumns hands back objects while the references want their texts, so the objects
        // pass through these locals first.
        GameObject *clearNum = nullptr, *tryNum = nullptr, *clearRate = nullptr, *likeNum = nullptr;
        CounterColumns(ctx, *row, CENTRE, {-40, 0}, 128, 44, 42, {&clearNum, &tryNum, &clearRate, &likeNum});
        refs.clearNumText = text(*clearNum);
        refs.tryNumText = text(*tryNum);
        refs.clearRateText = text(*clearRate);
        refs.likeNumText = text(*likeNum);
        KeyLabel(ctx, *row, "BestLabel", BOTTOM, {-50, 22}, {140, 50}, "ui_world_013", 32);
        refs.bestStepNumText = text(Label(*row, "Best", BOTTOM, {80, 22}, {110, 56}, 44));
        // The number, this sign and the "none" label below share almost the same spot (x of 80, 80
        // and 90). They are three ways to show the best, and the model has to leave one of them
        // visible.
        GameObject& infinity = Node(*row, "BestInfinity", BOTTOM, {80, 30}, {76, 40});
        Picture(infinity, LookNames::UI_INFINITY_DARK);
        refs.signInfinityImage = &infinity;
        refs.bestStepNoneText = &KeyLabel(ctx, *row, "BestNone", BOTTOM, {90, 22}, {170, 50}, "stageInfo_004", 28);
        // Par and the crown as the stage grid shows them: par left of the best, the crown beside it.
        GameObject& par = Node(*row, "Par", BOTTOM, {-190, 22}, {130, 50});
        // The par keeps its LocalizedTextView as the reference, not a plain engine::Text as the
        // counters do, so the model works through the view and its key.
        AddLocalizedText(ctx, par, "ui_base_002", 28, DARK_BROWN).raycastTarget = false;
        refs.parText = par.GetComponent<LocalizedTextView>();
        GameObject& crown = Node(*row, "Crown", BOTTOM, {140, 24}, {44, 44});
        Picture(crown, TitleLooks::MENU_RANKING);
        refs.crownImage = &crown;
        GameObject* markText = nullptr;
        // The two icons land directly in the references; the word takes a detour through a local
        // because its reference is the text component.
        MarkState(*row, BOTTOM, {200, 30}, refs.markIconOffImage, refs.markIconOnImage, markText);
        refs.markText = text(*markText);
        // Added last because the constructor takes the finished references.
        row->AddComponent<WorldStageListButtonModel>(ctx, refs);
        return row;
    };
}

// Like the row template, a factory that holds the context by reference. It makes the block with
// the "not completed" toggle above and the reload button below.
engine::Template ReloadAreaTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        auto area = scene.CreateDetached("WorldReloadArea");
        // The same width as a row, so the block lines up with the list, and 20 less than the
        // height the page sets aside for it.
        area->AddComponent<engine::RectTransform>()
            .Place(TOP, {}, {LIST_WIDTH - 40, WorldPageModel::RELOAD_BUTTON_HEIGHT - 20})
            .SetPivot({0.5f, 0.5f});
        // Built with the off look, the state that the toggle model added below has as its second
        // sprite.
        GameObject& toggle = AddButton(*area, "NotCompleted", TOP, {-250, -40}, {90, 90}, LookNames::UI_TOGGLE_OFF);
        // AddButton is used here in place of AddCommonButton, so the common view is added
        // separately.
        toggle.AddComponent<CommonButtonView>(ctx);
        auto& state = toggle.AddComponent<ToggleButtonModel>(LookNames::UI_TOGGLE_ON, LookNames::UI_TOGGLE_OFF);
        KeyLabel(ctx, *area, "NotCompletedLabel", TOP, {60, -50}, {500, 70}, "ui_world_014", 40, CREAM);
        GameObject& reload = AddCommonButton(ctx, *area, "Reload", BOTTOM, {0, 40}, {560, BUTTON_HEIGHT},
                                             LookNames::UI_BUTTON, "ui_world_015", INK);
        // The model sits on the area and gets its two controls by pointer; both live on children
        // of the area, so they share its lifetime.
        area->AddComponent<WorldReloadAreaModel>(
            ctx, WorldReloadAreaModel::Refs{.notCompletedToggleButton = &state,
                                            .reloadButton = reload.GetComponent<engine::Button>()});
        return area;
    };
}

// Builds three tabs over three text fields and one search button. The fields are all put at the
// same place, since the position does not depend on the index, so the model has to show the field
// of the chosen tab and hide the others.
SearchWindowModel& BuildSearchWindow(GameContext& ctx, GameObject& area) {
    // The form starts 10 below the top and is 330 high, so it ends at 340. The search tab's list
    // starts at 350; a taller form needs that inset raised too.
    GameObject& form = Node(area, "SearchWindow", TOP, {0, -10}, {LIST_WIDTH - 20, 330});
    Picture(form, LookNames::UI_PANEL);
    auto& model = form.AddComponent<SearchWindowModel>(ctx);
    SearchWindowModel::Refs refs;
    // This and the arrays below are parallel: index 0 is the code, 1 the stage name, 2 the editor
    // name. A new search field needs an entry in each of them, and a higher loop bound.
    const char* keys[] = {"ui_search_001", "ui_search_002", "ui_search_003"};
    const char* hints[] = {"ui_search_004", "ui_search_005", "ui_search_006"};
    // These hold the addresses of the reference fields, so the loop writes straight into `refs`.
    ToggleButtonModel** tabs[] = {&refs.codeTabButton, &refs.stageNameTabButton, &refs.editorNameTabButton};
    engine::InputField** fields[] = {&refs.codeInputField, &refs.stageNameInputField, &refs.editorNameInputField};
    const size_t limits[] = {Define::EDIT_STAGE_CODE_LENGTH, Define::EDIT_STAGE_NAME_LENGTH, Define::MAX_NAME_LENGTH};
    const char* names[] = {"Code", "StageName", "EditorName"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = names[i];
        *tabs[i] =
            Tab(ctx, form, name + "Tab", {-285.0f + 285.0f * static_cast<float>(i), -20}, {270, 96}, keys[i], false)
                .GetComponent<ToggleButtonModel>();
        // The field reaches from -420 to 200 when centred on -110, and the search button from 220
        // to 420, which leaves 20 between them.
        auto* field = TextField(form, name + "Field", TOP, {-110, -140}, {620, 100}).GetComponent<engine::InputField>();
        field->characterLimit = limits[i];
        // The hint is a child of the field, so it is hidden and shown along with it. It takes no
        // touches, otherwise it would cover the field it describes.
        GameObject& hint = Fill(field->gameObject(), "Placeholder");
        RectOf(hint).Stretch({28, 6}, {-28, -6});
        AddLocalizedText(ctx, hint, hints[i], 38, GRAYOUT_INK).raycastTarget = false;
        field->SetPlaceholder(&hint);
        *fields[i] = field;
    }
    refs.searchButton =
        AddCommonButton(ctx, form, "Search", TOP, {320, -140}, {200, 100}, LookNames::UI_BUTTON, "ui_common_018", INK)
            .GetComponent<CommonButtonView>();
    // Bound after the loop and the search button, when the references hold their final values.
    model.Bind(refs);
    return model;
}

}  // namespace

// Fills the caller's references and binds nothing itself, so the caller has to bind them
// afterwards. The page carries the stamina meter; the well holds the pager with one area per tab.
void BuildWorldPageLists(GameContext& ctx, engine::GameObject& page, engine::GameObject& well,
                         WorldPageModel::Refs& refs) {
    refs.staminaArea = &StaminaMeter(ctx, page, TOP, {-410, -60});
    refs.mainScrollArea = &RectOf(well);
    // The pager's areas stand side by side inside the well, so moving this one object sideways
    // changes the tab that is in view.
    GameObject& content = Fill(well, "Pager");
    refs.mainScrollContent = &RectOf(content);
    // Names and notices have four entries and are read up to TAB_NUM, so a further tab needs a new
    // entry in both. The first two tabs use the same notice.
    const char* names[] = {"RecommendArea", "NewArea", "MarkArea", "SearchArea"};
    const char* notices[] = {"ui_world_005", "ui_world_005", "ui_world_006", "ui_world_007"};
    for (int i = 0; i < WorldPageModel::TAB_NUM; ++i) {
        const float x = LIST_WIDTH * static_cast<float>(i);
        GameObject& area = Fill(content, names[i]);
        // The same x in both corners shifts the area without changing its size: tab 0 stays at 0,
        // tab 1 goes to 900, tab 2 to 1800, tab 3 to 2700.
        RectOf(area).Stretch({x, 0}, {x, 0});
        refs.areaAry[static_cast<size_t>(i)] = &area;
        // Taken from the enum, while the name comes from the array, so WorldPage::SEARCH has to
        // stay the index of "SearchArea".
        const bool isSearch = i == static_cast<int>(WorldPage::SEARCH);
        GameObject& list = Fill(area, "List");
        // The search list is lowered by 350 to clear the form above it; the other lists fill their
        // area.
        RectOf(list).Stretch({0, 0}, {0, isSearch ? -350.0f : 0.0f});
        auto& scroll = list.AddComponent<engine::ScrollRect>();
        scroll.horizontal = false;
        // Starts empty with a nominal height of 100. Rows come later from the templates stored at
        // the end of this function, and the content has to grow with them for the list to scroll.
        GameObject& rows = Node(list, "Content", TOP, {0, 0}, {LIST_WIDTH, 100});
        scroll.SetContent(&RectOf(rows));
        refs.scrollAreaAry[static_cast<size_t>(i)] = &scroll;
        // Notice and loading icon are children of the list, not of the scrolled content, so they
        // stay in place while rows move. Both start hidden.
        GameObject& notice = KeyLabel(ctx, list, "Notice", TOP, {0, -120}, {800, 220}, notices[i], 44, CREAM);
        notice.SetActive(false);
        refs.errorMessageTextAry[static_cast<size_t>(i)] = &notice;
        GameObject& loading = Node(list, "Loading", TOP, {0, -140}, {140, 140});
        Picture(loading, LookNames::UI_LOADING, INK);
        loading.SetActive(false);
        refs.loadingIconAry[static_cast<size_t>(i)] = &loading;
        // The form is put in the area beside the list, so it stays put while the results scroll.
        // The other tabs leave this reference alone.
        if (isSearch) refs.searchWindow = &BuildSearchWindow(ctx, area);
    }
    // The templates are stored here without being run; no row exists until the page asks for one.
    refs.worldStageListButtonTemplate = RowTemplate(ctx);
    refs.reloadAreaTemplate = ReloadAreaTemplate(ctx);
}

// The upper part, with picture, names, counters and best, is common to three modes. The buttons at
// the bottom come in three groups filling the same area, of which one should be active at a time.
void BuildStageInfoWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field) {
    auto& window = WindowRoot<StageInfoWindowModel>(ctx, canvas, "StageInfoWindow", field);
    auto text = [](GameObject& object) { return object.GetComponent<engine::Text>(); };
    StageInfoWindowModel::Refs refs;
    GameObject& area = Panel(window, 1260);
    // The title is a plain empty text handed to the model, not the fixed key that Title would
    // take.
    refs.titleText = &AddText(Node(area, "Title", TOP, {0, -50}, {700, 90}), "", TITLE_SIZE, INK);
    CloseButton(ctx, window, area);
    refs.staminaArea = StaminaMeter(ctx, area, TOP, {-300, -150}).GetComponent<StaminaAreaModel>();
    // Across from the stamina meter, apart from the play buttons below.
    refs.reportButton = AddCommonButton(ctx, area, "Report", TOP, {300, -150}, {220, 80}, LookNames::UI_BUTTON_PINK,
                                        "ui_stageinfo_report_001", WHITE)
                            .GetComponent<engine::Button>();

    refs.stageArea = StagePicture(ctx, area, TOP, {-235, -230}, {330, 528}).GetComponent<StageAreaView>();
    refs.stageNameText = &FitOneLine(*text(Label(area, "StageName", TOP, {160, -230}, {480, 70}, 50)));
    refs.codeText = text(Label(area, "Code", TOP, {160, -300}, {480, 50}, 38));
    refs.editorNameText = &FitOneLine(*text(Label(area, "EditorName", TOP, {160, -355}, {480, 50}, 38)));
    GameObject *clearNum = nullptr, *tryNum = nullptr, *clearRate = nullptr, *likeNum = nullptr;
    // The labels are at -430 and the values 40 lower at -470. The four objects are turned into
    // texts below, in the same order.
    CounterColumns(ctx, area, TOP, {40, -430}, 120, 40, 40, {&clearNum, &tryNum, &clearRate, &likeNum});
    refs.clearNumText = text(*clearNum);
    refs.tryNumText = text(*tryNum);
    refs.clearRateText = text(*clearRate);
    refs.likeNumText = text(*likeNum);
    // The player's best and the stage's par side by side, each under its label; "Not cleared"
    // shrinks to its half of the column. The crown beside the best marks a clear at par.
    KeyLabel(ctx, area, "BestLabel", TOP, {40, -545}, {240, 44}, "ui_stageinfo_001", 32);
    refs.bestStepText = &FitOneLine(*text(Label(area, "Best", TOP, {40, -595}, {240, 56}, 44)));
    // Lies over the number of the best (-603 against -595), so the model has to show either the
    // sign or the number.
    GameObject& infinity = Node(area, "BestInfinity", TOP, {40, -603}, {80, 42});
    Picture(infinity, LookNames::UI_INFINITY_DARK);
    refs.bestStepInfinityImage = &infinity;
    GameObject& crown = Node(area, "Crown", TOP, {-20, -597}, {48, 48});
    Picture(crown, TitleLooks::MENU_RANKING);
    refs.crownImage = &crown;
    KeyLabel(ctx, area, "ParLabel", TOP, {280, -545}, {240, 44}, "ui_stageinfo_par_001", 32);
    refs.parText = text(Label(area, "Par", TOP, {280, -595}, {240, 56}, 44));
    refs.makerStepText = text(Label(area, "MakerStep", TOP, {160, -665}, {480, 44}, 30));
    GameObject* markText = nullptr;
    MarkState(area, TOP, {30, -735}, refs.markIconOff, refs.markIconOn, markText);
    refs.markText = text(*markText);

    GameObject& like = Node(area, "LikeIcon", TOP, {330, -745}, {80, 80});
    Picture(like, LookNames::UI_LIKE, {0.95f, 0.42f, 0.52f, 1.0f});
    // The "+1" is a child of the heart icon, so it moves and hides with it, and the view receives
    // it by reference to work on.
    engine::Text& plus = AddText(Node(like, "AddNumber", CENTRE, {}, {80, 50}), "+1", 40, INK);
    plus.raycastTarget = false;
    refs.likeIconImage = &like.AddComponent<LikeIconView>(ctx, plus);

    const Vec2 size{260, BUTTON_HEIGHT};
    // A group fills the whole panel, so a BOTTOM anchor inside it still means the panel's bottom
    // edge.
    auto group = [&](const char* name) -> GameObject& { return Fill(area, name); };
    // Makes the share button for whichever group is passed and returns its model, which is what
    // the references store. The width is fixed at 260; the clear group narrows its button
    // afterwards.
    auto share = [&ctx](GameObject& parent, float x) -> ShareButtonModel* {
        GameObject& button = AddCommonButton(ctx, parent, "Share", BOTTOM, {x, BOTTOM_MARGIN}, {260, BUTTON_HEIGHT},
                                             LookNames::UI_BUTTON_BROWN, "ui_common_007", CREAM);
        return &button.AddComponent<ShareButtonModel>(ctx, ShareButtonModel::MODE::STAGE);
    };
    GameObject& mine = group("MyStageMode");
    refs.myStageMode = &mine;
    // Three buttons 260 wide at -280, 0 and 280 leave gaps of 20. The select group uses the same
    // three places.
    refs.myStageShareButton = share(mine, -280);
    refs.myStageDeleteButton = AddCommonButton(ctx, mine, "Delete", BOTTOM, {0, BOTTOM_MARGIN}, size,
                                               LookNames::UI_BUTTON_PINK, "ui_common_006", WHITE)
                                   .GetComponent<engine::Button>();
    refs.myStagePlayButton = CommonViewOf(AddCommonButton(ctx, mine, "Play", BOTTOM, {280, BOTTOM_MARGIN}, size,
                                                          LookNames::UI_BUTTON, "ui_common_017", INK));
    GameObject& select = group("SelectMode");
    refs.selectMode = &select;
    refs.selectShareButton = share(select, -280);
    refs.selectMarkButton = CommonViewOf(WithIcon(AddCommonButton(ctx, select, "Mark", BOTTOM, {0, BOTTOM_MARGIN}, size,
                                                                  LookNames::UI_BUTTON, "ui_stageinfo_002", INK),
                                                  LookNames::UI_MARK));
    refs.selectPlayButton = CommonViewOf(AddCommonButton(ctx, select, "Play", BOTTOM, {280, BOTTOM_MARGIN}, size,
                                                         LookNames::UI_BUTTON, "ui_common_009", INK));
    GameObject& clear = group("ClearMode");
    refs.clearMode = &clear;
    // Four buttons have to fit here: at -320, -107, 107 and 320 with a width of 200, the gaps come
    // to 13 or 14.
    const Vec2 quarter{200, BUTTON_HEIGHT};
    refs.clearShareButton = share(clear, -320);
    // The helper has made this button 260 wide, which would run into the mark button at -107, so
    // it is cut to the width of the other three.
    refs.clearShareButton->gameObject().GetComponent<engine::RectTransform>()->SetSize(quarter);
    refs.clearMarkButton =
        CommonViewOf(WithIcon(AddCommonButton(ctx, clear, "Mark", BOTTOM, {-107, BOTTOM_MARGIN}, quarter,
                                              LookNames::UI_BUTTON, "ui_stageinfo_002", INK),
                              LookNames::UI_MARK));
    refs.clearLikeButton =
        CommonViewOf(WithIcon(AddCommonButton(ctx, clear, "Like", BOTTOM, {107, BOTTOM_MARGIN}, quarter,
                                              LookNames::UI_BUTTON, "ui_stageinfo_003", INK),
                              LookNames::UI_LIKE));
    refs.clearPlayButton = CommonViewOf(AddCommonButton(ctx, clear, "Play", BOTTOM, {320, BOTTOM_MARGIN}, quarter,
                                                        LookNames::UI_BUTTON, "ui_common_009", INK));
    // Leaves the player's own stage group as the starting state. The hidden groups are complete,
    // so their references can be bound like the rest.
    select.SetActive(false);
    clear.SetActive(false);
    // A child of the panel rather than of a group, so switching modes does not hide it; its
    // visibility has to be set on its own. It stands 170 above the play buttons, in line with
    // those at 280.
    refs.watchButton = &ButtonOf(AddCommonButton(ctx, area, "Watch", BOTTOM, {280, BOTTOM_MARGIN + 170}, size,
                                                 LookNames::UI_BUTTON_BROWN, "ui_replay_004", CREAM));
    window.Bind(refs);
}

// Lays out code, stage name and editor name as three equal blocks of title, help button and field,
// then the notes and the upload button. Titles and notes start empty and are handed to the model
// as texts.
void BuildUploadWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field) {
    auto& window = WindowRoot<UploadWindowModel>(ctx, canvas, "UploadWindow", field);
    UploadWindowModel::Refs refs;
    GameObject& area = Panel(window, 1380);
    GameObject& title = Node(area, "Title", TOP, {0, -50}, {700, 90});
    refs.titleText = &AddText(title, "", TITLE_SIZE, INK);
    CloseButton(ctx, window, area);
    // Parallel arrays as in the search form: index 0 is the code, 1 the stage name, 2 the editor
    // name, and the loop stores through these addresses into `refs`.
    engine::Text** titles[] = {&refs.codeTitleText, &refs.stageNameTitleText, &refs.editorNameTitleText};
    engine::Button** helps[] = {&refs.codeHelpButton, &refs.stageNameHelpButton, &refs.editorNameHelpButton};
    engine::InputField** fields[] = {&refs.codeInputField, &refs.stageNameInputField, &refs.editorNameInputField};
    const size_t limits[] = {Define::EDIT_STAGE_CODE_LENGTH, Define::EDIT_STAGE_NAME_LENGTH, Define::MAX_NAME_LENGTH};
    const char* names[] = {"Code", "StageName", "EditorName"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = names[i];
        // The blocks start at -180, -410 and -640. The refusal notes further down repeat these
        // numbers, so a change of start or step has to be made there too.
        const float top = -180.0f - 230.0f * static_cast<float>(i);
        GameObject& label = Node(area, name + "Title", TOP, {0, top}, {CONTENT_WIDTH, 60});
        auto& text = AddText(label, "", 44, INK, engine::Text::Alignment::MIDDLE_LEFT);
        // The title spans the full content width and the help button lies within that span, so the
        // title must not take its touches.
        text.raycastTarget = false;
        *titles[i] = &text;
        GameObject& help = AddButton(area, name + "Help", TOP, {0, top + 4}, {64, 64}, TitleLooks::MENU_HELP);
        help.AddComponent<CommonButtonView>(ctx);
        *helps[i] = help.GetComponent<engine::Button>();
        // The field starts 80 below the block's top and is 110 high, so it ends at 190, leaving 40
        // before the next block.
        GameObject& input = TextField(area, name + "Field", TOP, {0, top - 80}, {CONTENT_WIDTH, 110});
        auto* inputField = input.GetComponent<engine::InputField>();
        inputField->characterLimit = limits[i];
        *fields[i] = inputField;
    }
    // Has to follow the loop, which sets the field pointer passed here. The block starts at -410
    // and its field ends at -600, so the note at -602 falls right beneath it.
    refs.stageNameNote = &RefusalNote(ctx, area, "StageNameNote", {0, -180.0f - 230.0f - 192.0f},
                                      FieldRefusalNote::RULE::STAGE_NAME, refs.stageNameInputField);
    // The same sum one block lower: it starts at -640, the field ends at -830, the note is at
    // -832. The code field has no such note.
    refs.editorNameNote = &RefusalNote(ctx, area, "EditorNameNote", {0, -180.0f - 460.0f - 192.0f},
                                       FieldRefusalNote::RULE::NAME, refs.editorNameInputField);
    GameObject& notes = Node(area, "Notes", TOP, {0, -880}, {CONTENT_WIDTH, 220});
    refs.discText = &AddText(notes, "", 36, INK);
    refs.discText->raycastTarget = false;
    refs.uploadButton = AddCommonButton(ctx, area, "Upload", BOTTOM, {0, BOTTOM_MARGIN}, {600, BUTTON_HEIGHT},
                                        LookNames::UI_BUTTON, "ui_upload_001", INK)
                            .GetComponent<CommonButtonView>();
    window.Bind(refs);
}

// Shows a fixed title and a message that starts empty for the model to fill, over a share and an
// exit button. The buttons are 380 wide and 410 apart, which leaves 30 between them.
void BuildUploadSuccessWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field) {
    auto& window = WindowRoot<UpdateSuccessWindowModel>(ctx, canvas, "UploadSuccessWindow", field);
    UpdateSuccessWindowModel::Refs refs;
    GameObject& area = Panel(window, 900);
    Title(ctx, area, "ui_upload_002");
    CloseButton(ctx, window, area);
    GameObject& message = Node(area, "Message", TOP, {0, -170}, {CONTENT_WIDTH, 420});
    refs.messageText = &AddText(message, "", BODY_SIZE, INK, engine::Text::Alignment::UPPER_CENTER);
    refs.messageText->raycastTarget = false;
    const Vec2 size{380, BUTTON_HEIGHT};
    GameObject& share = AddCommonButton(ctx, area, "Share", BOTTOM, {-205, BOTTOM_MARGIN}, size,
                                        LookNames::UI_BUTTON_BROWN, "ui_common_007", CREAM);
    // The share model is added to the button's own object, and the window keeps the model, not the
    // button, as its reference.
    refs.shareButton = &share.AddComponent<ShareButtonModel>(ctx, ShareButtonModel::MODE::STAGE);
    refs.exitButton = AddCommonButton(ctx, area, "Exit", BOTTOM, {205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON,
                                      "ui_common_008", INK)
                          .GetComponent<engine::Button>();
    window.Bind(refs);
}

// Builds the clear screen on a canvas of its own, detached until the end. Children are added from
// back to front: backdrop, message, score, credits, sponsor card, then the menu row.
engine::GameObject& BuildClearCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "ClearCanvas", SORT_CLEAR);
    auto& model = root->AddComponent<ClearCanvasModel>(ctx);
    ClearCanvasModel::Refs refs;
    GameObject& back = Fill(*root, "Back");
    // A festive backdrop in the result panels' pink, the confetti drifting over it.
    AddImage(back, "", PaletteColor(Palette::DarkPink().WithAlpha(0.9f)));
    refs.backImage = &back;
    // Captures nothing, so unlike the list templates it does not depend on the context's lifetime.
    // Each call makes one detached particle and passes its ownership on.
    refs.particleTemplate = [](engine::Scene& s) {
        auto particle = s.CreateDetached("Particle");
        particle->AddComponent<engine::RectTransform>().Place(CENTRE, {}, {70, 70});
        particle->AddComponent<engine::Image>().raycastTarget = false;
        // The image is created without a sprite; the view is given the names of both particle
        // pictures instead.
        particle->AddComponent<SpriteParticleView>().Bind(
            {.signSp = LookNames::PARTICLE_SIGN, .squareSp = LookNames::PARTICLE_SQUARE});
        return particle;
    };
    GameObject& message = Node(*root, "ClearMessage", TOP, {0, -960}, {1000, 200});
    // With the pivot in the middle, any scaling or turning of the message happens about its centre
    // instead of an edge.
    RectOf(message).SetPivot({0.5f, 0.5f});
    refs.clearMessageText = &AddText(message, "", 64, CREAM);
    refs.clearMessageText->raycastTarget = false;

    GameObject& score = Node(*root, "ScoreArea", TOP, {0, -420}, {1080, 130});
    refs.scoreArea = &score;
    // Bar and number are separate children, with the bar first so that the number is drawn over it
    // and the model can handle the bar on its own.
    GameObject& bar = Fill(score, "Bar");
    AddImage(bar, LookNames::UI_BAR);
    refs.scoreBackImage = &bar;
    GameObject& total = Fill(score, "Total");
    refs.totalScoreText = &AddText(total, "", 60, CREAM);
    refs.totalScoreText->raycastTarget = false;

    // The roll's lines are light (yellow headings, white names), so they run over a deep brown well.
    GameObject& credits = Node(*root, "Credits", TOP, {0, -540}, {900, 700});
    AddImage(credits, LookNames::UI_PANEL_INNER, PaletteColor(Palette::DeepBrown().WithAlpha(0.92f)));
    auto& scroll = credits.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // The content is 820 high in a view of 700, so there are 120 units to scroll before any lines
    // are added. The title is part of the content and rolls away with it.
    GameObject& lines = Node(credits, "Content", TOP, {0, 0}, {900, 820});
    scroll.SetContent(&RectOf(lines));
    AddLocalizedText(ctx, Node(lines, "Title", TOP, {0, -40}, {800, 90}), "ui_credit_001", 56, CREAM);
    refs.creditScrollView = &credits;
    // Placed on the view, not in the scrolled content, so it stays centred whatever the scroll
    // position. It starts hidden.
    GameObject& loading = Node(credits, "Loading", CENTRE, {}, {140, 140});
    AddImage(loading, LookNames::UI_LOADING, INK).raycastTarget = false;
    loading.SetActive(false);
    refs.loadingIcon = &loading;

    // The sponsor area's ink is dark, so it sits on a light card under the roll.
    SponsorAreaModel& sponsor = BuildSponsorArea(ctx, *root, {0, -1250});
    AddImage(sponsor.gameObject(), LookNames::UI_PANEL_INNER).raycastTarget = false;
    refs.sponsorArea = &sponsor;

    // Three buttons 320 wide at -345, 0 and 345 leave gaps of 25. The watch button starts at 210
    // and is 120 high, so it ends exactly at the area's height of 330.
    GameObject& menu = Node(*root, "MenuArea", BOTTOM, {0, 0}, {1080, 330});
    refs.menuArea = &menu;
    refs.rankingButton = AddCommonButton(ctx, menu, "Ranking", BOTTOM, {-345, 50}, {320, BUTTON_HEIGHT},
                                         LookNames::UI_BUTTON, "ui_common_015", INK)
                             .GetComponent<engine::Button>();
    GameObject& share = AddCommonButton(ctx, menu, "Share", BOTTOM, {0, 50}, {320, BUTTON_HEIGHT},
                                        LookNames::UI_BUTTON_BROWN, "ui_common_007", CREAM);
    // This share button works in PROGRESS mode, where the stage windows use STAGE. It is not in
    // the references, so the clear model does not get hold of it here.
    share.AddComponent<ShareButtonModel>(ctx, ShareButtonModel::MODE::PROGRESS);
    refs.exitButton = AddCommonButton(ctx, menu, "Exit", BOTTOM, {345, 50}, {320, BUTTON_HEIGHT},
                                      LookNames::UI_BUTTON_PINK, "ui_common_008", WHITE)
                          .GetComponent<engine::Button>();
    // Over the middle of the row, under the sponsor card.
    refs.watchButton = &ButtonOf(
        AddCommonButton(ctx, menu, "Watch", BOTTOM, {0, 210}, {320, 120}, LookNames::UI_BUTTON, "ui_replay_004", INK));
    // Bound while the canvas is still detached, so the model has its references by the time it
    // joins the scene.
    model.Bind(refs);
    return scene.Adopt(std::move(root), &scene.Root());
}

}  // namespace scene_parts
