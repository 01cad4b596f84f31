// Piece looks, camera fit and backdrop, on real scene objects.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/NumberCharacterView.h"
#include "core/SpriteEffectModel.h"
#include "core/rules/Define.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "flow/BackgroundController.h"
#include "flow/CameraController.h"
#include "flow/GameServices.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"

namespace {

// The parent takes ownership of the child. The returned pointer is a plain view of it, good for as
// long as the parent keeps the child.
engine::GameObject* SpriteChild(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = parent.AddChild(parent.scene().CreateDetached(name));
    child.AddComponent<engine::SpriteRenderer>();
    return &child;
}

// A piece built as the board's builder builds one: parts bound before it enters the scene.
struct PieceFixture {
    GameServices game{"", 1};
    engine::Scene scene;
    engine::GameObject* piece = nullptr;
    NumberCharacterView* view = nullptr;
    NumberCharacterView::Refs refs;
    engine::GameObject* effects = nullptr;

    // View is either the number view or the block view, and both are kept through the same base
    // pointer. Call it once before using piece, view or effects, which are null until then.
    template <class View>
    void Build() {
        auto detached = scene.CreateDetached("Piece");
        detached->AddComponent<engine::SpriteRenderer>();
        auto& built = detached->AddComponent<View>(game.Context());
        refs.piece.lock = SpriteChild(*detached, "Lock");
        // The view receives a function, not an object, and calls it whenever it needs a trail. The
        // function captures this fixture, so the fixture has to outlive the scene's use of it.
        refs.piece.trailTemplate = [this](engine::Scene& s) {
            auto trail = s.CreateDetached("Trail");
            trail->AddComponent<SpriteEffectModel>(game.Context()).Bind({.streakTemplate = [](engine::Scene& s2) {
                auto streak = s2.CreateDetached("Streak");
                streak->AddComponent<engine::SpriteRenderer>();
                streak->AddComponent<SpriteEffectLinearView>();
                return streak;
            }});
            return trail;
        };
        refs.eye = SpriteChild(*detached, "Eye");
        refs.sign = SpriteChild(*detached, "Sign");
        refs.fig1 = SpriteChild(*detached, "Fig1");
        refs.fig2 = SpriteChild(*detached, "Fig2");
        refs.fig3 = SpriteChild(*detached, "Fig3");
        refs.infinity = SpriteChild(*detached, "Infinity");
        // The sprite names are made up to be readable, because Shown prints them and the tests
        // compare that text.
        refs.bodyPlusSp = "body+";
        refs.bodyZeroSp = "body0";
        refs.bodyMinusSp = "body-";
        refs.signPlusSp = "sign+";
        refs.signZeroSp = "sign0";
        refs.signMinusSp = "sign-";
        refs.eyeSpAry = {"eye"};
        // The index is the digit itself, so "digit7" in the output means that entry 7 was picked.
        for (int d = 0; d < 10; ++d) refs.numberSpAry[static_cast<size_t>(d)] = "digit" + std::to_string(d);
        // The block view is bound with the common piece parts alone. The choice is made at compile
        // time, so the branch not taken need not compile for that view.
        if constexpr (std::is_same_v<View, BlockCharacterView>) {
            built.Bind(refs.piece);
        } else {
            built.Bind(refs);
        }
        view = &built;
        // Ownership moves to the scene, but the object stays where it is, so the pointers taken
        // above remain good.
        piece = &scene.Adopt(std::move(detached), nullptr, {});
        // Streaks are put under an object apart from the piece, which lets a test count them
        // through its children.
        effects = &scene.CreateObject("Effects");
        view->EffectParent(effects);
    }
    // Describes the look as one string: the body sprite, then each active part in a fixed order.
    // The number 42 gives "body+ Sign:sign+ Fig2:digit4 Fig3:digit2". Lock and eye are left out.
    std::string Shown() const {
        std::string out = piece->GetComponent<engine::SpriteRenderer>()->sprite;
        for (engine::GameObject* child : {refs.sign, refs.fig1, refs.fig2, refs.fig3, refs.infinity}) {
            if (child->activeSelf())
                out += " " + child->name() + ":" + child->GetComponent<engine::SpriteRenderer>()->sprite;
        }
        return out;
    }
};

// One digit uses Fig1, two use Fig2 and Fig3, and from 100 up or -100 down the infinity part
// replaces them. That part has no sprite name here, so its entry ends at the colon.
TEST(PieceViewTest, DigitsSignsAndBodiesFollowTheNumber) {
    PieceFixture f;
    f.Build<NumberCharacterView>();
    const struct {
        int number;
        const char* shown;
    } cases[] = {
        {7, "body+ Sign:sign+ Fig1:digit7"},
        {42, "body+ Sign:sign+ Fig2:digit4 Fig3:digit2"},
        {99, "body+ Sign:sign+ Fig2:digit9 Fig3:digit9"},
        {100, "body+ Sign:sign+ Infinity:"},
        {-100, "body- Sign:sign- Infinity:"},
        {0, "body0 Sign:sign0 Fig1:digit0"},
        {-9801, "body- Sign:sign- Infinity:"},
    };
    // The same view takes all the numbers in turn, so each row also proves that the parts of the
    // row before were hidden again.
    for (const auto& c : cases) {
        f.view->SetupNumber(c.number);
        EXPECT_EQ(f.Shown(), c.shown) << c.number;
    }
    f.view->SetupLock(true);
    EXPECT_TRUE(f.refs.piece.lock->activeSelf());
    f.view->SetupLock(false);
    EXPECT_FALSE(f.refs.piece.lock->activeSelf());
}

// A block goes through the same SetupNumber call as a number piece but must ignore it, body sprite
// included.
TEST(PieceViewTest, BlocksKeepTheirLook) {
    PieceFixture f;
    f.Build<BlockCharacterView>();
    const std::string before = f.Shown();
    f.view->SetupNumber(-5);
    EXPECT_EQ(f.Shown(), before);
}

TEST(PieceViewTest, SlidesLeaveStreaksOnlyWhenThePieceMoves) {
    PieceFixture f;
    f.Build<NumberCharacterView>();
    // The last argument asks for a slide. Without it the piece is at its place at once, with no
    // tick needed.
    f.view->SetPos({2, 3}, 1, false);
    EXPECT_EQ(f.piece->transform().localPosition, (engine::Vec3{0.0f, -0.5f, 0.1f}));
    f.view->SetPos({2, 3}, 1, true);
    f.scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(f.effects->children().empty()) << "no streak for a piece that stays";
    // One column to the left is one unit in x, from 0 to -1.
    f.view->SetPos({1, 3}, 1, true);
    f.scene.Tick(1.0f / 60.0f);
    ASSERT_FALSE(f.effects->children().empty());
    EXPECT_EQ(f.effects->children().front()->name(), "Streak");
    // With the tick above, this makes 11 frames of 1/60 s, about 0.18 s, by which time the slide
    // must have ended exactly on its target.
    for (int i = 0; i < 10; ++i) f.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(f.piece->transform().localPosition, (engine::Vec3{-1.0f, -0.5f, 0.1f}));
    // 300 frames are 5 seconds, enough for the last streak to be gone.
    for (int i = 0; i < 300; ++i) f.scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(f.effects->children().empty()) << "streaks fade out and go";
}

// Samples the scale on each of 30 short ticks, 0.25 s in all. The lowest point may fall between
// two ticks, hence the wide tolerance on 0.6, while the end must be back at full size.
TEST(PieceViewTest, MergePulseShrinksAndComesBack) {
    PieceFixture f;
    f.Build<NumberCharacterView>();
    f.view->MergeAction();
    float smallest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        f.scene.Tick(1.0f / 120.0f);
        smallest = std::min(smallest, f.piece->transform().localScale.x);
    }
    EXPECT_NEAR(smallest, 0.6f, 0.05f);
    EXPECT_FLOAT_EQ(f.piece->transform().localScale.x, 1.0f);
}

