// The editor's parts of the scene: the board chips and their container in the edit area, the
// edit screen with its buttons, belt and detail window.
#include "app/scene/SceneParts.h"

#include <memory>
#include <string>

#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "core/EditMapChipModel.h"
#include "core/EditMapChipView.h"
#include "core/EditStageController.h"
#include "core/StageController.h"
#include "core/rules/Define.h"
#include "editor/BeltConveyorScrollView.h"
#include "editor/DetailWindowModel.h"
#include "editor/EditCanvasModel.h"
#include "editor/SelectedCornerView.h"
#include "editor/SelectedMapChipUiView.h"
#include "editor/TemplateWindowModel.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "looks/LookNames.h"
#include "looks/TitleLooks.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"

namespace scene_parts {
namespace {

using namespace ui_build;
using engine::GameObject;
using engine::Vec2;
using MAP_TYPE = StageDataModel::MAP_TYPE;

// Builds the editor in two worlds: the board, made of sprites and colliders, and the screens over
// it, made of canvas nodes. The stage builder gives its controller a container and a chip
// template, while the canvas builder joins the buttons, belt and detail window into one model. The
// template window is built separately but shares the number, trap and lock helpers with the detail
// window, and both collect the results in a ChipControlRefs. Throughout, nodes come first, their
// pointers are gathered in a Refs struct, and Bind comes last.
constexpr float FRONT = -0.01f;

// Size and position are in board units, where a tile is 1.0 wide, and the position is relative to
// the parent.
GameObject& Sprite(GameObject& parent, const char* name, const char* sprite, Vec2 size, engine::Vec3 position) {
    GameObject& child = parent.AddChild(parent.scene().CreateDetached(name), position);
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    return child;
}

// Four corners around a square of `half` from the centre, turned so each bracket faces outward.
template <class Add>
void Corners(SelectedCornerView& view, float half, Add add) {
    SelectedCornerView::Refs refs;
    // The turn grows by 90 degrees while going counter-clockwise from the upper right, so the
    // bracket picture has to be drawn for the upper right corner. The add callback makes the node,
    // which lets the same layout serve board sprites and canvas images; it must return a node that
    // stays alive, since its address is kept.
    refs.rt = &add("RT", half, half, 0.0f);
    refs.lt = &add("LT", -half, half, 90.0f);
    refs.lb = &add("LB", -half, -half, 180.0f);
    refs.rb = &add("RB", half, -half, 270.0f);
    view.Bind(refs);
}

// One template serves numbers, blocks and traps: it carries the number parts as well as the
// sprites for the other kinds. ctx is captured by reference and must outlive the template.
engine::Template EditChipTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        auto chip = scene.CreateDetached("MapChip");
        auto& body = chip->AddComponent<engine::SpriteRenderer>();
        body.sprite = LookNames::PIECE_BODY_PLUS;
        // The collider spans a full tile, so neighbouring chips meet without a gap between them.
        chip->AddComponent<engine::Collider2D>().size = {1.0f, 1.0f};
        auto& view = chip->AddComponent<EditMapChipView>(ctx);
        chip->AddComponent<EditMapChipModel>(ctx);
        UseNumberLooks(view);
        EditMapChipView::Refs refs;
        refs.body = &body;
        refs.characterBlockSp = LookNames::BLOCK;
        // The two sprite fields of a trap get the same picture, here and in the next two lines.
        refs.trapBoltSp = refs.trapBoltMapChipSp = LookNames::BOLT;
        refs.trapSwitchSp = refs.trapSwitchMapChipSp = LookNames::SWITCH_OFF;
        refs.trapZeroSp = refs.trapZeroMapChipSp = LookNames::ZERO_TRAP;
        // Depth keeps the layers apart: face and number at -0.01, lock at -0.02, selection corners
        // at -0.03. The parts inside a group have z 0 and take the depth of their parent. A new
        // layer needs its own multiple of FRONT, or it shares a depth with an existing one.
        GameObject& face = chip->AddChild(scene.CreateDetached("Face"), {0.0f, 0.0f, FRONT});
        refs.face = &face;
        // Some parts go straight into fields of the view and others through refs, and both sets
        // are filled before Bind. The places match the canvas chip at 150 units a tile: 0.17 * 150
        // = 25.5 against 26 for the eye, and 0.3 * 150 = 45 for the sign.
        view._eye = &Sprite(face, "Eye", LookNames::FACES[0], {0.56f, 0.3f}, {0.0f, 0.17f, 0.0f});
        view._sign = &Sprite(face, "Sign", LookNames::PIECE_SIGN_PLUS, {0.24f, 0.24f}, {-0.3f, 0.3f, 0.0f});
        GameObject& number = chip->AddChild(scene.CreateDetached("Number"), {0.0f, 0.0f, FRONT});
        refs.number = &number;
        // Fig1 sits in the middle, with Fig2 and Fig3 0.13 to either side. At a width of 0.3 they
        // overlap, and the infinity picture covers the same spot. The template hides none of them.
        view._fig1 = &Sprite(number, "Fig1", LookNames::DIGITS[0], {0.3f, 0.42f}, {0.0f, -0.14f, 0.0f});
        view._fig2 = &Sprite(number, "Fig2", LookNames::DIGITS[0], {0.3f, 0.42f}, {-0.13f, -0.14f, 0.0f});
        view._fig3 = &Sprite(number, "Fig3", LookNames::DIGITS[0], {0.3f, 0.42f}, {0.13f, -0.14f, 0.0f});
        view._infinity = &Sprite(number, "Infinity", LookNames::PIECE_INFINITY, {0.5f, 0.3f}, {0.0f, -0.14f, 0.0f});
        view._lock = &Sprite(*chip, "Lock", LookNames::PIECE_LOCK, {1.0f, 1.0f}, {0.0f, 0.0f, 2 * FRONT});
        view._lock->SetActive(false);
        GameObject& corner = chip->AddChild(scene.CreateDetached("SelectedCorner"), {0.0f, 0.0f, 3 * FRONT});
        auto& corners = corner.AddComponent<SelectedCornerView>();
        // The corners sit 0.42 from the centre and are 0.3 wide, so they reach 0.42 + 0.15 = 0.57,
        // slightly past the tile's edge at 0.5.
        Corners(corners, 0.42f, [&corner](const char* name, float x, float y, float turn) -> GameObject& {
            GameObject& c = Sprite(corner, name, LookNames::SELECTED_CORNER, {0.3f, 0.3f}, {x, y, 0.0f});
            c.transform().localRotationZ = turn;
            return c;
        });
        // The marker starts hidden, so a new chip does not look selected.
        corner.SetActive(false);
        refs.selectedCorner = &corner;
        view.Bind(refs);
        return chip;
    };
}

