// The window canvas: one framed panel per window, each over a dimmed blocker, built detached
// with its references filled, then adopted.
#include "app/scene/SceneParts.h"

#include <string>

#include "app/scene/HelpWindowParts.h"
#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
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
using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float CONTENT_WIDTH = 800.0f;
constexpr float BODY_SIZE = 46.0f;

constexpr Color DIVIDER{236 / 255.0f, 214 / 255.0f, 176 / 255.0f, 1.0f};

// The window's root: stretched over the canvas, a dimmed picture that takes the interface's
// touches and a collider that takes the board's.
template <class Model>
Model& WindowRoot(GameContext& ctx, GameObject& canvas, const std::string& name, GameObject*& field) {
    GameObject& root = Fill(canvas, name);
    AddImage(root, "", DIM);
    AddTouchBlocker(root);
    field = &root;
    return root.AddComponent<Model>(ctx);
}

GameObject& Panel(BaseWindowModel& window, float height) {
    GameObject& area = Node(window.gameObject(), "WindowArea", CENTRE, {}, {PANEL_WIDTH, height});
    AddImage(area, LookNames::UI_PANEL);
    window._windowArea = &area;
    return area;
}

void Title(GameContext& ctx, GameObject& area, const char* key) {
    engine::Text& text = AddLocalizedText(ctx, Node(area, "Title", TOP, {0, -52}, {640, 90}), key, TITLE_SIZE, INK);
    text.autoSize = true;
    text.minSize = 40;
    text.maxSize = TITLE_SIZE;
}

void CloseButton(GameContext& ctx, BaseWindowModel& window, GameObject& area) {
    GameObject& button = AddButton(area, "Close", TOP_RIGHT, {-26, -26}, {112, 112}, LookNames::UI_BUTTON_ROUND);
    GameObject& icon = Node(button, "Icon", CENTRE, {}, {72, 72});
    AddImage(icon, LookNames::UI_CLOSE).raycastTarget = false;
    button.AddComponent<CommonButtonView>(ctx)._image = &icon;
    window._closeButton = &button;
}

// A window that no part of the game fills yet: its title and its close button.
void PlainWindow(GameContext& ctx, GameObject& canvas, const std::string& name, const char* titleKey, GameObject*& field) {
    auto& window = WindowRoot<BaseWindowModel>(ctx, canvas, name, field);
    GameObject& area = Panel(window, 420);
    Title(ctx, area, titleKey);
    CloseButton(ctx, window, area);
}

// A slider: the drag area is the knob's travel; the track reaches half a knob beyond each end.
GameObject& VolumeSlider(GameObject& parent, const std::string& name) {
    constexpr float knob = 72.0f;
    constexpr float travel = 368.0f;
    GameObject& object = Node(parent, name, RIGHT, {-40, 0}, {travel, 90});
    AddImage(object, "", {0, 0, 0, 0});
    AddImage(Node(object, "Track", CENTRE, {}, {travel + knob, 36}), LookNames::UI_SLIDER_TRACK);
    GameObject& fillArea = Node(object, "FillArea", CENTRE, {}, {travel, 36});
    GameObject& fill = Fill(fillArea, "Fill");
    // Anchored to the value on its right, reaching back to the track's start.
    RectOf(fill).SetPivot({1.0f, 0.5f});
    RectOf(fill).SetSizeDelta({knob * 0.5f, 0});
    AddImage(fill, LookNames::UI_SLIDER_FILL).raycastTarget = false;
    GameObject& handleArea = Node(object, "HandleArea", CENTRE, {}, {travel, 36});
    GameObject& handle = Node(handleArea, "Knob", CENTRE, {}, {knob, knob - 36});
    AddImage(handle, LookNames::UI_SLIDER_KNOB).raycastTarget = false;
    auto& slider = object.AddComponent<engine::Slider>();
    slider.fillRect = &RectOf(fill);
    slider.handleRect = &RectOf(handle);
    slider.SetRange(0.0f, 1.0f);
    return object;
}