// Sets up the main controller and a camera in one scene. The first tick runs here, so each test
// starts with both already in the scene.
class BackdropTest : public testing::Test {
protected:
    GameServices game{"", 1};
    engine::Scene scene;
    MainController* main = nullptr;
    engine::Camera* camera = nullptr;
    void SetUp() override {
        main = &scene.CreateObject("Main").AddComponent<MainController>(game.Context(), false);
        // Scene references are filled before the object enters the scene, as templates do.
        auto cam = scene.CreateDetached("Camera");
        camera = &cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraController>(game.Context()).Bind({.mainCamera = camera});
        scene.Adopt(std::move(cam), nullptr);
        scene.Tick(1.0f / 60.0f);
    }
};

// The expected half heights match the larger of 6.4 and 3.6 * h / w. At 900x1950 the width
// decides, 3.6 * 1950 / 900 = 7.8. At 1200x1600 that gives 4.8, so the height of 6.4 holds.
TEST_F(BackdropTest, CameraFitsEveryAspectAndFollowsTheMode) {
    const struct {
        int w, h;
        float halfHeight;
    } cases[] = {{1080, 1920, 6.4f}, {900, 1950, 7.8f}, {1200, 1600, 6.4f}};
    for (const auto& c : cases) {
        scene.screen() = {c.w, c.h};
        scene.Tick(1.0f / 60.0f);
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-3f) << c.w << "x" << c.h;
    }
    // The last row's screen is still set: 6.4 * 1200 / 1600 = 4.8.
    EXPECT_NEAR(camera->HalfWidth(), 4.8f, 1e-3f);
    EXPECT_EQ(camera->backgroundColor, CameraController::GREEN);
    // The mode is changed in the play state, and the camera picks the colour up on the next tick.
    game.play.SetPlus(false);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(camera->backgroundColor, CameraController::ORANGE);
}

