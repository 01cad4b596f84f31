// The window canvas: one framed panel per window, each over a dimmed blocker, built detached
// with its references filled, then adopted.
#include "app/scene/SceneParts.h"

#include <string>

#include "app/scene/HelpWindowParts.h"
#include "app/scene/OnlineWindowParts.h"
#include "app/scene/SettingWindowParts.h"
#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "looks/LookNames.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/BaseWindowModel.h"
#include "ui/windows/LoadingWindowModel.h"
#include "ui/windows/MenuWindowModel.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/StaminaController.h"
#include "ui/windows/WindowCanvasModel.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using namespace window_build;
using engine::GameObject;
using engine::Vec2;

// One panel serves two modes. The sound rows and the divider belong to both, while PlayMode and
// EditMode each fill the whole area and put their buttons at the same heights (-700 and -870), so
// the two groups must not be active together.
void BuildMenuWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<MenuWindowModel>(ctx, canvas, "MenuWindow", field);
    GameObject& area = Panel(window, MenuWindowModel::BASE_PLAY_WINDOW_FRAME_SIZE_Y);
    Title(ctx, area, "ui_menuwindow_001");
    CloseButton(ctx, window, area);

    MenuWindowModel::Refs refs;
    // Three rows starting at -190 and 150 apart come to -190, -340 and -490, which leaves the
    // divider at -650 below the last one. A change of the start or the step has to move the
    // divider and the buttons under it as well.
    refs.sound = SoundRows(ctx, area, -190, 150);
    Divider(area, -650);

    const Vec2 wide{700, BUTTON_HEIGHT};
    GameObject& play = Fill(area, "PlayMode");
    refs.playMode = &play;
    refs.playHelpButton = &ButtonOf(AddCommonButton(ctx, play, "Help", TOP, {0, -700}, wide, LookNames::UI_BUTTON_BROWN,
                                                    "ui_menuwindow_002", CREAM));
    refs.exitButton = &ButtonOf(AddCommonButton(ctx, play, "Exit", TOP, {0, -870}, wide, LookNames::UI_BUTTON_PINK,
                                                "ui_menuwindow_003", WHITE));
    const Vec2 half{400, BUTTON_HEIGHT};
    // The pair is mirrored about the middle: the positions are 420 apart and a button is 400 wide,
    // so a gap of 20 remains between them.
    for (bool isNext : {false, true}) {
        GameObject& button =
            AddCommonButton(ctx, play, isNext ? "Next" : "Prev", TOP, {isNext ? 210.0f : -210.0f, -1040}, half,
                            LookNames::UI_BUTTON, isNext ? "ui_menuwindow_005" : "ui_menuwindow_004", INK);
        auto& view = *button.GetComponent<CommonButtonView>();
        // The arrow at the outer end, the label beside it.
        GameObject& icon = Node(button, "Icon", isNext ? RIGHT : LEFT, {isNext ? -18.0f : 18.0f, 0}, {60, 60});
        engine::Image& arrow = AddImage(icon, isNext ? LookNames::UI_ARROW_RIGHT : LookNames::UI_ARROW_LEFT);
        // The arrow lies on top of the button, so it is left out of the touch test and the touch
        // belongs to the button.
        arrow.raycastTarget = false;
        view.SetIcon(arrow);
        // The arrow uses 18 + 60 = 78 units at its end, so the label keeps 80 clear on that side
        // and 20 on the other. The insets swap sides with the arrow.
        RectOf(view.Label()->gameObject()).Stretch({isNext ? 20.0f : 80.0f, 8}, {isNext ? -80.0f : -20.0f, -8});
        // One size for the pair, the one the longer label fits.
        view.Label()->maxSize = 40;
        (isNext ? refs.nextButton : refs.prevButton) = &view;
    }

    GameObject& edit = Fill(area, "EditMode");
    refs.editMode = &edit;
    refs.editHelpButton = &ButtonOf(AddCommonButton(ctx, edit, "Help", TOP, {0, -700}, wide, LookNames::UI_BUTTON_BROWN,
                                                    "ui_menuwindow_006", CREAM));
    refs.templateButton = &ButtonOf(
        AddCommonButton(ctx, edit, "Template", TOP, {0, -870}, wide, LookNames::UI_BUTTON, "ui_menuwindow_007", INK));
    // The window starts in play mode: the edit group is built in full, so its references are
    // valid, and is then switched off.
    edit.SetActive(false);
    // Bound last, when both groups have put their objects and buttons into the references.
    window.Bind(refs);
}

