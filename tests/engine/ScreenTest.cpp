// The screen: the 9:16 game area every platform letterboxes to, and each scene's own size, which
// its camera and canvases follow without reaching another scene's.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Checks how a window size becomes a game area, a camera's view and a canvas's layout. The first
// test compares computed rectangles with a table, while the second keeps two scenes of different
// sizes alive together, so that a size shared between them would show up as a wrong number.
TEST(ScreenTest, TheGameAreaIsTheLargestCentredPortraitRectangle) {
    const struct {
        int w, h;
        engine::RectI area;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}}, {1280, 720, {437, 0, 405, 720}},
        {541, 960, {0, 0, 540, 960}}, {540, 1200, {0, 120, 540, 960}},
        {1, 1, {0, 0, 1, 1}},         {0, 0, {0, 0, 0, 0}},
    };
    // At 1280x720 the width is 720 * 9 / 16 = 405 and the left margin 437.5, cut to 437. A 1x1
    // window still gets one pixel, and an empty one an empty area.
    for (const auto& c : cases) {
        const engine::RectI a = engine::Screen::FitGameArea(c.w, c.h);
        EXPECT_EQ(a, c.area) << c.w << "x" << c.h << ": " << a.x << "," << a.y << " " << a.w << "x" << a.h;
    }
}

TEST(ScreenTest, CamerasAndCanvasesFollowTheirOwnScenesScreen) {
    engine::Scene portrait;
    engine::Scene square;
    portrait.screen() = {540, 960};
    square.screen() = {800, 800};
    engine::Camera* cameras[2];
    engine::Canvas* canvases[2];
    engine::Scene* scenes[2] = {&portrait, &square};
    for (int i = 0; i < 2; ++i) {
        cameras[i] = &scenes[i]->CreateObject("Camera").AddComponent<engine::Camera>();
        cameras[i]->orthographicSize = 8.0f;
        canvases[i] = &scenes[i]->CreateObject("Canvas").AddComponent<engine::Canvas>();
    }
    // Half the width is the orthographic size times the aspect: 8 * 540 / 960 = 4.5.
    EXPECT_FLOAT_EQ(cameras[0]->HalfWidth(), 4.5f);
    EXPECT_FLOAT_EQ(cameras[1]->HalfWidth(), 8.0f);
    EXPECT_EQ(cameras[0]->WorldToScreen({4.5f, -8.0f}), (engine::Vec2{540.0f, 960.0f}));
    EXPECT_EQ(cameras[1]->WorldToScreen({8.0f, -8.0f}), (engine::Vec2{800.0f, 800.0f}));
    // A canvas is 1080 units wide here, so 540 pixels give 0.5 pixels per unit and a height of 960
    // / 0.5 = 1920.
    EXPECT_FLOAT_EQ(canvases[0]->rectTransform().rect().height, 1920.0f);
    EXPECT_FLOAT_EQ(canvases[1]->rectTransform().rect().height, 1080.0f);

    // One scene's screen turns landscape: only its canvas lays out anew.
    square.screen() = {1600, 800};
    square.Tick(1.0f / 60.0f);
    portrait.Tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(canvases[1]->rectTransform().rect().height, 540.0f);
    EXPECT_FLOAT_EQ(canvases[0]->rectTransform().rect().height, 1920.0f);
    EXPECT_FLOAT_EQ(engine::Canvas::PixelsPerUnit(square.screen()), 1600.0f / 1080.0f);
    EXPECT_FLOAT_EQ(engine::Canvas::PixelsPerUnit(portrait.screen()), 0.5f);
}

}  // namespace
