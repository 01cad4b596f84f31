// The title and menu canvases: the logo screen, and the menu with its three pages, header and
// main menu buttons. Cream panels and brown ink over the green backdrop, yellow for what is on.
#include <string>
#include <utility>

#include "app/scene/SceneParts.h"
#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/TitleCanvasModel.h"
#include "looks/LookNames.h"
#include "looks/TitleLooks.h"
#include "texts/LocalizedTextView.h"
#include "ui/CommonButtonView.h"
#include "ui/ShareButtonModel.h"
#include "ui/StageAreaView.h"
#include "ui/menu/BasePageModel.h"
#include "ui/menu/EditPageModel.h"
#include "ui/menu/EditStageButtonModel.h"
#include "ui/menu/MainMenuButtonModel.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/StageSelectButtonModel.h"
#include "ui/menu/WorldPageModel.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using engine::Vec2;

// Where the menu's fixed parts sit: header at the top, main menu buttons at the bottom; the
// pages fill the space between.
constexpr float HEADER_Y = -36.0f;
constexpr float MAIN_MENU_Y = 36.0f;
constexpr float MAIN_MENU_H = 140.0f;
// The header ends at -36 - 130 = -166, so pages start 24 below it.
constexpr float PAGE_TOP = -190.0f;
// Comes to 36 + 140 + 34 = 210, which keeps page contents 34 above the main menu buttons.
constexpr float PAGE_BOTTOM = MAIN_MENU_Y + MAIN_MENU_H + 34.0f;

// An image that takes no touches, for decoration. Used on top of a button, it lets the tap reach
// the button's own image, which is made with AddImage instead.
engine::Image& Picture(engine::GameObject& object, const std::string& sprite, engine::Color color = WHITE) {
    engine::Image& image = AddImage(object, sprite, color);
    image.raycastTarget = false;
    return image;
}

// A number piece drawn with its world looks on the interface, for the title.
void TitlePiece(engine::GameObject& parent, const char* name, Vec2 position, float size, float rotation,
                const char* body, const char* sign, int digit, const char* face) {
    // Every part is placed as a fraction of size, so one number scales the whole piece. At 230 the
    // face is about 129 by 69 and sits about 39 above the centre.
    engine::GameObject& piece = Node(parent, name, CENTRE, position, {size, size});
    // Set on the parent object, so the face, sign and digit tilt together with the body.
    piece.transform().localRotationZ = rotation;
    Picture(piece, body);
    Picture(Node(piece, "Face", CENTRE, {0, 0.17f * size}, {0.56f * size, 0.3f * size}), face);
    Picture(Node(piece, "Sign", CENTRE, {-0.29f * size, 0.29f * size}, {0.24f * size, 0.24f * size}), sign);
    // The digit indexes the sprite table directly with no range check, so callers must pass one
    // the table has.
    Picture(Node(piece, "Digit", CENTRE, {0, -0.14f * size}, {0.3f * size, 0.42f * size}), LookNames::DIGITS[digit]);
}

// A button with a label, press feedback and the tap sound.
engine::GameObject& LabelButton(GameContext& ctx, engine::GameObject& parent, const char* name, Vec2 anchor,
                                Vec2 position, Vec2 size, const char* sprite, const char* key, float fontSize) {
    // Unlike AddCommonButton, this keeps the label at a fixed font size and sets no greyed-out
    // look. A longer translation does not shrink, so the size passed in has to suit every
    // language.
    engine::GameObject& button = AddButton(parent, name, anchor, position, size, sprite);
    auto& view = button.AddComponent<CommonButtonView>(ctx);
    engine::GameObject& label = Node(button, "Label", CENTRE, {0, 5}, {size.x - 40, size.y - 30});
    view.SetLabel(AddLocalizedText(ctx, label, key, fontSize, DARK_BROWN));
    return button;
}

