// The play screen and the common controls in the real game scene (no window: logic only).
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "app/scene/SceneParts.h"
#include "core/rules/Define.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "looks/LookNames.h"
#include "session/ControllerManager.h"
#include "support/GameTest.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"
#include "ui/StageAreaView.h"

namespace {

// Plays stage 3 in the real scene and checks what the play screen shows: step counts, the board
// floor, buttons, toggles, stage miniatures and the result. Setup steps frames until the play
// phase is reached, and each test then sets a state through the controller or a component and
// reads it back from scene objects. Some components answer at once, others after a frame, so the
// frames run between a change and its check are part of the test.
class GameScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameOptions options = Options();
        options.startLevel = 3;
        game = std::make_unique<GameSession>(options);
        for (int i = 0; i < 200 && Main().Phase() != MainController::PHASE::PLAY; ++i) Frames(1);
        ASSERT_EQ(Main().Phase(), MainController::PHASE::PLAY);
    }
    MainController& Main() { return *Ctx().controllers.Main(); }
    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = game->scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    std::string TextOf(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text; }
};

TEST_F(GameScreenTest, StepDisplaysSwitchToInfinityAtOneHundred) {
    EXPECT_EQ(TextOf("PlayCanvas/StageName"), "STAGE 3");
    // This stage has no stored clear yet, so a dash stands in for the best count.
    EXPECT_EQ(TextOf("PlayCanvas/NormalMode/Best/Value"), "-");
    Main().SetStepScore(99);
    Frames(1);
    EXPECT_EQ(TextOf("PlayCanvas/NormalMode/Steps/Value"), "99");
    // Digits and infinity sign replace each other: 99 is the last count shown in digits, and 100
    // switches to the sign. Both objects are checked each time, so that neither stays on beside
    // the other.
    EXPECT_TRUE(Find("PlayCanvas/NormalMode/Steps/Value").activeSelf());
    EXPECT_FALSE(Find("PlayCanvas/NormalMode/Steps/Infinity").activeSelf());
    Main().SetStepScore(100);
    Frames(1);
    EXPECT_FALSE(Find("PlayCanvas/NormalMode/Steps/Value").activeSelf());
    EXPECT_TRUE(Find("PlayCanvas/NormalMode/Steps/Infinity").activeSelf());
}

TEST_F(GameScreenTest, EveryBoardLiesOnItsFloorBehindTrapsAndPieces) {
    engine::GameObject& floor = Find("Stage/PlayArea/MainStage/Floor");
    const auto* sprite = floor.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, LookNames::BOARD_FLOOR);
    EXPECT_EQ(sprite->size, (engine::Vec2{LookNames::BOARD_FLOOR_W, LookNames::BOARD_FLOOR_H}));
    EXPECT_EQ(floor.WorldPosition().x, 0.0f) << "centred on the 5 x 8 tiles";
    EXPECT_EQ(floor.WorldPosition().y, 0.0f);
    // Larger z is farther: the floor lies behind the traps and in front of the backdrop.
    EXPECT_GT(floor.WorldPosition().z, Define::Z_ORDER_GROUND - 0.1f);
    EXPECT_LT(floor.WorldPosition().z, Define::Z_ORDER_BACKGROUND);
    // Boards built from a layout (world stages, test plays) start from the empty board.
    const engine::Template* empty = game->scene().resources().FindTemplate(Proc::MainStageResourceName(0));
    ASSERT_NE(empty, nullptr);
    // A template is called like a function with the scene and builds a new board, so this looks at
    // a fresh copy and not at the stage being played.
    const auto board = (*empty)(game->scene());
    bool hasFloor = false;
    for (const auto& child : board->children()) hasFloor = hasFloor || child->name() == "Floor";
    EXPECT_TRUE(hasFloor);
}