// A chip picture that is also a button, for the trap kinds and the template grid; radio-style
// (not pressable while chosen) unless isSwitch.
std::unique_ptr<GameObject> ChipButtonObject(GameContext& ctx, engine::Scene& scene, const char* name,
                                             const StageDataModel::MapData& md, bool isSwitch) {
    // The chip stays detached and owned by this pointer until a caller adopts it, which lets the
    // function serve both direct placement and a template.
    std::unique_ptr<GameObject> chip = MapChipTemplate(ctx)(scene);
    chip->SetName(name);
    // The chip template turns touches off on the body picture. The button needs something to be
    // hit on, so the body takes them again, while the face, sign and other pictures on top still
    // let them through.
    chip->GetComponent<engine::Image>()->raycastTarget = true;
    chip->AddComponent<engine::Button>();
    chip->AddComponent<CommonButtonView>(ctx);
    AddTouchBlocker(*chip);
    chip->GetComponent<BaseMapChipUiView>()->Setup(md);
    GameObject& marker = Fill(*chip, "SelectedCorner");
    auto& corners = marker.AddComponent<SelectedCornerView>();
    // Same layout as on the board, in canvas units: 66 + 22.5 = 88.5 puts the brackets 13.5
    // outside the chip's edge at 75.
    Corners(corners, 66.0f, [&marker](const char* cornerName, float x, float y, float turn) -> GameObject& {
        GameObject& c = Node(marker, cornerName, CENTRE, {x, y}, {45, 45});
        AddImage(c, LookNames::UI_SELECTED_CORNER).raycastTarget = false;
        c.transform().localRotationZ = turn;
        return c;
    });
    marker.SetActive(false);
    chip->AddComponent<SelectedMapChipUiView>().Bind({&marker, isSwitch});
    return chip;
}