// A toggle between the yellow "on" and cream "off" tab looks. A tab that is not a switch takes no
// tap while it is on.
engine::GameObject& TabButton(GameContext& ctx, engine::GameObject& parent, const char* name, Vec2 anchor,
                              Vec2 position, Vec2 size, const char* key, float fontSize, bool isSwitch) {
    // Built with the off sprite, the same one the toggle model gets as its off look, so both names
    // have to change together.
    engine::GameObject& button =
        LabelButton(ctx, parent, name, anchor, position, size, TitleLooks::MENU_TAB_OFF, key, fontSize);
    button.AddComponent<ToggleButtonModel>(TitleLooks::MENU_TAB_ON, TitleLooks::MENU_TAB_OFF, isSwitch);
    return button;
}

// A round sub-menu button with its name under it.
engine::Button& SubMenuButton(GameContext& ctx, engine::GameObject& parent, const char* name, float y,
                              const char* sprite, const char* key) {
    // The label hangs outside the button: its bottom edge is 46 below the button's and it is 44
    // high, which leaves a gap of 2. Anything placed under the button must allow for those 46.
    engine::GameObject& button = AddButton(parent, name, BOTTOM, {0, y}, {150, 150}, sprite);
    button.AddComponent<CommonButtonView>(ctx);
    AddLocalizedText(ctx, Node(button, "Label", BOTTOM, {0, -46}, {215, 44}), key, 32, CREAM);
    return *button.GetComponent<engine::Button>();
}

// A translucent well between the page's top and bottom, like the play screen's step boxes.
engine::GameObject& Well(engine::GameObject& page, const char* name, float top, float bottom) {
    // The top is a negative offset from the page's upper edge and the bottom a positive one from
    // its lower edge; 90 is left free at each side. The image is made with AddImage, not Picture,
    // so its touches are not turned off.
    engine::GameObject& well = Fill(page, name);
    RectOf(well).Stretch({90, bottom}, {-90, top});
    AddImage(well, LookNames::UI_BAR);
    return well;
}

// A cream box with a label over a value, for the player's totals.
engine::Text& TotalBox(GameContext& ctx, engine::GameObject& page, const char* name, float x, const char* key) {
    // Returns the value's text, still empty, for the page model to fill. The box ends at -190 -
    // 170 = -360; the stage list below is placed from that.
    engine::GameObject& box = Node(page, name, TOP, {x, PAGE_TOP}, {440, 170});
    Picture(box, LookNames::UI_PANEL);
    AddLocalizedText(ctx, Node(box, "Label", TOP, {0, -22}, {400, 44}), key, 34, DARK_BROWN);
    return AddText(Node(box, "Value", BOTTOM, {0, 22}, {400, 84}), "", 66, DARK_BROWN);
}