TEST_F(GameScreenTest, CommonButtonsShrinkWhilePressedButNotWhenDisabled) {
    engine::GameObject& retry = Find("PlayCanvas/Buttons/Retry");
    auto* button = retry.GetComponent<engine::Button>();
    auto* view = retry.GetComponent<CommonButtonView>();
    // The events go straight to the button and no frame runs in between, so the scale has to
    // change within the call itself.
    engine::PointerEvent event;
    button->OnPointerDown(event);
    EXPECT_FLOAT_EQ(retry.transform().localScale.x, CommonButtonView::PRESSED_SCALE);
    button->OnPointerUp(event);
    EXPECT_FLOAT_EQ(retry.transform().localScale.x, 1.0f);
    // Disabled before the second press, which must leave the scale at 1.
    button->interactable = false;
    button->OnPointerDown(event);
    EXPECT_FLOAT_EQ(retry.transform().localScale.x, 1.0f);
    button->OnPointerUp(event);

    // The gray look is given before it is switched on, and the normal sprite is noted while it is
    // still showing, to compare after switching back.
    view->SetGrayoutLook("ui_button_gray", {0.8f, 0.8f, 0.8f, 1.0f});
    const std::string normal = retry.GetComponent<engine::Image>()->sprite;
    view->SetGrayout(true);
    EXPECT_TRUE(view->IsGrayout());
    EXPECT_EQ(retry.GetComponent<engine::Image>()->sprite, "ui_button_gray");
    view->SetGrayout(false);
    EXPECT_EQ(retry.GetComponent<engine::Image>()->sprite, normal);
}

TEST_F(GameScreenTest, TogglesAndSlidersKeepTheirState) {
    engine::GameObject& holder = Find("PlayCanvas/Buttons/Undo");
    // The toggle is added to an object that already has a Button, since its state is expected to
    // show in that button's interactable flag.
    auto& toggle = holder.AddComponent<ToggleButtonModel>("on", "off", false);
    toggle.SetState(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FALSE(holder.GetComponent<engine::Button>()->interactable) << "a tab that is on cannot be pressed again";
    toggle.SetState(false);
    EXPECT_TRUE(holder.GetComponent<engine::Button>()->interactable);

    engine::GameObject& sliderObject = game->scene().CreateObject("Slider");
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    auto& model = sliderObject.AddComponent<BaseSliderModel>();
    EXPECT_FALSE(model.IsDrag());
    // The drag state follows the slider's begin and end events, which are raised here by hand
    // without moving the slider.
    slider.onBeginDrag.Invoke();
    EXPECT_TRUE(model.IsDrag());
    slider.onEndDrag.Invoke();
    EXPECT_FALSE(model.IsDrag());
}

}  // namespace