TEST_F(BackdropTest, SquaresDriftWithTheModeAndSignsTurn) {
    // Built detached and handed their references before they enter the scene, as the builder does.
    auto bg = scene.CreateDetached("Background");
    auto& controller = bg->AddComponent<BackgroundController>(game.Context());
    engine::GameObject& squares = bg->AddChild(scene.CreateDetached("Squares"));
    // The controller makes its squares through this function, so each one gets its own renderer
    // and drift component.
    controller.Bind({.effect = &squares, .squareTemplate = [this](engine::Scene& s) {
                         auto square = s.CreateDetached("Square");
                         square->AddComponent<engine::SpriteRenderer>();
                         square->AddComponent<SquareEffectView>(game.Context());
                         return square;
                     }});
    scene.Adopt(std::move(bg), nullptr);
    auto column = scene.CreateDetached("Signs");
    engine::GameObject& sign = column->AddChild(scene.CreateDetached("Sign"));
    column->AddComponent<SignsView>(game.Context()).Bind({.signAry = {&sign}});
    scene.Adopt(std::move(column), nullptr);
    scene.Tick(1.0f / 60.0f);
    ASSERT_GE(squares.children().size(), 20u);
    // A plain pointer held over all the ticks below, so this square has to stay alive for the
    // whole test.
    engine::GameObject* square = squares.children().front().get();
    const float y0 = square->WorldPosition().y;
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_GT(square->WorldPosition().y, y0);
    game.play.SetPlus(false);
    // Read after the mode changes but before a tick, so the comparison covers just the movement in
    // the new mode.
    const float y1 = square->WorldPosition().y;
    for (int i = 0; i < 40; ++i) scene.Tick(0.02f);
    // After 40 ticks of 0.02 s, 0.8 s in all, the square must be below where it was at the change.
    EXPECT_LT(square->WorldPosition().y, y1);
    EXPECT_FLOAT_EQ(sign.transform().localRotationZ, SignsView::NOT_PLUS_ANGLE);
}

}  // namespace