// Adopts the chip first and places it afterwards, which replaces the centred placement it got from
// the template. The size remains 150, as the parts inside have fixed offsets.
GameObject& ChipButton(GameContext& ctx, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                       const StageDataModel::MapData& md, bool isSwitch) {
    GameObject& chip = parent.AddChild(ChipButtonObject(ctx, parent.scene(), name, md, isSwitch));
    RectOf(chip).Place(anchor, position, {150, 150});
    return chip;
}

// The top value is negative for downwards, so -40 means 40 below the parent's top. Label and
// toggle take 240 + 160 of the row's 420 units, leaving 20 between them. The returned model
// belongs to the toggle node, so callers just keep its address.
ToggleButtonModel& LockToggle(GameContext& ctx, GameObject& parent, const char* name, float top) {
    GameObject& row = Node(parent, name, TOP, {120, top}, {420, 100});
    engine::Text& label = AddLocalizedText(ctx, Node(row, "Label", LEFT, {0, 0}, {240, 90}), "ui_piece_004", 44, INK);
    label.alignment = engine::Text::Alignment::MIDDLE_RIGHT;
    GameObject& toggle = AddButton(row, "Toggle", RIGHT, {0, 0}, {160, 80}, LookNames::UI_TOGGLE_OFF);
    toggle.AddComponent<CommonButtonView>(ctx);
    return toggle.AddComponent<ToggleButtonModel>(LookNames::UI_TOGGLE_ON, LookNames::UI_TOGGLE_OFF);
}

// The four arrow buttons and the signed number between them, on a row `top` below the panel's top.
void NumberControls(GameContext& ctx, GameObject& panel, float top, ChipControlRefs& controls) {
    struct Arrow {
        const char* name;
        const char* label;
        float x;
        engine::Button** field;
    };
    // A table row names the controls field that receives its button, so label, place and target
    // stay together. The amounts are only labels here: this function gives the buttons no action.
    const Arrow arrows[] = {{"ArrowL02", "-100", -400, &controls.arrowButtonL02},
                            {"ArrowL01", "-1", -250, &controls.arrowButtonL01},
                            {"ArrowR01", "+1", 250, &controls.arrowButtonR01},
                            {"ArrowR02", "+100", 400, &controls.arrowButtonR02}};
    for (const Arrow& a : arrows) {
        GameObject& button =
            AddCommonButton(ctx, panel, a.name, TOP, {a.x, top}, {140, 130}, LookNames::UI_BUTTON, nullptr, INK);
        button.GetComponent<CommonButtonView>()->SetText(a.label);
        *a.field = &ButtonOf(button);
    }
    // The different offsets line up the middles of parts with different heights. Measured down
    // from top, the buttons have theirs at 130 / 2 = 65, the sign at 30 + 35 = 65, the value at 5
    // + 60 = 65 and the infinity picture at 30 + 32 = 62. A changed height needs a changed offset.
    GameObject& sign = Node(panel, "Sign", TOP, {-75, top - 30}, {70, 70});
    engine::Image& signImage = AddImage(sign, LookNames::PIECE_SIGN_PLUS);
    signImage.raycastTarget = false;
    controls.signImage = &signImage;
    GameObject& value = Node(panel, "Value", TOP, {40, top - 5}, {200, 120});
    controls.numberText = &AddText(value, "0", 100, INK);
    // Takes the same place as the value and starts hidden, so the two do not cover each other.
    GameObject& infinity = Node(panel, "Infinity", TOP, {40, top - 30}, {120, 64});
    AddImage(infinity, LookNames::UI_INFINITY_DARK).raycastTarget = false;
    infinity.SetActive(false);
    controls.infinityImage = &infinity;
    controls.signMinusSp = LookNames::PIECE_SIGN_MINUS;
    controls.signPlusSp = LookNames::PIECE_SIGN_PLUS;
    controls.signZeroSp = LookNames::PIECE_SIGN_ZERO;
}

