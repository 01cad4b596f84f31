// The interface half of the scene: the canvases and their models.
#include "app/scene/SceneParts.h"

#include "app/scene/UiBuild.h"
#include "core/rules/Define.h"
#include "editor/EditCanvasModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/ClearCanvasModel.h"
#include "flow/PlayCanvasModel.h"
#include "flow/ScreenCanvasModel.h"
#include "flow/SpriteParticleView.h"
#include "flow/TitleCanvasModel.h"
#include "flow/UiController.h"
#include "looks/LookNames.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/WindowCanvasModel.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using engine::Vec2;

// Hands ownership to the scene. The caller's pointer is empty afterwards, so callers go on with
// the returned reference.
engine::GameObject& Adopt(engine::Scene& scene, std::unique_ptr<engine::GameObject> root, engine::GameObject& parent) {
    return scene.Adopt(std::move(root), &parent);
}

// A step count box: a label over a number, or the infinity image instead of the number.
void StepBox(GameContext& ctx, engine::GameObject& parent, const char* name, Vec2 position, const char* labelKey,
             engine::Text*& text, engine::GameObject*& infinity) {
    // `text` and `infinity` are outputs: the caller passes fields of its refs, and they point at
    // the new nodes on return.
    engine::GameObject& box = Node(parent, name, TOP, position, {340, 170});
    AddImage(box, LookNames::UI_BAR, {1, 1, 1, 0.9f});
    AddLocalizedText(ctx, Node(box, "Label", TOP, {0, -14}, {320, 44}), labelKey, 32, CREAM);
    engine::GameObject& value = Node(box, "Value", BOTTOM, {0, 12}, {320, 100});
    text = &AddText(value, "0", 84, WHITE);
    engine::GameObject& inf = Node(box, "Infinity", BOTTOM, {0, 30}, {120, 64});
    AddImage(inf, LookNames::UI_INFINITY);
    // The image lies over the number's place, so just one of them should show; a new box starts
    // with the number "0".
    inf.SetActive(false);
    infinity = &inf;
}

// A square button at the bottom edge whose behaviour comes from the Model type. It returns the
// object, not the model, so a caller that needs the model has to fetch it from there.
template <class Model>
engine::GameObject& PlayButton(GameContext& ctx, engine::GameObject& parent, const char* name, Vec2 position,
                               float size, const char* sprite) {
    engine::GameObject& button = AddButton(parent, name, BOTTOM, position, {size, size}, sprite);
    button.AddComponent<CommonButtonView>(ctx);
    button.AddComponent<Model>(ctx);
    return button;
}