// A row of the settings: its label on the left, the control on the right.
GameObject& SettingRow(GameContext& ctx, GameObject& area, const std::string& name, float top, const char* key) {
    GameObject& row = Node(area, name, TOP, {0, top}, {CONTENT_WIDTH, 130});
    engine::Text& label = AddLocalizedText(ctx, Node(row, "Label", LEFT, {20, 0}, {360, 110}), key, BODY_SIZE, INK);
    label.alignment = engine::Text::Alignment::MIDDLE_LEFT;
    label.autoSize = true;
    label.minSize = 30;
    label.maxSize = BODY_SIZE;
    return row;
}

void BuildMenuWindow(GameContext& ctx, GameObject& canvas, WindowCanvasModel& windows) {
    auto& window = WindowRoot<MenuWindowModel>(ctx, canvas, "MenuWindow", windows._menuWindow);
    GameObject& area = Panel(window, MenuWindowModel::_BASE_PLAY_WINDOW_FRAME_SIZE_Y);
    Title(ctx, area, "ui_menuwindow_001");
    CloseButton(ctx, window, area);

    window._bgmSlider = &VolumeSlider(SettingRow(ctx, area, "Music", -190, "ui_setting_002"), "Slider");
    GameObject& se = VolumeSlider(SettingRow(ctx, area, "Effects", -340, "ui_setting_003"), "Slider");
    se.AddComponent<BaseSliderModel>();
    window._seSlider = &se;
    GameObject& vibration = SettingRow(ctx, area, "Vibration", -490, "ui_setting_004");
    GameObject& toggle = AddButton(vibration, "Toggle", RIGHT, {-40, 0}, {160, 80}, LookNames::UI_TOGGLE_ON);
    auto& toggleView = toggle.AddComponent<CommonButtonView>(ctx);
    // The toggle gives its own vibration when it is switched on.
    toggleView._isVibration = false;
    auto& toggleModel = toggle.AddComponent<ToggleButtonModel>();
    toggleModel._onSp = LookNames::UI_TOGGLE_ON;
    toggleModel._offSp = LookNames::UI_TOGGLE_OFF;
    window._vibrationToggleButton = &toggle;

    AddImage(Node(area, "Divider", TOP, {0, -650}, {CONTENT_WIDTH, 6}), LookNames::UI_WHITE, DIVIDER).raycastTarget = false;

    const Vec2 wide{700, BUTTON_HEIGHT};
    GameObject& play = Fill(area, "PlayMode");
    window._playMode = &play;
    window._playHelpButton = &AddCommonButton(ctx, play, "Help", TOP, {0, -700}, wide, LookNames::UI_BUTTON_BROWN, "ui_menuwindow_002", CREAM);
    window._exitButton = &AddCommonButton(ctx, play, "Exit", TOP, {0, -870}, wide, LookNames::UI_BUTTON_PINK, "ui_menuwindow_003", WHITE);
    const Vec2 half{400, BUTTON_HEIGHT};
    for (bool isNext : {false, true}) {
        GameObject& button = AddCommonButton(ctx, play, isNext ? "Next" : "Prev", TOP, {isNext ? 210.0f : -210.0f, -1040}, half,
                                          LookNames::UI_BUTTON, isNext ? "ui_menuwindow_005" : "ui_menuwindow_004", INK);
        auto& view = *button.GetComponent<CommonButtonView>();
        // The arrow at the outer end, the label beside it.
        GameObject& icon = Node(button, "Icon", isNext ? RIGHT : LEFT, {isNext ? -18.0f : 18.0f, 0}, {60, 60});
        AddImage(icon, isNext ? LookNames::UI_ARROW_RIGHT : LookNames::UI_ARROW_LEFT).raycastTarget = false;
        view._image = &icon;
        RectOf(*view._text).Stretch({isNext ? 20.0f : 80.0f, 8}, {isNext ? -80.0f : -20.0f, -8});
        // One size for the pair, the one the longer label fits.
        view._text->GetComponent<engine::Text>()->maxSize = 40;
        (isNext ? window._nextButton : window._prevButton) = &button;
    }

    GameObject& edit = Fill(area, "EditMode");
    window._editMode = &edit;
    window._editHelpButton = &AddCommonButton(ctx, edit, "Help", TOP, {0, -700}, wide, LookNames::UI_BUTTON_BROWN, "ui_menuwindow_006", CREAM);
    window._templateButton = &AddCommonButton(ctx, edit, "Template", TOP, {0, -870}, wide, LookNames::UI_BUTTON, "ui_menuwindow_007", INK);
    edit.SetActive(false);
}