// Returns a recipe, not an object: every call builds a new detached tile in the scene it is given.
// The context is captured by reference, so it must outlive whoever keeps the template. Children
// are added in drawing order, later ones on top, so reordering them changes what covers what.
engine::Template StageButtonTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        // Put together by hand because AddButton needs a parent to hang its object on, while a
        // template hands back a root that has none.
        auto button = scene.CreateDetached("StageButton");
        button->AddComponent<engine::RectTransform>().Place(CENTRE, {}, {200, 200});
        AddImage(*button, TitleLooks::MENU_STAGE_TILE);
        StageSelectButtonModel::Refs refs;
        refs.button = &button->AddComponent<engine::Button>();
        button->AddComponent<CommonButtonView>(ctx);
        // Drawn first, so the level number stays readable on the grey tile.
        engine::GameObject& lock = Fill(*button, "Lock");
        Picture(lock, TitleLooks::MENU_STAGE_TILE_LOCK);
        Picture(Node(lock, "Padlock", CENTRE, {0, -46}, {64, 64}), LookNames::UI_LOCK);
        // The reference is to the whole Lock object, so the grey tile and the padlock inside it
        // are shown or hidden as one.
        refs.lockIconImage = &lock;
        // The number and the infinity picture below share nearly the same spot, 26 and 28 above
        // the centre, so they would cover each other if shown together. Both are created active.
        refs.stageLevelText = &AddText(Node(*button, "Level", CENTRE, {0, 26}, {180, 96}), "", 80, DARK_BROWN);
        engine::GameObject& levelInfinity = Node(*button, "LevelInfinity", CENTRE, {0, 28}, {120, 64});
        Picture(levelInfinity, LookNames::UI_INFINITY_DARK);
        refs.stageLevelInfinityImage = &levelInfinity;
        // The star and the crown use the same position, left of the best score, so they too are
        // alternatives.
        engine::GameObject& star = Node(*button, "BestIcon", CENTRE, {-38, -48}, {48, 48});
        Picture(star, LookNames::UI_STAR);
        refs.bestStepScoreIcon = &star;
        engine::GameObject& crown = Node(*button, "Crown", CENTRE, {-38, -48}, {56, 56});
        Picture(crown, TitleLooks::MENU_RANKING);
        refs.crownImage = &crown;
        engine::GameObject& par = Node(*button, "Par", CENTRE, {0, 72}, {160, 34});
        AddLocalizedText(ctx, par, "ui_base_002", 26, DARK_BROWN);
        // AddLocalizedText returns the plain text, so the view that follows the language is
        // fetched from the object.
        refs.parText = par.GetComponent<LocalizedTextView>();
        refs.bestStepScoreText = &AddText(Node(*button, "Best", CENTRE, {20, -48}, {90, 52}), "", 44, DARK_BROWN);
        // Takes the same centre as the best score text, as the larger infinity picture does for
        // the level number.
        engine::GameObject& bestInfinity = Node(*button, "BestInfinity", CENTRE, {20, -48}, {76, 40});
        Picture(bestInfinity, LookNames::UI_INFINITY_DARK);
        refs.bestStepScoreInfinityImage = &bestInfinity;
        engine::GameObject& again = Node(*button, "ClearAgain", TOP_RIGHT, {-10, -10}, {44, 44});
        Picture(again, LookNames::UI_BUTTON_ROUND, PaletteColor(Palette::Pink()));
        refs.clearAgainMark = &again;
        // A button within a button: it has its own image, Button and touch blocker in the tile's
        // upper left corner. Its arrow takes no touches, so a tap on the arrow still counts for
        // this button and not for the tile.
        engine::GameObject& watch =
            AddButton(*button, "Watch", {0.0f, 1.0f}, {6, -6}, {64, 64}, LookNames::UI_BUTTON_ROUND);
        watch.AddComponent<CommonButtonView>(ctx);
        Picture(Node(watch, "Arrow", CENTRE, {}, {38, 38}), LookNames::UI_ARROW_RIGHT, DARK_BROWN);
        refs.watchButton = &ButtonOf(watch);
        // Comes last because the model receives the references in its constructor; a member filled
        // after this line might not reach it.
        button->AddComponent<StageSelectButtonModel>(ctx, refs);
        return button;
    };
}