// A replay's controls, where retry, undo and menu are while the player plays: its count in the
// free top corner, one step back, pause, speed and one step forward in the switch's row, exit in
// the menu's corner.
void BuildReplayControls(GameContext& ctx, engine::GameObject& root, PlayCanvasModel::Refs& refs) {
    // Everything for the replay hangs under this one node, so a single switch shows or hides it.
    // It is turned off at the end, and the play canvas opens without it.
    engine::GameObject& replay = Fill(root, "ReplayMode");
    refs.replayMode = &replay;
    engine::GameObject& count = Node(replay, "Count", {0.0f, 1.0f}, {30, -30}, {200, 140});
    AddLocalizedText(ctx, Node(count, "Heading", TOP, {0, 0}, {200, 50}), "ui_replay_001", 34, CREAM);
    refs.replayProgressText = &AddText(Node(count, "Progress", BOTTOM, {0, 0}, {200, 84}), "", 56, WHITE);
    // Builds one step button and returns its Button for the refs. The arrow image ignores touches,
    // so a press on it still reaches the button.
    auto stepButton = [&ctx, &replay](const char* name, float x, const char* arrow) {
        engine::GameObject& button = AddButton(replay, name, BOTTOM, {x, 90}, {140, 140}, LookNames::UI_BUTTON_ROUND);
        button.AddComponent<CommonButtonView>(ctx);
        AddImage(Node(button, "Arrow", CENTRE, {}, {80, 80}), arrow, DARK_BROWN).raycastTarget = false;
        return &ButtonOf(button);
    };
    // The row is laid out around the switch, which covers -115 to 115. Pause and speed are 170
    // wide at 250 either side, so they begin at 165, 50 clear of it; the step buttons are 140 wide
    // at 440 and begin at 370, 35 beyond the outer edge at 335.
    refs.replayStepBackButton = stepButton("StepBack", -440, LookNames::UI_ARROW_LEFT);
    refs.replayStepForwardButton = stepButton("StepForward", 440, LookNames::UI_ARROW_RIGHT);
    // Pause and speed are given no text key. Their labels go into the refs beside the buttons, so
    // the wording can follow the state of the replay.
    engine::GameObject& pause =
        AddCommonButton(ctx, replay, "Pause", BOTTOM, {-250, 105}, {170, 110}, LookNames::UI_BUTTON, nullptr, INK);
    refs.replayPauseButton = &ButtonOf(pause);
    refs.replayPauseText = CommonViewOf(pause)->Label();
    engine::GameObject& speed = AddCommonButton(ctx, replay, "Speed", BOTTOM, {250, 105}, {170, 110},
                                                LookNames::UI_BUTTON_BROWN, nullptr, CREAM);
    refs.replaySpeedButton = &ButtonOf(speed);
    refs.replaySpeedText = CommonViewOf(speed)->Label();
    // Same corner, offset and size as the Menu button in BuildPlayCanvas; the two cover each
    // other, so they must not be active together, and moving one means moving the other.
    engine::GameObject& exit = AddButton(replay, "Exit", {1.0f, 1.0f}, {-40, -40}, {140, 140}, LookNames::PLAY_STOP);
    exit.AddComponent<CommonButtonView>(ctx);
    refs.replayExitButton = &ButtonOf(exit);
    replay.SetActive(false);
}

}  // namespace

engine::GameObject& BuildPlayCanvas(GameContext& ctx, engine::Scene& scene) {
    // The canvas is built detached: the model is added first, its refs are collected while the
    // children are made, and Bind comes before the root enters the scene. Adopting earlier would
    // let the model enter with nothing bound.
    auto root = CanvasRoot(scene, "PlayCanvas", SORT_PLAY);
    auto& model = root->AddComponent<PlayCanvasModel>(ctx);
    PlayCanvasModel::Refs refs;

    engine::GameObject& name = Node(*root, "StageName", TOP, {0, -40}, {640, 100});
    refs.stageNameText = &FitOneLine(AddText(name, "", 60, CREAM));

    engine::GameObject& normal = Fill(*root, "NormalMode");
    refs.normalMode = &normal;
    // The boxes are 340 wide and 195 off the centre, which leaves a gap of 50 between them: -25 to
    // 25.
    StepBox(ctx, normal, "Best", {-195, -170}, "ui_play_001", refs.bestStepScoreText, refs.bestStepScoreInfinityImage);
    StepBox(ctx, normal, "Steps", {195, -170}, "ui_play_002", refs.stepScoreText, refs.stepScoreInfinityImage);

    // The test play heading takes the same height as the step boxes, so this mode replaces
    // NormalMode rather than adding to it. It starts switched off.
    engine::GameObject& test = Fill(*root, "TestPlayMode");
    refs.testPlayMode = &test;
    AddLocalizedText(ctx, Node(test, "Heading", TOP, {0, -200}, {600, 80}), "ui_play_003", 52, CREAM);
    engine::GameObject& stop = AddButton(test, "Stop", {0.0f, 1.0f}, {40, -40}, {140, 140}, LookNames::PLAY_STOP);
    stop.AddComponent<CommonButtonView>(ctx);
    refs.stopButton = stop.GetComponent<engine::Button>();
    test.SetActive(false);

    // This node is not passed to the model; retry, undo and the switch are passed one by one, so
    // they can be shown apart. That matters in a replay, whose controls overlap retry and undo but
    // leave room for the switch. Menu hangs on the root and does not follow this node.
    engine::GameObject& buttons = Fill(*root, "Buttons");
    refs.retryButton = &PlayButton<RetryButtonModel>(ctx, buttons, "Retry", {-330, 90}, 160, LookNames::PLAY_RETRY);
    refs.undoButton = &PlayButton<BackButtonModel>(ctx, buttons, "Undo", {330, 90}, 160, LookNames::PLAY_UNDO);
    engine::GameObject& menu = AddButton(*root, "Menu", {1.0f, 1.0f}, {-40, -40}, {140, 140}, LookNames::PLAY_MENU);
    menu.AddComponent<CommonButtonView>(ctx);
    menu.AddComponent<MenuButtonModel>(ctx);
    refs.menuButton = &menu;
    BuildReplayControls(ctx, *root, refs);

    engine::GameObject& sw = AddButton(buttons, "Switch", BOTTOM, {0, 55}, {230, 230}, LookNames::PLAY_SWITCH_BASE);
    sw.AddComponent<CommonButtonView>(ctx);
    auto& switchModel = sw.AddComponent<SwitchButtonModel>(ctx);
    // The bar and the sign are separate children, handed to the switch model as objects so that
    // they can change independently of the base. Neither takes touches, which leaves the whole 230
    // square to the button.
    engine::GameObject& bar = Node(sw, "Bar", CENTRE, {}, {190, 40});
    AddImage(bar, LookNames::PLAY_SWITCH_BAR).raycastTarget = false;
    engine::GameObject& sign = Node(sw, "Sign", CENTRE, {}, {130, 130});
    AddImage(sign, LookNames::PLAY_SWITCH_SIGN).raycastTarget = false;
    switchModel.Bind({.signImage = &sign, .barImage = &bar});
    refs.switchButton = &switchModel;

    // Over the board's centre; the play screen turns it to the hinted swipe.
    engine::GameObject& hint = Node(*root, "Hint", CENTRE, {0, 0}, {260, 260});
    AddImage(hint, LookNames::UI_ARROW_RIGHT).raycastTarget = false;
    hint.SetActive(false);
    refs.hintArrow = &hint;

    model.Bind(refs);
    return Adopt(scene, std::move(root), scene.Root());
}

