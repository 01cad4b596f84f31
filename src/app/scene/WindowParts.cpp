// The window canvas: one framed panel per window, each over a dimmed blocker, built detached
// with its references filled, then adopted.
#include "app/scene/SceneParts.h"

#include <string>

#include "app/scene/HelpWindowParts.h"
#include "app/scene/SettingWindowParts.h"
#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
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

void BuildMenuWindow(GameContext& ctx, GameObject& canvas, WindowCanvasModel& windows) {
    auto& window = WindowRoot<MenuWindowModel>(ctx, canvas, "MenuWindow", windows._menuWindow);
    GameObject& area = Panel(window, MenuWindowModel::_BASE_PLAY_WINDOW_FRAME_SIZE_Y);
    Title(ctx, area, "ui_menuwindow_001");
    CloseButton(ctx, window, area);

    window._bgmSlider = &VolumeSlider(SettingRow(ctx, area, "Music", -190, "ui_setting_002"), "Slider");
    GameObject& se = VolumeSlider(SettingRow(ctx, area, "Effects", -340, "ui_setting_003"), "Slider");
    se.AddComponent<BaseSliderModel>();
    window._seSlider = &se;
    window._vibrationToggleButton = &SwitchButton(ctx, SettingRow(ctx, area, "Vibration", -490, "ui_setting_004"), false);
    Divider(area, -650);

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
            case WINDOW::SETTING: BuildSettingWindow(ctx, canvas, windows._settingWindow); break;
            case WINDOW::RANKING: PlainWindow(ctx, canvas, "RankingWindow", "ui_ranking_001", windows._rankingWindow); break;
            case WINDOW::MENU: BuildMenuWindow(ctx, canvas, windows); break;
            case WINDOW::UPLOAD: PlainWindow(ctx, canvas, "UploadWindow", "ui_upload_001", windows._uploadWindow); break;
            case WINDOW::UPLOAD_SUCCESS:
                PlainWindow(ctx, canvas, "UploadSuccessWindow", "ui_upload_002", windows._uploadSuccessWindow);
                break;
            case WINDOW::STAGE_INFO: PlainWindow(ctx, canvas, "StageInfoWindow", "stageInfo_001", windows._stageInfoWindow); break;
            case WINDOW::LANGUAGE: BuildLanguageWindow(ctx, canvas, windows._languageWindow); break;
            case WINDOW::CREDIT: PlainWindow(ctx, canvas, "CreditWindow", "ui_credit_001", windows._creditWindow); break;
            case WINDOW::ACCOUNT: PlainWindow(ctx, canvas, "AccountWindow", "ui_account_001", windows._accountWindow); break;
            case WINDOW::ACCOUNT_DELETE:
                PlainWindow(ctx, canvas, "AccountDeleteWindow", "ui_account_004", windows._accountDeleteWindow);
                break;
            case WINDOW::HELP: BuildHelpWindow(ctx, canvas, windows._helpWindow); break;
            case WINDOW::TEMPLATE: BuildTemplateWindow(ctx, canvas, windows._templateWindow); break;
            case WINDOW::AD_PLAY: BuildAdPlayWindow(ctx, canvas, windows); break;
            case WINDOW::REVIEW: BuildReviewWindow(ctx, canvas, windows._reviewWindow); break;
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