// Fills the base page from top to bottom: two total boxes, the scrolling stage list and the
// sub-menu buttons. The model is added first but gets its references only at the end. That works
// because the page still hangs under a canvas root outside the scene, so the creation hooks have
// not run yet.
BasePageModel& BuildBasePage(GameContext& ctx, engine::GameObject& page) {
    auto& model = page.AddComponent<BasePageModel>(ctx);
    BasePageModel::Refs refs;
    // Boxes 440 wide at -230 and 230 leave 20 between them.
    refs.clearStageNumText = &TotalBox(ctx, page, "ClearCount", -230, "menu_base_002");
    refs.totalStepNumText = &TotalBox(ctx, page, "TotalSteps", 230, "menu_base_003");

    // Comes to 210 + 40 = 250; the 40 makes room for the names hanging under the buttons.
    constexpr float subMenuY = PAGE_BOTTOM + 40.0f;
    // The list starts at -384, 24 below the total boxes, and stops at 426, which is 26 above the
    // sub-menu buttons, as those end at 250 + 150 = 400.
    engine::GameObject& scrollArea = Well(page, "StageScroll", PAGE_TOP - 194.0f, subMenuY + 176.0f);
    auto& scroll = scrollArea.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // The width is exactly one row of stage buttons, taken from the model's own constants, so
    // changing either constant resizes the content too. The height of 100 is not derived from the
    // number of stages, as no button exists yet.
    engine::GameObject& content =
        Node(scrollArea, "Content", TOP, {0, 0},
             {BasePageModel::PER_STAGE_SELECT_BUTTON * BasePageModel::STAGE_SELECT_BUTTON_W_NUM, 100});
    scroll.SetContent(&RectOf(content));
    refs.stageSelectScrollArea = &scroll;
    refs.stageSelectButtonTemplate = StageButtonTemplate(ctx);

    refs.settingButton = &SubMenuButton(ctx, page, "Setting", subMenuY, TitleLooks::MENU_SETTING, "ui_common_016");
    refs.helpButton = &SubMenuButton(ctx, page, "Help", subMenuY, TitleLooks::MENU_HELP, "ui_common_010");
    refs.rankingButton = &SubMenuButton(ctx, page, "Ranking", subMenuY, TitleLooks::MENU_RANKING, "ui_common_015");
    refs.shareButton = &SubMenuButton(ctx, page, "Share", subMenuY, TitleLooks::MENU_SHARE, "ui_common_007");
    // Sits on the same object as the engine button and makes this share button the one for
    // progress.
    refs.shareButton->gameObject().AddComponent<ShareButtonModel>(ctx, ShareButtonModel::MODE::PROGRESS);
    // The references are moved out because they carry the template as well; refs must not be read
    // after this.
    model.Bind(std::move(refs));
    return model;
}

// Builds the row of tabs and the list area under it, then leaves the lists to BuildWorldPageLists.
// Like the other pages, it has to be bound before the canvas enters the scene.
WorldPageModel& BuildWorldPage(GameContext& ctx, engine::GameObject& page) {
    auto& model = page.AddComponent<WorldPageModel>(ctx);
    WorldPageModel::Refs refs;
    // Keys, names and tabButtonAry share one index. If TAB_NUM grew without new entries here, the
    // extra ones would be null pointers, which cannot be turned into strings.
    const char* keys[WorldPageModel::TAB_NUM] = {"ui_world_001", "ui_world_002", "ui_world_003", "ui_world_004"};
    const char* names[WorldPageModel::TAB_NUM] = {"TabRecommend", "TabNew", "TabMark", "TabSearch"};
    for (int i = 0; i < WorldPageModel::TAB_NUM; ++i) {
        // Gives -360, -120, 120 and 360 for four tabs. At 232 wide they stand 8 apart.
        const float x = 240.0f * (static_cast<float>(i) - 1.5f);
        refs.tabButtonAry[static_cast<size_t>(i)] =
            TabButton(ctx, page, names[i], TOP, {x, PAGE_TOP}, {232, 112}, keys[i], 38, false)
                .GetComponent<ToggleButtonModel>();
    }
    // The tabs end at -190 - 112 = -302, so the list starts 24 lower, at -326. This call takes
    // refs as well, so it must stay ahead of the move into Bind.
    BuildWorldPageLists(ctx, page, Well(page, "List", PAGE_TOP - 136.0f, PAGE_BOTTOM), refs);
    model.Bind(std::move(refs));
    return model;
}

// One slot button: its number at the top, the board picture, and its state at the bottom.
engine::Template SlotButtonTemplate(GameContext& ctx) {
    // Works like the stage button template: a new detached object for each call, with the context
    // held by reference and needed for as long as the template is used.
    return [&ctx](engine::Scene& scene) {
        auto button = scene.CreateDetached("SlotButton");
        button->AddComponent<engine::RectTransform>().Place(CENTRE, {}, {280, 430});
        AddImage(*button, LookNames::UI_PANEL);
        EditStageButtonModel::Refs refs;
        refs.button = &button->AddComponent<engine::Button>();
        button->AddComponent<CommonButtonView>(ctx);
        refs.slotIdText = &AddText(Node(*button, "Number", TOP, {0, -12}, {240, 70}), "", 56, DARK_BROWN);
        // The picture's lower edge is 145 below the centre, just where the description begins
        // (-215 + 14 + 56), so neither can grow downwards or upwards without moving the other.
        refs.stageArea = StagePicture(ctx, *button, CENTRE, {0, -5}, {175, 280}).GetComponent<StageAreaView>();
        engine::GameObject& description = Node(*button, "Description", BOTTOM, {0, 14}, {250, 56});
        engine::Text& text = AddLocalizedText(ctx, description, "menu_edit_003", 38, DARK_BROWN);
        // A long state text shrinks from 38 down to 24 to stay within the 250 wide line.
        text.autoSize = true;
        text.minSize = 24;
        text.maxSize = 38;
        // The model gets the localized view and not the text, since a string written to the text
        // alone would be outside the language lookup.
        refs.descriptionText = description.GetComponent<LocalizedTextView>();
        button->AddComponent<EditStageButtonModel>(ctx, refs);
        return button;
    };
}