// The message is built empty and the confirm button without a text key, so their words are left to
// the models that receive them.
void BuildAdPlayWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<AdPlayWindowModel>(ctx, canvas, "AdPlayWindow", field);
    GameObject& area = Panel(window, 940);
    Title(ctx, area, "ui_reward_001");
    CloseButton(ctx, window, area);
    AddImage(Node(area, "Lock", TOP, {0, -150}, {150, 150}), LookNames::UI_LOCK).raycastTarget = false;
    AdPlayWindowModel::Refs refs;
    refs.messageText = &AddText(Node(area, "Message", TOP, {0, -320}, {CONTENT_WIDTH, 340}), "", 44, INK);
    const Vec2 size{380, BUTTON_HEIGHT};
    refs.cancelButton = &ButtonOf(AddCommonButton(ctx, area, "Cancel", BOTTOM, {-205, BOTTOM_MARGIN}, size,
                                                  LookNames::UI_BUTTON_PINK, "button_002", WHITE));
    GameObject& confirm =
        AddCommonButton(ctx, area, "Confirm", BOTTOM, {205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON, nullptr, INK);
    // The model sits on the button's own object and takes its common view by reference, so the
    // button has to be built first.
    refs.adPlayButton = &confirm.AddComponent<AdPlayButtonModel>(ctx, *CommonViewOf(confirm));
    window.Bind(refs);
}

// Builds either of the two message windows, which differ in the name of their root alone. The
// one-button and two-button groups are both made here and share the bottom of the panel.
void BuildMessageWindow(GameContext& ctx, GameObject& canvas, const std::string& name, GameObject*& field) {
    auto& window = WindowRoot<MessageWindowModel>(ctx, canvas, name, field);
    constexpr float textTop = 150.0f;
    constexpr float gap = 70.0f;
    MessageWindowModel::Refs refs;
    refs.minAreaHeight = 480.0f;
    // The part of the panel's height that is not message: 150 above the text, 70 below it, then
    // the button and the bottom margin. The text is placed with the same textTop, so the sum stays
    // true when that constant changes.
    refs.areaChromeHeight = textTop + gap + BUTTON_HEIGHT + BOTTOM_MARGIN;
    GameObject& area = Panel(window, refs.minAreaHeight);
    CloseButton(ctx, window, area);
    GameObject& message = Node(area, "Message", TOP, {0, -textTop}, {CONTENT_WIDTH, 200});
    refs.messageText = &AddText(message, "", BODY_SIZE, INK, engine::Text::Alignment::UPPER_CENTER);

    GameObject& one = Fill(area, "OneMode");
    refs.oneMode = &one;
    // No text key is given to the buttons of either group; the window gets their common views
    // instead and can label them per message.
    refs.oneOkButton = CommonViewOf(AddCommonButton(ctx, one, "Ok", BOTTOM, {0, BOTTOM_MARGIN}, {440, BUTTON_HEIGHT},
                                                    LookNames::UI_BUTTON, nullptr, INK));
    GameObject& two = Fill(area, "TwoMode");
    refs.twoMode = &two;
    const Vec2 size{380, BUTTON_HEIGHT};
    refs.twoCancelButton = CommonViewOf(AddCommonButton(ctx, two, "Cancel", BOTTOM, {-205, BOTTOM_MARGIN}, size,
                                                        LookNames::UI_BUTTON_PINK, nullptr, WHITE));
    refs.twoOkButton = CommonViewOf(
        AddCommonButton(ctx, two, "Ok", BOTTOM, {205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON, nullptr, INK));
    // The one-button group stays on as the starting state. Both groups have an Ok button in the
    // same bottom band, so leaving both active would draw one over the other.
    two.SetActive(false);
    window.Bind(refs);
}

void BuildLoadingWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<LoadingWindowModel>(ctx, canvas, "LoadingWindow", field);
    GameObject& area = Panel(window, 340);
    // Panel gives the common width, so the narrower one has to be set after it.
    RectOf(area).SetWidth(420);
    GameObject& icon = Node(area, "Icon", TOP, {0, -50}, {140, 140});
    AddImage(icon, LookNames::UI_LOADING, INK).raycastTarget = false;
    // The view is added to the panel but is handed the icon as the object it works on.
    area.AddComponent<LoadingIconView>(icon);
    AddLocalizedText(ctx, Node(area, "Label", BOTTOM, {0, 50}, {380, 70}), "ui_common_005", 40, INK);
    // Never shown: the loading window closes only when its request ends (or by the escape key).
    GameObject& close = Node(area, "Close", CENTRE, {}, {10, 10});
    window.SetCloseButton(close.AddComponent<engine::Button>());
    close.SetActive(false);
}