// The three trap kinds as radio chip buttons on a row `top` below the panel's top.
void TrapButtons(GameContext& ctx, GameObject& panel, float top, ChipControlRefs& controls) {
    // The kind alone decides how the chip looks. The lookup finds the selection view that
    // ChipButtonObject has just added, so the stored pointer is not null.
    const auto add = [&](const char* name, float x, MAP_TYPE type) {
        return ChipButton(ctx, panel, name, TOP, {x, top}, StageDataModel::MapData(type), false)
            .GetComponent<SelectedMapChipUiView>();
    };
    controls.boltMapChipButton = add("Bolt", -250, MAP_TYPE::BOLT);
    controls.switchMapChipButton = add("Switch", 0, MAP_TYPE::SWITCH);
    controls.zeroMapChipButton = add("Zero", 250, MAP_TYPE::ZERO);
}

// The three modes fill the same area, so no more than one should be active at a time. As built,
// the number mode shows while block and trap are off. A further mode has to start inactive as
// well.
DetailWindowModel& BuildDetailWindow(GameContext& ctx, GameObject& canvas) {
    GameObject& root = Fill(canvas, "DetailWindow");
    // The collider is given zero size here, so it covers nothing as built.
    root.AddComponent<engine::Collider2D>().size = {};
    auto& window = root.AddComponent<DetailWindowModel>(ctx);
    DetailWindowModel::Refs refs;
    GameObject& area = Node(root, "WindowArea", BOTTOM, {}, {1080, 400});
    AddImage(area, LookNames::UI_PANEL);
    AddTouchBlocker(area);
    window.SetWindowArea(RectOf(area));
    refs.deleteButton = &ButtonOf(AddCommonButton(ctx, area, "Delete", TOP, {-330, -35}, {260, 110},
                                                  LookNames::UI_BUTTON_PINK, "ui_common_006", WHITE));
    // This button shows a picture instead of a label, so its view is given the cross through
    // SetIcon. The cross lets touches through to the button behind it.
    GameObject& close = AddButton(area, "Close", TOP_RIGHT, {-30, -30}, {112, 112}, LookNames::UI_BUTTON_ROUND);
    GameObject& icon = Node(close, "Icon", CENTRE, {}, {72, 72});
    engine::Image& cross = AddImage(icon, LookNames::UI_CLOSE);
    cross.raycastTarget = false;
    close.AddComponent<CommonButtonView>(ctx).SetIcon(cross);
    window.SetCloseButton(*close.GetComponent<engine::Button>());

    GameObject& number = Fill(area, "NumberMode");
    refs.numberMode = &number;
    refs.controls.lockToggleButtonNumber = &LockToggle(ctx, number, "Lock", -40);
    NumberControls(ctx, number, -185, refs.controls);

    GameObject& block = Fill(area, "BlockMode");
    refs.blockMode = &block;
    // Number and block modes have a lock toggle each, because a toggle is hidden along with the
    // mode it sits in.
    refs.controls.lockToggleButtonBlock = &LockToggle(ctx, block, "Lock", -40);
    block.SetActive(false);

    GameObject& trap = Fill(area, "TrapMode");
    refs.trapMode = &trap;
    // The chips start at 170 and are 150 high, so they end at 320 within the 400-unit panel.
    TrapButtons(ctx, trap, -170, refs.controls);
    trap.SetActive(false);
    window.Bind(refs);
    return window;
}