// The edit page is a single scrolling list of slots. With no tabs or totals above it, its well
// takes the full height between the header and the main menu buttons.
EditPageModel& BuildEditPage(GameContext& ctx, engine::GameObject& page) {
    auto& model = page.AddComponent<EditPageModel>(ctx);
    engine::GameObject& scrollArea = Well(page, "Slots", PAGE_TOP, PAGE_BOTTOM);
    auto& scroll = scrollArea.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // One row of slot buttons wide, by the model's constants. It is anchored at the top, so the
    // list begins at the upper edge of the well.
    engine::GameObject& content =
        Node(scrollArea, "Content", TOP, {0, 0},
             {EditPageModel::PER_EDIT_STAGE_BUTTON_W * EditPageModel::EDIT_STAGE_BUTTON_W_NUM, 100});
    scroll.SetContent(&RectOf(content));
    model.Bind({.editStageButtonTemplate = SlotButtonTemplate(ctx), .editStageScrollArea = &scroll});
    return model;
}

}  // namespace

// Builds the whole logo screen outside the scene, binds the model, and only then adopts the root.
// Keep that order: the model's creation hooks would otherwise run without its references.
engine::GameObject& BuildTitleCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "TitleCanvas", SORT_MENUS);
    auto& model = root->AddComponent<TitleCanvasModel>(ctx);
    engine::GameObject& content = Fill(*root, "Content");

    // Both logos are built around the same place and both start active, so the model is given the
    // two objects to choose between.
    engine::GameObject& en = Node(content, "LogoEn", CENTRE, {0, 400}, {960, 240});
    Picture(en, TitleLooks::TITLE_LOGO_EN);
    engine::GameObject& ja = Node(content, "LogoJa", CENTRE, {0, 380}, {960, 340});
    Picture(ja, TitleLooks::TITLE_LOGO_JA);

    // Two pieces about to meet: plus three and minus three make zero.
    engine::GameObject& pieces = Node(content, "Pieces", CENTRE, {0, -40}, {600, 300});
    // Centres at -140 and 140 with a size of 230 leave 50 between the pieces before the tilt. The
    // tilts are equal and opposite, 6 and -6.
    TitlePiece(pieces, "Plus", {-140, 0}, 230, 6, LookNames::PIECE_BODY_PLUS, LookNames::PIECE_SIGN_PLUS, 3,
               LookNames::FACES[1]);
    TitlePiece(pieces, "Minus", {140, 0}, 230, -6, LookNames::PIECE_BODY_MINUS, LookNames::PIECE_SIGN_MINUS, 3,
               LookNames::FACES[5]);

    // The pulsing text sits on a steady band, so it reads at its faintest too.
    Picture(Node(content, "TapBand", CENTRE, {0, -420}, {720, 124}), LookNames::UI_BAR);
    // A sibling of the band, not its child, and the model is handed only this object. Hiding or
    // fading the text therefore leaves the band as it is.
    engine::GameObject& tap = Node(content, "TapToStart", CENTRE, {0, -416}, {700, 110});
    AddLocalizedText(ctx, tap, "ui_title_001", 68, CREAM);
    tap.AddComponent<TapToStartView>();
    engine::GameObject& loading = Node(content, "Loading", CENTRE, {0, -420}, {120, 120});
    Picture(loading, LookNames::UI_LOADING);
    // The icon lies over the tap text, so it starts hidden.
    loading.SetActive(false);
    model.Bind({.contentArea = &RectOf(content),
                .titleLogoEn = &en,
                .titleLogoJa = &ja,
                .tapToStartText = &tap,
                .loadingIcon = &loading});

    // Ownership of the root passes to the scene and the local pointer is empty afterwards; callers
    // get a reference to the adopted object.
    return scene.Adopt(std::move(root), &scene.Root());
}