void BuildAdPlayWindow(GameContext& ctx, GameObject& canvas, WindowCanvasModel& windows) {
    auto& window = WindowRoot<AdPlayWindowModel>(ctx, canvas, "AdPlayWindow", windows._adPlayWindow);
    GameObject& area = Panel(window, 940);
    Title(ctx, area, "ui_reward_001");
    CloseButton(ctx, window, area);
    AddImage(Node(area, "Lock", TOP, {0, -150}, {150, 150}), LookNames::UI_LOCK).raycastTarget = false;
    GameObject& message = Node(area, "Message", TOP, {0, -320}, {CONTENT_WIDTH, 340});
    AddText(message, "", 44, INK);
    window._messageText = &message;
    const Vec2 size{380, BUTTON_HEIGHT};
    window._cancelButton = &AddCommonButton(ctx, area, "Cancel", BOTTOM, {-205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON_PINK, "button_002", WHITE);
    GameObject& confirm = AddCommonButton(ctx, area, "Confirm", BOTTOM, {205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON, nullptr, INK);
    confirm.AddComponent<AdPlayButtonModel>(ctx);
    window._adPlayButton = &confirm;
}

void BuildMessageWindow(GameContext& ctx, GameObject& canvas, const std::string& name, GameObject*& field) {
    auto& window = WindowRoot<MessageWindowModel>(ctx, canvas, name, field);
    constexpr float textTop = 150.0f;
    constexpr float gap = 70.0f;
    window._minAreaHeight = 480.0f;
    window._areaChromeHeight = textTop + gap + BUTTON_HEIGHT + BOTTOM_MARGIN;
    GameObject& area = Panel(window, window._minAreaHeight);
    CloseButton(ctx, window, area);
    GameObject& message = Node(area, "Message", TOP, {0, -textTop}, {CONTENT_WIDTH, 200});
    AddText(message, "", BODY_SIZE, INK, engine::Text::Alignment::UPPER_CENTER);
    window._messageText = &message;

    GameObject& one = Fill(area, "OneMode");
    window._oneMode = &one;
    window._oneOkButton = &AddCommonButton(ctx, one, "Ok", BOTTOM, {0, BOTTOM_MARGIN}, {440, BUTTON_HEIGHT}, LookNames::UI_BUTTON, nullptr, INK);
    GameObject& two = Fill(area, "TwoMode");
    window._twoMode = &two;
    const Vec2 size{380, BUTTON_HEIGHT};
    window._twoCancelButton = &AddCommonButton(ctx, two, "Cancel", BOTTOM, {-205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON_PINK, nullptr, WHITE);
    window._twoOkButton = &AddCommonButton(ctx, two, "Ok", BOTTOM, {205, BOTTOM_MARGIN}, size, LookNames::UI_BUTTON, nullptr, INK);
    two.SetActive(false);
}

void BuildLoadingWindow(GameContext& ctx, GameObject& canvas, WindowCanvasModel& windows) {
    auto& window = WindowRoot<LoadingWindowModel>(ctx, canvas, "LoadingWindow", windows._loadingWindow);
    GameObject& area = Panel(window, 340);
    RectOf(area).SetWidth(420);
    GameObject& icon = Node(area, "Icon", TOP, {0, -50}, {140, 140});
    AddImage(icon, LookNames::UI_LOADING, INK).raycastTarget = false;
    area.AddComponent<LoadingIconView>()._loadingIconImage = &icon;
    AddLocalizedText(ctx, Node(area, "Label", BOTTOM, {0, 50}, {380, 70}), "ui_common_005", 40, INK);
    // Never shown: the loading window closes only when its request ends (or by the escape key).
    GameObject& close = Node(area, "Close", CENTRE, {}, {10, 10});
    close.AddComponent<engine::Button>();
    close.SetActive(false);
    window._closeButton = &close;
}

}  // namespace

engine::GameObject& BuildWindowCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "WindowCanvas", SORT_WINDOW);
    auto& windows = root->AddComponent<WindowCanvasModel>(ctx);
    GameObject& canvas = *root;

    // In WINDOW order, which is the drawing order: a message comes over the reward window, the
    // loading window over everything.
    using WINDOW = WindowCanvasModel::WINDOW;
    for (WINDOW w : WindowCanvasModel::AllWindows()) {
        switch (w) {
            case WINDOW::SETTING: PlainWindow(ctx, canvas, "SettingWindow", "ui_setting_001", windows._settingWindow); break;
            case WINDOW::RANKING: PlainWindow(ctx, canvas, "RankingWindow", "ui_ranking_001", windows._rankingWindow); break;
            case WINDOW::MENU: BuildMenuWindow(ctx, canvas, windows); break;
            case WINDOW::UPLOAD: PlainWindow(ctx, canvas, "UploadWindow", "ui_upload_001", windows._uploadWindow); break;
            case WINDOW::UPLOAD_SUCCESS:
                PlainWindow(ctx, canvas, "UploadSuccessWindow", "ui_upload_002", windows._uploadSuccessWindow);
                break;
            case WINDOW::STAGE_INFO: PlainWindow(ctx, canvas, "StageInfoWindow", "stageInfo_001", windows._stageInfoWindow); break;
            case WINDOW::LANGUAGE: PlainWindow(ctx, canvas, "LanguageWindow", "ui_language_001", windows._languageWindow); break;
            case WINDOW::CREDIT: PlainWindow(ctx, canvas, "CreditWindow", "ui_credit_001", windows._creditWindow); break;
            case WINDOW::ACCOUNT: PlainWindow(ctx, canvas, "AccountWindow", "ui_account_001", windows._accountWindow); break;
            case WINDOW::ACCOUNT_DELETE:
                PlainWindow(ctx, canvas, "AccountDeleteWindow", "ui_account_004", windows._accountDeleteWindow);
                break;
            case WINDOW::HELP: BuildHelpWindow(ctx, canvas, windows._helpWindow); break;
            case WINDOW::TEMPLATE: PlainWindow(ctx, canvas, "TemplateWindow", "ui_template_001", windows._templateWindow); break;
            case WINDOW::AD_PLAY: BuildAdPlayWindow(ctx, canvas, windows); break;
            case WINDOW::REVIEW: PlainWindow(ctx, canvas, "ReviewWindow", "ui_review_001", windows._reviewWindow); break;
            case WINDOW::MESSAGE: BuildMessageWindow(ctx, canvas, "MessageWindow", windows._messageWindow); break;
            case WINDOW::MESSAGE2: BuildMessageWindow(ctx, canvas, "MessageWindow2", windows._messageWindow2); break;
            case WINDOW::LOADING: BuildLoadingWindow(ctx, canvas, windows); break;
        }
    }
    GameObject& adopted = scene.Adopt(std::move(root), &scene.Root());

    // The stamina controller has no picture of its own; the world page carries its meter.
    auto stamina = scene.CreateDetached("Stamina");
    stamina->AddComponent<StaminaController>(ctx);
    scene.Adopt(std::move(stamina), &scene.Root());
    return adopted;
}

}  // namespace scene_parts