// Writes its results into the caller's refs and binds nothing, so it has to run before the canvas
// model is bound.
void BuildBelt(GameContext& ctx, GameObject& canvas, EditCanvasModel::Refs& edit) {
    GameObject& area = Node(canvas, "BeltArea", BOTTOM, {0, 40}, {1080, 250});
    AddImage(area, LookNames::UI_BAR);
    AddTouchBlocker(area);
    GameObject& belt = Node(area, "Belt", CENTRE, {}, {900, 200});
    AddImage(belt, LookNames::UI_PANEL_INNER);
    auto& scroll = belt.AddComponent<BeltConveyorScrollView>();
    scroll.vertical = false;
    // Content starts as wide as the belt, so there is nothing to scroll until it is made wider for
    // the entries.
    GameObject& content = Node(belt, "Content", LEFT, {}, {900, 200});
    scroll.SetContent(&RectOf(content));
    edit.beltConveyorScrollView = &scroll;
    edit.beltEntryTemplate = MapChipTemplate(ctx);
    // An arrow is two pictures in one place: a faint one that stays on, and a bright child that
    // starts hidden. Showing the bright one is enough to light the arrow.
    for (bool left : {true, false}) {
        GameObject& off =
            Node(area, left ? "ArrowL" : "ArrowR", left ? LEFT : RIGHT, {left ? 10.0f : -10.0f, 0}, {60, 60});
        AddImage(off, left ? LookNames::UI_ARROW_LEFT : LookNames::UI_ARROW_RIGHT, {1, 1, 1, 0.25f}).raycastTarget =
            false;
        GameObject& on = Fill(off, "On");
        AddImage(on, left ? LookNames::UI_ARROW_LEFT : LookNames::UI_ARROW_RIGHT, CREAM).raycastTarget = false;
        on.SetActive(false);
        (left ? edit.arrowLImageOn : edit.arrowRImageOn) = &on;
    }
    // Rollers under the belt.
    engine::RectTransform** pipes[] = {&edit.pipeImage01, &edit.pipeImage02, &edit.pipeImage03};
    // The factor i - 1 spreads the rollers around the centre: 0, 1 and 2 give x = -300, 0 and 300.
    for (int i = 0; i < 3; ++i) {
        GameObject& pipe =
            Node(area, "Pipe" + std::to_string(i + 1), BOTTOM, {300.0f * static_cast<float>(i - 1), 8}, {160, 14});
        AddImage(pipe, LookNames::UI_WHITE, {CREAM.r, CREAM.g, CREAM.b, 0.6f}).raycastTarget = false;
        *pipes[i] = &RectOf(pipe);
    }
}

}  // namespace

