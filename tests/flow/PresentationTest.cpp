// Piece looks, camera fit and backdrop, on real scene objects.
#include <gtest/gtest.h>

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

engine::GameObject* SpriteChild(engine::Scene& scene, engine::GameObject& parent, const char* name) {
    engine::GameObject& child = scene.CreateObject(name, &parent);
    child.AddComponent<engine::SpriteRenderer>();
    return &child;
}

struct PieceFixture {
    GameServices game{"", 1};
    engine::Scene scene;
    engine::GameObject* piece = nullptr;
    NumberCharacterView* view = nullptr;
    engine::GameObject* effects = nullptr;

    template <class View>
    void Build() {
        piece = &scene.CreateObject("Piece");
        piece->AddComponent<engine::SpriteRenderer>();
        view = &piece->AddComponent<View>(game.Context());
        view->_eye = SpriteChild(scene, *piece, "Eye");
        view->_sign = SpriteChild(scene, *piece, "Sign");
        view->_fig1 = SpriteChild(scene, *piece, "Fig1");
        view->_fig2 = SpriteChild(scene, *piece, "Fig2");
        view->_fig3 = SpriteChild(scene, *piece, "Fig3");
        view->_infinity = SpriteChild(scene, *piece, "Infinity");
        view->_lock = SpriteChild(scene, *piece, "Lock");
        view->_bodyPlusSp = "body+";
        view->_bodyZeroSp = "body0";
        view->_bodyMinusSp = "body-";
        view->_signPlusSp = "sign+";
        view->_signZeroSp = "sign0";
        view->_signMinusSp = "sign-";
        for (int d = 0; d < 10; ++d) view->_numberSpAry[static_cast<size_t>(d)] = "digit" + std::to_string(d);
        effects = &scene.CreateObject("Effects");
        view->EffectParent(effects);
        view->_trailTemplate = [this](engine::Scene& s) {
            auto trail = s.CreateDetached("Trail");
            trail->AddComponent<SpriteEffectModel>(game.Context()).Bind({.streakTemplate = [](engine::Scene& s2) {
                auto streak = s2.CreateDetached("Streak");
                streak->AddComponent<engine::SpriteRenderer>();
                streak->AddComponent<SpriteEffectLinearView>();
                return streak;
            }});
            return trail;
        };
    }
    std::string Shown() const {
        std::string out = piece->GetComponent<engine::SpriteRenderer>()->sprite;
        for (engine::GameObject* child : {view->_sign, view->_fig1, view->_fig2, view->_fig3, view->_infinity}) {
            if (child->activeSelf())
                out += " " + child->name() + ":" + child->GetComponent<engine::SpriteRenderer>()->sprite;
        }
        return out;
    }
};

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
    for (const auto& c : cases) {
        f.view->SetupNumber(c.number);
        EXPECT_EQ(f.Shown(), c.shown) << c.number;
    }
    f.view->SetupLock(true);
    EXPECT_TRUE(f.view->_lock->activeSelf());
    f.view->SetupLock(false);
    EXPECT_FALSE(f.view->_lock->activeSelf());
}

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
    f.view->SetPos({2, 3}, 1, false);
    EXPECT_EQ(f.piece->transform().localPosition, (engine::Vec3{0.0f, -0.5f, 0.1f}));
    f.view->SetPos({2, 3}, 1, true);
    f.scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(f.effects->children().empty()) << "no streak for a piece that stays";
    f.view->SetPos({1, 3}, 1, true);
    f.scene.Tick(1.0f / 60.0f);
    ASSERT_FALSE(f.effects->children().empty());
    EXPECT_EQ(f.effects->children().front()->name(), "Streak");
    for (int i = 0; i < 10; ++i) f.scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(f.piece->transform().localPosition, (engine::Vec3{-1.0f, -0.5f, 0.1f}));
    for (int i = 0; i < 300; ++i) f.scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(f.effects->children().empty()) << "streaks fade out and go";
}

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
    EXPECT_NEAR(camera->HalfWidth(), 4.8f, 1e-3f);
    EXPECT_EQ(camera->backgroundColor, CameraController::GREEN);
    game.play.IsPlus(false);
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(camera->backgroundColor, CameraController::ORANGE);
}

TEST_F(BackdropTest, SquaresDriftWithTheModeAndSignsTurn) {
    // Built detached and handed their references before they enter the scene, as the builder does.
    auto bg = scene.CreateDetached("Background");
    auto& controller = bg->AddComponent<BackgroundController>(game.Context());
    engine::GameObject& squares = bg->AddChild(scene.CreateDetached("Squares"));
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
    engine::GameObject* square = squares.children().front().get();
    const float y0 = square->WorldPosition().y;
    for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
    EXPECT_GT(square->WorldPosition().y, y0);
    game.play.IsPlus(false);
    const float y1 = square->WorldPosition().y;
    for (int i = 0; i < 40; ++i) scene.Tick(0.02f);
    EXPECT_LT(square->WorldPosition().y, y1);
    EXPECT_FLOAT_EQ(sign.transform().localRotationZ, SignsView::NOT_PLUS_ANGLE);
}

}  // namespace