engine::GameObject& BuildScreenCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "ScreenCanvas", SORT_SCREEN);
    auto& model = root->AddComponent<ScreenCanvasModel>(ctx);
    ScreenCanvasModel::Refs refs;

    engine::GameObject& area = Node(*root, "FullScreenArea", CENTRE, {}, {3000, 3000});
    refs.fullScreenArea = &RectOf(area);
    // Two white panels fill the same area but pivot on opposite edges. Their horizontal scale
    // starts at 0, so neither is visible. Scaled up, each grows from its own edge: at 0.5 both
    // they cover 1500 of the 3000 units and meet in the middle, and at 1 either covers the whole
    // area.
    for (bool left : {true, false}) {
        engine::GameObject& panel = Fill(area, left ? "PanelL" : "PanelR");
        RectOf(panel).SetPivot({left ? 0.0f : 1.0f, 0.5f});
        (left ? refs.fullScreenImageL : refs.fullScreenImageR) = &AddImage(panel, LookNames::UI_WHITE);
        panel.transform().localScale.x = 0.0f;
    }

    engine::GameObject& result = Fill(*root, "ResultArea");
    refs.resultArea = &result;
    engine::GameObject& ring = Node(result, "Ring", CENTRE, {0, 60}, {760, 760});
    // Alpha starts at 0, so the ring is active but invisible until its colour is changed.
    refs.donutsEffect = &AddImage(ring, LookNames::RESULT_RING, {1.0f, 0.95f, 0.7f, 0.0f});
    refs.donutsEffect->raycastTarget = false;
    refs.effectArea = &Fill(result, "Effects");
    // This template captures nothing, so it has no lifetime to watch. Each call returns a new
    // detached particle with its sprites already bound and touches off.
    refs.particleTemplate = [](engine::Scene& s) {
        auto particle = s.CreateDetached("Particle");
        particle->AddComponent<engine::RectTransform>().Place(CENTRE, {}, {80, 80});
        particle->AddComponent<engine::Image>().raycastTarget = false;
        particle->AddComponent<SpriteParticleView>().Bind(
            {.signSp = LookNames::PARTICLE_SIGN, .squareSp = LookNames::PARTICLE_SQUARE});
        return particle;
    };
    engine::GameObject& praise = Node(result, "Praise", CENTRE, {0, 200}, {1000, 200});
    refs.praiseText = &AddLocalizedText(ctx, praise, "ui_result_001", 150, CREAM);
    // A child of the praise text, so it moves, scales and hides with it; its own switch only adds
    // the extra line.
    engine::GameObject& helped = Node(praise, "Helped", CENTRE, {0, -130}, {900, 80});
    AddLocalizedText(ctx, helped, "ui_result_009", 56, CREAM);
    helped.SetActive(false);
    refs.helpedText = &helped;
    engine::GameObject& steps =
        Node(result, "StepScore", CENTRE, {0, ScreenCanvasModel::READY_STEP_SCORE_POS_Y}, {600, 180});
    refs.stepScoreArea = &RectOf(steps);
    engine::GameObject& stepsValue = Node(steps, "Value", CENTRE, {}, {600, 180});
    refs.stepScoreText = &AddText(stepsValue, "0", 150, WHITE);
    engine::GameObject& stepsInfinity = Node(steps, "Infinity", CENTRE, {}, {240, 128});
    AddImage(stepsInfinity, LookNames::UI_INFINITY);
    stepsInfinity.SetActive(false);
    refs.stepScoreInfinityImage = &stepsInfinity;
    // The badge uses the same vertical offset as the step score but is anchored at 0.4 of the
    // height instead of the centre. On an area 2000 high that puts it 200 lower.
    engine::GameObject& best =
        Node(result, "Best", {0.5f, 0.4f}, {0, ScreenCanvasModel::READY_STEP_SCORE_POS_Y}, {500, 110});
    AddImage(best, LookNames::UI_BUTTON);
    AddLocalizedText(ctx, Node(best, "Label", CENTRE, {}, {480, 100}), "ui_result_006", 64, DARK_BROWN);
    // The ref is the rect of the whole badge, so moving it carries the backing and the label
    // together.
    refs.bestScoreText = &RectOf(best);
    result.SetActive(false);
    model.Bind(refs);

    // The layer takes every touch while it runs, so nothing starts a second action.
    AddImage(Fill(*root, "Blocker"), "", {0, 0, 0, 0});
    return Adopt(scene, std::move(root), scene.Root());
}