// Builds one window under the canvas and stores its root object in `field`.
using WindowBuilder = void (*)(GameContext& ctx, GameObject& canvas, GameObject*& field);
// The builder is a plain function pointer, so an entry may be a function or a lambda without
// captures. That is why the two message entries write their window's name inside the lambda.
struct WindowRow {
    WindowCanvasModel::WINDOW window;
    // Used twice: to name the window when its reference is checked, and to register it with the
    // canvas model.
    const char* name;
    WindowBuilder build;
};

// Every window of the scene, in drawing order: a message comes over the reward window, the
// loading window over everything. Adding a window is one row here (and its WINDOW value).
using W = WindowCanvasModel::WINDOW;
const WindowRow WINDOWS[] = {
    {W::SETTING, "SETTING", BuildSettingWindow},
    {W::RANKING, "RANKING", BuildRankingWindow},
    {W::MENU, "MENU", BuildMenuWindow},
    {W::UPLOAD, "UPLOAD", BuildUploadWindow},
    {W::UPLOAD_SUCCESS, "UPLOAD_SUCCESS", BuildUploadSuccessWindow},
    {W::STAGE_INFO, "STAGE_INFO", BuildStageInfoWindow},
    {W::LANGUAGE, "LANGUAGE", BuildLanguageWindow},
    {W::CREDIT, "CREDIT", BuildCreditWindow},
    {W::ACCOUNT, "ACCOUNT", BuildAccountWindow},
    {W::ACCOUNT_DELETE, "ACCOUNT_DELETE", BuildAccountDeleteWindow},
    {W::HELP, "HELP", BuildHelpWindow},
    {W::TEMPLATE, "TEMPLATE", BuildTemplateWindow},
    {W::AD_PLAY, "AD_PLAY", BuildAdPlayWindow},
    {W::REVIEW, "REVIEW", BuildReviewWindow},
    {W::MESSAGE, "MESSAGE",
     [](GameContext& c, GameObject& canvas, GameObject*& f) { BuildMessageWindow(c, canvas, "MessageWindow", f); }},
    {W::MESSAGE2, "MESSAGE2",
     [](GameContext& c, GameObject& canvas, GameObject*& f) { BuildMessageWindow(c, canvas, "MessageWindow2", f); }},
    {W::LOADING, "LOADING", BuildLoadingWindow},
};

}  // namespace

// Builds the canvas detached, runs the table over it, and adopts it with its windows already in
// place. The stamina and credit controllers are added to the scene root beside it.
engine::GameObject& BuildWindowCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "WindowCanvas", SORT_WINDOW);
    auto& windows = root->AddComponent<WindowCanvasModel>(ctx);
    GameObject& canvas = *root;

    for (const WindowRow& row : WINDOWS) {
        // Starts as null so that a builder which stores no root is noticed: the check under the
        // row's name comes before the pointer is dereferenced for AddWindow.
        GameObject* object = nullptr;
        row.build(ctx, canvas, object);
        engine::RequireRefs("WindowCanvasModel", {{row.name, object}});
        windows.AddWindow(row.window, row.name, *object);
    }
    // The move leaves `root` empty, so the adopted object is kept here for the return value.
    GameObject& adopted = scene.Adopt(std::move(root), &scene.Root());

    // The stamina controller has no picture of its own; the world page carries its meter.
    auto stamina = scene.CreateDetached("Stamina");
    stamina->AddComponent<StaminaController>(ctx);
    scene.Adopt(std::move(stamina), &scene.Root());
    BuildCreditController(ctx, scene);
    return adopted;
}

}  // namespace scene_parts
