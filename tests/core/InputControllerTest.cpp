// Swipe recognition and key bits through a real scene, camera and colliders.
#include <gtest/gtest.h>

#include "core/InputController.h"
#include "core/rules/Define.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "flow/GameServices.h"

namespace {

// 1080 x 1920 pixels over a half-height of 6.4 units: 150 pixels per world unit.
constexpr float PX = 150.0f;
// Half of 1080 x 1920, the screen size that SetUp sets. Frame adds its offsets to this point, so
// an offset of zero is the middle of the screen.
constexpr engine::Vec2 CENTRE{540.0f, 960.0f};

// Drives one InputController in a real scene with hand-written pointer and key states. Press, Hold
// and Release are shorthands over Frame and differ only in which pointer flags they set; offsets
// are in world units from the screen centre.
class InputTest : public testing::Test {
protected:
    GameServices game{"", 1};
    engine::Scene scene;
    InputController* input = nullptr;

    void SetUp() override {
        scene.screen() = {1080, 1920};
        scene.CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 6.4f;
        input = &scene.CreateObject("Input").AddComponent<InputController>(game.Context());
        scene.Tick(1.0f / 60.0f);
    }
    // One frame of pointer state; returns the bits published in the frame after it.
    int Frame(bool pressed, bool held, bool released, engine::Vec2 offsetUnits, uint32_t keys = 0) {
        engine::InputState& in = scene.input();
        in.BeginFrame();
        // Pixel y grows downward while the offsets grow upward, hence the minus: 0.6 units up
        // gives 960 - 90 = 870.
        in.pointer = {CENTRE.x + offsetUnits.x * PX, CENTRE.y - offsetUnits.y * PX};
        in.pointerPressed = pressed;
        in.pointerHeld = held;
        in.pointerReleased = released;
        in.keysDown = keys;
        scene.Tick(1.0f / 60.0f);
        // The bits of the first tick can be read only after a second one, so each Frame call
        // spends two scene frames.
        in.BeginFrame();
        scene.Tick(1.0f / 60.0f);
        int bits = 0;
        // Walks the powers of two up to KEY_ESCAPE. A key bit with a higher value would be missed
        // here and the tests would not see it.
        for (int bit = 1; bit <= InputController::KEY_ESCAPE; bit <<= 1) {
            if (input->IsKeyEvent(bit)) bits |= bit;
        }
        return bits;
    }
    int Press(engine::Vec2 at = {}) { return Frame(true, true, false, at); }
    int Hold(engine::Vec2 at) { return Frame(false, true, false, at); }
    int Release(engine::Vec2 at) { return Frame(false, false, true, at); }
};

// 0.4 units is too short, 0.6 gives the swipe, and dragging on to 2.0 gives no second one. The
// release still publishes the screen bit after a swipe.
TEST_F(InputTest, ASwipeNeedsMoreThanHalfATileAndCountsOnce) {
    Press();
    EXPECT_EQ(Hold({0.0f, 0.4f}), 0);
    EXPECT_EQ(Hold({0.0f, 0.6f}), InputController::KEY_UP);
    EXPECT_EQ(Hold({0.0f, 2.0f}), 0);
    EXPECT_EQ(Release({0.0f, 2.0f}), InputController::KEY_SCREEN);
}

// In the first two drags the vertical part is longer (0.7 against 0.6), yet the first gives LEFT
// because left is tested before up. The third gives RIGHT although down is the longer side.
TEST_F(InputTest, DirectionsAreTestedLeftUpRightDown) {
    const struct {
        engine::Vec2 drag;
        int key;
    } cases[] = {
        {{-0.6f, 0.7f}, InputController::KEY_LEFT},
        {{0.6f, 0.7f}, InputController::KEY_UP},
        {{0.6f, -0.7f}, InputController::KEY_RIGHT},
        {{0.1f, -0.7f}, InputController::KEY_DOWN},
    };
    for (const auto& c : cases) {
        Press();
        EXPECT_EQ(Hold(c.drag), c.key);
        // Ends the gesture, since a press counts one swipe at most and the next case needs a new
        // one.
        Release(c.drag);
    }
}

TEST_F(InputTest, ATapGivesOnlyTheScreenBit) {
    EXPECT_EQ(Press(), 0);
    EXPECT_EQ(Release({}), InputController::KEY_SCREEN);
    EXPECT_EQ(Frame(true, false, true, {}), InputController::KEY_SCREEN) << "press and release in one frame";
}

TEST_F(InputTest, InterfaceObjectsTakeTheTouchButNotTheBackKey) {
    engine::GameObject& button = scene.CreateObject("Button");
    button.SetTag(Define::TAG_UI_OBJECT);
    // Two units wide and high, so it reaches one unit from the centre: the press at zero hits it,
    // while the hold at 1.5 is already outside.
    button.AddComponent<engine::Collider2D>().size = {2.0f, 2.0f};
    Press();
    EXPECT_EQ(Hold({0.0f, 1.5f}), 0) << "the press on the button started no swipe check";
    EXPECT_EQ(Frame(false, false, false, {}, static_cast<uint32_t>(engine::Key::ESCAPE)), InputController::KEY_ESCAPE);
    EXPECT_EQ(Release({}), 0) << "released over the button";
}

// The pointer offset of {3, 3} has no press, hold or release with it, so the bits come from the
// keys alone.
TEST_F(InputTest, KeyboardStandsInForSwipesAndPlayButtons) {
    game.Context().play.SetLevel(1);  // a built-in stage: the arrows swipe
    EXPECT_EQ(Frame(false, false, false, {3, 3}, static_cast<uint32_t>(engine::Key::LEFT)), InputController::KEY_LEFT);
    EXPECT_EQ(Frame(false, false, false, {3, 3}, static_cast<uint32_t>(engine::Key::SPACE)),
              InputController::KEY_SPACE);
    EXPECT_EQ(Frame(false, false, false, {3, 3}, static_cast<uint32_t>(engine::Key::UNDO)), InputController::KEY_UNDO);
    // Off the board the arrows belong to the focus ring; Return that pressed no button is a tap.
    game.Context().play.SetLevel(0);
    EXPECT_FALSE(InputController::AreArrowsSwipes(game.Context()));
    // The same LEFT key gave KEY_LEFT on level 1; on level 0 it publishes nothing.
    EXPECT_EQ(Frame(false, false, false, {3, 3}, static_cast<uint32_t>(engine::Key::LEFT)), 0);
    EXPECT_EQ(Frame(false, false, false, {3, 3}, static_cast<uint32_t>(engine::Key::RETURN)),
              InputController::KEY_SCREEN);
}

}  // namespace