namespace {

TEST_F(GameScreenTest, StageMiniaturesPlaceChipsByTheBoardGeometry) {
    engine::GameObject& area = scene_parts::StagePicture(Ctx(), Find("PlayCanvas"), {0.5f, 0.5f}, {}, {250, 400});
    auto& view = *area.GetComponent<StageAreaView>();
    engine::GameObject& chips = *area.Find("Chips");
    StageDataModel stage;
    view.Setup(stage);
    EXPECT_TRUE(chips.children().empty()) << "the empty stage has no chips";
    // The floor with its rim fits inside the frame's border: here the width, less the border, is 5.5 tiles.
    const float g = 250.0f * (1.0f - 2.0f * StageAreaView::FRAME_BORDER) / StageAreaView::FLOOR_TILES_X;
    EXPECT_FLOAT_EQ(view.TileSize(), g);
    EXPECT_EQ(area.Find("Floor")->GetComponent<engine::RectTransform>()->Size(),
              (engine::Vec2{g * StageAreaView::FLOOR_TILES_X, g * StageAreaView::FLOOR_TILES_Y}));
    // Cell 39 is filled before cell 0, yet the bolt is expected as the first child: chips are made
    // in cell order, not in the order the cells were set.
    stage.MapDataAry()[39] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, true, -7);
    stage.MapDataAry()[0] = StageDataModel::MapData(StageDataModel::MAP_TYPE::BOLT);
    view.Setup(stage);
    ASSERT_EQ(chips.children().size(), 2u);
    engine::GameObject& bolt = *chips.children()[0];
    engine::GameObject& piece = *chips.children()[1];
    // Offsets are counted in tiles from the centre. Cell 39 is column 4, row 7, so 4 - 2 = 2 and 7
    // - 3.5 = 3.5; cell 0 gives -2 and -3.5.
    EXPECT_EQ(piece.GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{2 * g, 3.5f * g}));
    EXPECT_EQ(bolt.GetComponent<engine::RectTransform>()->anchoredPosition(), (engine::Vec2{-2 * g, -3.5f * g}));
    // Chips are built 150 wide and scaled down to the size of a tile.
    EXPECT_FLOAT_EQ(piece.transform().localScale.x, g / 150.0f);
    auto* chip = piece.GetComponent<BaseMapChipUiView>();
    EXPECT_EQ(chip->GetMapData().number, -7);
    EXPECT_TRUE(piece.Find("Lock")->activeSelf());
    // The text leaves out the minus sign, although the chip's data still holds -7.
    EXPECT_EQ(piece.Find("Number")->GetComponent<engine::Text>()->text, "7");
    EXPECT_FALSE(bolt.Find("Eye")->activeSelf()) << "traps show no face";
    view.Setup(StageDataModel());
    // This setup has old chips to remove, unlike the ones before it, so a frame runs before the
    // children are counted.
    Frames(1);
    EXPECT_TRUE(chips.children().empty()) << "a new layout replaces the old chips";
    EXPECT_NE(area.Find("Floor"), nullptr) << "the floor stays";
}

}  // namespace

namespace {

// The result's count slides in from above and the best label from below: at no frame of the
// result does the count lie under the label (a best of 30 steps, counted down from 99).
TEST_F(GameScreenTest, ResultCountNeverSlidesUnderTheBestLabel) {
    const auto overlap = [](const engine::RectF& a, const engine::RectF& b) {
        // The comparisons are strict, so rectangles that just touch do not overlap: one from 0 to
        // 10 and one starting at 10 pass.
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    engine::GameObject& count = Find("ScreenCanvas/ResultArea/StepScore/Value");
    engine::GameObject& best = Find("ScreenCanvas/ResultArea/Best");
    // The count is set before the board is reported as cleared, so that the result opens with 30
    // steps.
    Main().SetStepScore(30);
    Main().BoardCleared();
    for (int i = 0; i < 60 && Main().Phase() != MainController::PHASE::RESULT; ++i) Frames(1);
    ASSERT_EQ(Main().Phase(), MainController::PHASE::RESULT);
    EXPECT_EQ(count.GetComponent<engine::Text>()->text, "30<size=45%> steps</size>");
    EXPECT_EQ(count.GetComponent<engine::Text>()->color.a, 0.0f) << "unseen over the board until it slides in";
    int bothShown = 0;
    for (int i = 0; i < 300 && Main().Phase() != MainController::PHASE::PLAY; ++i) {
        Frames(1);
        // Frames with either object inactive are passed over. An active count that is still
        // transparent is compared all the same, as its colour is not looked at.
        if (!count.activeInHierarchy() || !best.activeInHierarchy()) continue;
        ++bothShown;
        // Stops at the first overlapping frame, so the message names the moment at which the two
        // met.
        ASSERT_FALSE(overlap(count.GetComponent<engine::RectTransform>()->ScreenRect(),
                             best.GetComponent<engine::RectTransform>()->ScreenRect()))
            << "frame " << i << ", count " << count.GetComponent<engine::Text>()->text;
    }
    // Without this the test would also pass if the two were never on screen together and nothing
    // had been compared.
    EXPECT_GT(bothShown, 0) << "the best label showed";
}

}  // namespace