// SORT_SCREEN is also the order given to the screen canvas root; change them together, or the
// front layer no longer lines up with that canvas.
void ConfigureRenderer(engine::Renderer& renderer) { renderer.SetFrontLayer(Define::Z_ORDER_UI_SCREEN, SORT_SCREEN); }

// The canvases are built first and their models collected, and the controller is bound before it
// is adopted, because it acts on them on entering the scene. `ui` stays valid through the move, as
// only the ownership changes hands. A canvas root without its model would leave a null pointer in
// the refs.
void BuildInterface(GameContext& ctx, engine::Scene& scene) {
    auto controllerObject = scene.CreateDetached("Ui");
    auto& ui = controllerObject->AddComponent<UiController>(ctx);
    UiController::Refs refs;
    refs.screenCanvas = BuildScreenCanvas(ctx, scene).GetComponent<ScreenCanvasModel>();
    refs.playCanvas = BuildPlayCanvas(ctx, scene).GetComponent<PlayCanvasModel>();
    refs.titleCanvas = BuildTitleCanvas(ctx, scene).GetComponent<TitleCanvasModel>();
    refs.menuCanvas = BuildMenuCanvas(ctx, scene).GetComponent<MenuCanvasModel>();
    refs.editCanvas = BuildEditCanvas(ctx, scene).GetComponent<EditCanvasModel>();
    refs.clearCanvas = BuildClearCanvas(ctx, scene).GetComponent<ClearCanvasModel>();
    refs.windowCanvas = BuildWindowCanvas(ctx, scene).GetComponent<WindowCanvasModel>();
    ui.Bind(refs);
    // The controller hides the canvases it is given when it enters the scene.
    scene.Adopt(std::move(controllerObject), nullptr);
}

}  // namespace scene_parts