// From top to bottom the panel holds the header, the template grid, the tabs, the controls of the
// current mode, and two buttons at the foot. It is built in the state with nothing selected: the
// hint is active, while the common area and the three modes are off. A new mode must start
// inactive too, since the modes overlap.
void BuildTemplateWindow(GameContext& ctx, engine::GameObject& canvas, engine::GameObject*& field) {
    using namespace window_build;
    auto& window = WindowRoot<TemplateWindowModel>(ctx, canvas, "TemplateWindow", field);
    TemplateWindowModel::Refs refs;
    GameObject& area = Panel(window, 1480);
    RectOf(area).SetWidth(1050);
    GameObject& header = Node(area, "Header", TOP, {}, {1050, 130});
    refs.headerArea = &RectOf(header);
    Title(ctx, header, "ui_template_001");
    for (bool left : {true, false}) {
        GameObject& pipe =
            Node(header, left ? "PipeL" : "PipeR", left ? LEFT : RIGHT, {left ? 40.0f : -40.0f, -10}, {180, 12});
        AddImage(pipe, LookNames::UI_WHITE, DIVIDER).raycastTarget = false;
        (left ? refs.pipeImage01 : refs.pipeImage02) = &RectOf(pipe);
    }
    CloseButton(ctx, window, area);

    GameObject& grid = Node(area, "Templates", TOP, {0, -140}, {990, 570});
    AddImage(grid, LookNames::UI_PANEL_INNER);
    auto& scroll = grid.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = Node(grid, "Content", TOP, {}, {990, 230});
    scroll.SetContent(&RectOf(content));
    refs.templateScrollView = &scroll;
    // The add button lives in the scrolling content, so it moves with the cells, and it has the
    // 150-unit size of a chip.
    GameObject& add =
        AddCommonButton(ctx, content, "AddButton", CENTRE, {}, {150, 150}, LookNames::UI_BUTTON, nullptr, INK);
    add.GetComponent<CommonButtonView>()->SetText("+");
    add.GetComponent<CommonButtonView>()->Label()->maxSize = 110;
    refs.addButton = &ButtonOf(add);
    // The number data only gives a cell its first look. Passing true makes cells switches, so a
    // chosen one can be pressed again. ctx is captured by reference and must outlive the template.
    refs.templateCellButtonTemplate = [&ctx](engine::Scene& s) {
        return ChipButtonObject(ctx, s, "Template", StageDataModel::MapData(MAP_TYPE::NUMBER), true);
    };

    // The controls start at 850: the grid ends at 140 + 570 = 710, and the tabs run from 725 to
    // 825, which leaves 25 units free. Moving the grid or the tabs means moving this too.
    constexpr float panelTop = -850.0f;
    GameObject& common = Fill(area, "CommonArea");
    refs.commonArea = &common;
    struct Tab {
        const char* name;
        const char* key;
        float x;
        ToggleButtonModel** field;
    };
    // Tabs are 220 apart and 210 wide, leaving 10 between them. The last column is the address of
    // the field that receives the toggle.
    const Tab tabs[] = {{"NumberTab", "ui_piece_001", -380, &refs.numberTabButton},
                        {"BlockTab", "ui_piece_002", -160, &refs.blockTabButton},
                        {"TrapTab", "ui_piece_003", 60, &refs.trapTabButton}};
    for (const Tab& t : tabs) {
        // The menu's tab looks: yellow when on, cream when off, brown ink on both.
        GameObject& tab =
            AddCommonButton(ctx, common, t.name, TOP, {t.x, -725}, {210, 100}, TitleLooks::MENU_TAB_OFF, t.key, INK);
        auto& toggle = tab.AddComponent<ToggleButtonModel>(TitleLooks::MENU_TAB_ON, TitleLooks::MENU_TAB_OFF, false);
        *t.field = &toggle;
    }
    // Delete shares the common area with the tabs, so it is hidden along with them at the start.
    refs.deleteButton = &ButtonOf(AddCommonButton(ctx, common, "Delete", TOP, {360, -725}, {240, 100},
                                                  LookNames::UI_BUTTON_PINK, "ui_common_006", WHITE));
    common.SetActive(false);

    GameObject& none = Fill(area, "NoSelectMode");
    refs.noSelectMode = &none;
    engine::Text& hint = AddLocalizedText(ctx, Node(none, "Text", TOP, {0, panelTop + 40}, {800, 200}),
                                          "ui_template_002", BODY_SIZE, INK);
    hint.alignment = engine::Text::Alignment::MIDDLE_CENTER;
    GameObject& number = Fill(area, "NumberMode");
    refs.numberMode = &number;
    // The helpers are the ones the detail window uses, with offsets counted from panelTop: the
    // number row lands at -850 - 150 = -1000.
    refs.controls.lockToggleButtonNumber = &LockToggle(ctx, number, "Lock", panelTop);
    NumberControls(ctx, number, panelTop - 150, refs.controls);
    number.SetActive(false);
    GameObject& block = Fill(area, "BlockMode");
    refs.blockMode = &block;
    refs.controls.lockToggleButtonBlock = &LockToggle(ctx, block, "Lock", panelTop);
    block.SetActive(false);
    GameObject& trap = Fill(area, "TrapMode");
    refs.trapMode = &trap;
    TrapButtons(ctx, trap, panelTop - 40, refs.controls);
    trap.SetActive(false);

    // Init and Save hang on the panel itself, not on a mode, so switching modes leaves them in
    // place. At 230 either side and 400 wide, they have 60 units between them.
    refs.initButton = &ButtonOf(AddCommonButton(ctx, area, "Init", BOTTOM, {-230, BOTTOM_MARGIN}, {400, BUTTON_HEIGHT},
                                                LookNames::UI_BUTTON_PINK, "ui_common_013", WHITE));
    refs.saveButton = &ButtonOf(AddCommonButton(ctx, area, "Save", BOTTOM, {230, BOTTOM_MARGIN}, {400, BUTTON_HEIGHT},
                                                LookNames::UI_BUTTON, "ui_common_012", INK));
    window.Bind(refs);
}