// Assembles the menu in drawing order and collects one set of references on the way. The pages
// bind their own models while they are built; the canvas model is bound last, when it can be given
// all three pages and the main menu buttons. Only then does the root enter the scene.
engine::GameObject& BuildMenuCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "MenuCanvas", SORT_MENUS);
    auto& model = root->AddComponent<MenuCanvasModel>(ctx);
    MenuCanvasModel::Refs refs;
    engine::GameObject& content = Fill(*root, "Content");
    refs.contentArea = &RectOf(content);

    // Pages first, so the header and the main menu buttons draw over a page in motion.
    engine::GameObject& main = Fill(content, "MainArea");
    refs.mainArea = &RectOf(main);
    // Each page is stretched over the same main area, so the three start exactly on top of one
    // another; nothing here moves or hides them.
    refs.basePage = &BuildBasePage(ctx, Fill(main, "BasePage"));
    refs.worldPage = &BuildWorldPage(ctx, Fill(main, "WorldPage"));
    refs.editPage = &BuildEditPage(ctx, Fill(main, "EditPage"));

    engine::GameObject& header = Node(content, "Header", TOP, {0, HEADER_Y}, {600, 130});
    Picture(header, TitleLooks::MENU_HEADER);
    engine::GameObject& title = Node(header, "Title", CENTRE, {0, 4}, {540, 100});
    // The first header text comes from the model's own table for the base page, so the key is not
    // written a second time here.
    AddLocalizedText(ctx, title, MenuCanvasModel::HeaderKey(MenuCanvasModel::PAGE::BASE), 64, CREAM);
    refs.titleText = title.GetComponent<LocalizedTextView>();
    engine::GameObject& help =
        AddButton(content, "HelpMini", TOP_RIGHT, {-36, HEADER_Y + 6}, {140, 140}, TitleLooks::MENU_HELP);
    help.AddComponent<CommonButtonView>(ctx);
    refs.helpMiniButton = help.GetComponent<engine::Button>();

    const char* keys[MenuCanvasModel::PAGE_NUM] = {"ui_menu_001", "ui_menu_002", "ui_menu_003"};
    const char* names[MenuCanvasModel::PAGE_NUM] = {"MainMenuBase", "MainMenuWorld", "MainMenuEdit"};
    for (int i = 0; i < MenuCanvasModel::PAGE_NUM; ++i) {
        // Gives -350, 0 and 350, so buttons 330 wide stand 20 apart. The index also ties the keys,
        // names and mainMenuButtonAry together.
        const float x = 350.0f * static_cast<float>(i - 1);
        // The last argument marks these as switches, unlike the world tabs, so the toggle itself
        // does not refuse a tap while it is on.
        engine::GameObject& button =
            TabButton(ctx, content, names[i], BOTTOM, {x, MAIN_MENU_Y}, {330, MAIN_MENU_H}, keys[i], 50, true);
        // The canvas model decides which main menu button takes taps (SetEnableButtons).
        engine::GameObject& padlock = Node(button, "Lock", TOP_RIGHT, {6, 22}, {76, 76});
        Picture(padlock, LookNames::UI_LOCK);
        // Starts hidden; the main menu button model holds the padlock and can show it.
        padlock.SetActive(false);
        refs.mainMenuButtonAry[static_cast<size_t>(i)] =
            &button.AddComponent<MainMenuButtonModel>(MainMenuButtonModel::Refs{.lockImage = &padlock});
    }
    // After the loop, because the button array is part of what is handed over.
    model.Bind(refs);

    return scene.Adopt(std::move(root), &scene.Root());
}

}  // namespace scene_parts