// The controller is added first but bound last, once the container for the chips exists. The stage
// belongs to editArea, and the returned reference owns nothing.
engine::GameObject& BuildEditStage(GameContext& ctx, engine::GameObject& editArea) {
    engine::Scene& scene = editArea.scene();
    GameObject& stage = editArea.AddChild(scene.CreateDetached("EditStage"));
    auto& controller = stage.AddComponent<EditStageController>();
    // Faint squares under the chips show the 40 tiles a chip can be dropped on.
    GameObject& grid = stage.AddChild(scene.CreateDetached("Grid"), {0.0f, 0.0f, 0.5f});
    // Tiles are numbered along a row first. With five columns, i = 7 gives x = 2 and y = 1, placed
    // at (0, -2.5). The offsets -2 and -3.5 centre a board of 5 by 8 and are written out here, so
    // they must follow any change to the stage size.
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const int x = i % Define::STAGE_TILE_NUM_X;
        const int y = i / Define::STAGE_TILE_NUM_X;
        GameObject& tile = Sprite(grid, "Tile", LookNames::UI_WHITE, {0.9f, 0.9f},
                                  {static_cast<float>(x) - 2.0f, static_cast<float>(y) - 3.5f, 0.0f});
        // Odd and even sums of column and row alternate the opacity, giving a faint chequered
        // board: tile 0 gets 0.16 and its neighbour, tile 1, gets 0.1.
        tile.GetComponent<engine::SpriteRenderer>()->color = {1.0f, 1.0f, 1.0f, (x + y) % 2 == 0 ? 0.16f : 0.1f};
    }
    // Chips get a container of their own, apart from the grid, which sits at depth 0.5 behind
    // them.
    controller.Bind({&stage.AddChild(scene.CreateDetached("MapChips")), EditChipTemplate(ctx)});
    return stage;
}

// The canvas is put together while detached, and the model is bound once the buttons, belt and
// detail window have filled refs. Adopt then moves the finished tree under the scene root and
// returns the reference that callers use.
engine::GameObject& BuildEditCanvas(GameContext& ctx, engine::Scene& scene) {
    auto root = CanvasRoot(scene, "EditCanvas", SORT_MENUS);
    auto& edit = root->AddComponent<EditCanvasModel>(ctx);
    EditCanvasModel::Refs refs;
    GameObject& buttons = Fill(*root, "Buttons");
    // The group has no picture: only the buttons and the belt take touches, so the board between
    // them stays free for the chips.
    refs.exitButton = &ButtonOf(AddCommonButton(ctx, buttons, "ExitButton", TOP, {-390, -40}, {260, 110},
                                                LookNames::UI_BUTTON_PINK, "ui_editor_005", WHITE));
    refs.menuButton = &ButtonOf(AddCommonButton(ctx, buttons, "MenuButton", TOP, {390, -40}, {260, 110},
                                                LookNames::UI_BUTTON_BROWN, "ui_editor_003", CREAM));
    refs.retryButton = &ButtonOf(AddCommonButton(ctx, buttons, "RetryButton", TOP, {-360, -185}, {300, 120},
                                                 LookNames::UI_BUTTON_PINK, "ui_editor_004", WHITE));
    refs.playButton = &ButtonOf(AddCommonButton(ctx, buttons, "PlayButton", TOP, {0, -185}, {300, 120},
                                                LookNames::UI_BUTTON, "ui_editor_001", INK));
    refs.uploadButton = &ButtonOf(AddCommonButton(ctx, buttons, "UploadButton", TOP, {360, -185}, {300, 120},
                                                  LookNames::UI_BUTTON_BROWN, "ui_editor_002", CREAM));
    BuildBelt(ctx, *root, refs);
    // The window and the belt share the bottom of the screen: the window covers 0 to 400 and the
    // belt 40 to 290, so an open window overlaps the belt.
    refs.detailWindow = &BuildDetailWindow(ctx, *root);
    edit.Bind(refs);
    return scene.Adopt(std::move(root), &scene.Root());
}

}  // namespace scene_parts
