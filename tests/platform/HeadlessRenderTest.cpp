// Headless drawing of a small scene, read back from the PNG it wrote: world sprites by depth,
// canvases by sort order, clipping and text.
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PngCodec.h"
#include "platform/SdlGraphicsDevice.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Builds small scenes, renders them without a window, and checks single pixels of the saved PNG,
// so the renderer, the screenshot and the PNG reader are all in the path. SetUp opens a 180 x 320
// surface and adds two solid sprites and a camera with a blue background; each test adds objects
// and then calls Draw. Two scales give the pixel numbers: a world unit is 20 pixels, and 6
// interface units are one pixel (1080 / 180). Image rows count down from the top, while world and
// anchor heights count up.
struct Rgb {
    int r, g, b;
};

// Red sits in the lowest byte, then green, then blue. Alpha is dropped, so a comparison says
// nothing about it.
Rgb PixelAt(const engine::Bitmap& b, int x, int y) {
    const uint32_t p = b.At(x, y);
    return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
}

// The limit is strict and per channel: a difference of 7 passes and 8 does not.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8; }

// Four pixels at 4 pixels per unit make a sprite one world unit wide, which the fixture's camera
// shows as a 20-pixel square.
engine::Sprite Solid(uint32_t pixel) {
    engine::Sprite s;
    s.bitmap = engine::Bitmap(4, 4);
    for (uint32_t& p : s.bitmap.pixels) p = pixel;
    s.pixelsPerUnit = 4.0f;
    return s;
}

class HeadlessRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Open(180, 320);
        scene.sprites().Add("test_red", Solid(0xFF0000FFu));
        scene.sprites().Add("test_green", Solid(0xFF00FF00u));
        GameObject& cam = scene.CreateObject("Camera");
        // The camera looks towards growing z from -10, so a smaller z is nearer: a sprite at 0 is
        // 10 away and one at 5 is 15 away.
        cam.transform().localPosition = {0, 0, -10};
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.orthographicSize = 8.0f;  // 20 pixels per world unit
        camera.backgroundColor = {0, 0, 1, 1};
    }

    void Open(int width, int height) {
        headless.reset();
        std::string error;
        platform::HeadlessPlatform::Options options;
        options.width = width;
        options.height = height;
        headless = platform::HeadlessPlatform::Create(options, error);
        ASSERT_TRUE(headless) << error;
        headless->InstallServices();
        headless->BeginFrame();
        scene.screen() = engine::Screen::Of(headless->Graphics());
    }

    // The anchor runs from {0, 0} at the bottom-left to {1, 1} at the top-right. A corner anchor
    // also pins the rectangle's own matching corner, so {0, 1} with size 300 covers pixels 0 to 50
    // from the top-left.
    engine::Image& UiImage(GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Color color) {
        GameObject& o = scene.CreateObject(name, &parent);
        o.AddComponent<engine::RectTransform>().Place(anchor, {0, 0}, size);
        auto& image = o.AddComponent<engine::Image>();
        image.color = color;
        return image;
    }

    engine::Bitmap Draw(const std::function<void(engine::Renderer&)>& configure = {}) {
        // A new renderer for each call means that settings made by configure do not carry over to
        // the next Draw.
        engine::Renderer renderer(headless->Graphics());
        if (configure) configure(renderer);
        renderer.Render(scene);
        // One file per test: CTest runs the tests of this fixture in parallel processes.
        const std::string path = std::string(VANTILE_BINARY_DIR) + "/headless_render_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(headless->SaveScreenshot(path));
        engine::Bitmap read;
        std::string error;
        EXPECT_TRUE(platform::ReadPng(path, read, error)) << error;
        std::remove(path.c_str());
        return read;
    }

    // Declared before the scene, so it is destroyed after it and the scene's objects never outlive
    // the platform.
    std::unique_ptr<platform::HeadlessPlatform> headless;
    engine::Scene scene;
};

const Rgb RED{255, 0, 0}, GREEN{0, 255, 0}, BLUE{0, 0, 255}, YELLOW{255, 255, 0}, MAGENTA{255, 0, 255},
    CYAN{0, 255, 255};

TEST_F(HeadlessRenderTest, WorldSpritesByDepthAndCanvasesBySortOrder) {
    GameObject& red = scene.CreateObject("red");
    red.transform().localPosition = {2.0f, 3.0f, 0.0f};  // pixels 120-140 × 90-110
    red.AddComponent<engine::SpriteRenderer>().sprite = "test_red";
    GameObject& green = scene.CreateObject("green");
    // Centred at 90 + 2.5 * 20 = 140, so it covers columns 130 to 150 and shares 130 to 140 with
    // the red one.
    green.transform().localPosition = {2.5f, 3.0f, 5.0f};  // farther, half under the red one
    green.AddComponent<engine::SpriteRenderer>().sprite = "test_green";

    // The higher canvas is made first; the sort order, not the creation, puts it in front.
    GameObject& top = scene.CreateObject("Top");
    top.AddComponent<engine::Canvas>().sortOrder = 1;
    UiImage(top, "magenta", {0, 1}, {150, 150}, {1, 0, 1, 1});  // 25 pixels square at the top-left
    GameObject& base = scene.CreateObject("Base");
    base.AddComponent<engine::Canvas>();
    UiImage(base, "yellow", {0, 1}, {300, 300}, {1, 1, 0, 1});  // 50 pixels square

    const engine::Bitmap frame = Draw();
    ASSERT_EQ(frame.width, 180);
    ASSERT_EQ(frame.height, 320);
    EXPECT_TRUE(Near(PixelAt(frame, 125, 100), RED));
    EXPECT_TRUE(Near(PixelAt(frame, 135, 100), RED));  // nearer wins where they overlap
    EXPECT_TRUE(Near(PixelAt(frame, 145, 100), GREEN));
    EXPECT_TRUE(Near(PixelAt(frame, 90, 200), BLUE));  // the camera's background
    EXPECT_TRUE(Near(PixelAt(frame, 10, 10), MAGENTA));
    // Inside the yellow 50 pixels but outside the magenta 25, so it shows that the lower canvas
    // was drawn at all.
    EXPECT_TRUE(Near(PixelAt(frame, 40, 40), YELLOW));
}

// Rows of a scroll view beyond its mask and looks off the surface are not sent to the device;
// what shows is drawn as before.
TEST_F(HeadlessRenderTest, QuadsOutsideTheClipOrTheSurfaceAreNotDrawn) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // A 50-pixel mask at the bottom-left over ten rows of 100 units (about 17 pixels) each.
    GameObject& view = scene.CreateObject("view", &canvas);
    view.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {300, 300});
    view.AddComponent<engine::RectMask>();
    const auto place = [this](GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size, Color color) {
        GameObject& o = scene.CreateObject("image", &parent);
        o.AddComponent<engine::RectTransform>().Place(anchor, at, size);
        o.AddComponent<engine::Image>().color = color;
    };
    for (int row = 0; row < 10; ++row)
        place(view, {0, 0}, {0, 100.0f * static_cast<float>(row)}, {300, 100},
              row % 2 ? Color{0, 1, 1, 1} : Color{1, 1, 0, 1});
    place(canvas, {1, 1}, {400, 400}, {200, 200}, {1, 0, 0, 1});
    engine::Renderer renderer(headless->Graphics());
    renderer.Render(scene);
    // Three rows lie in the mask and the fourth touches its edge; the rest and the look off the
    // surface are left out.
    EXPECT_EQ(renderer.DrawCallsLastFrame(), 4u);
    const engine::Bitmap frame = Draw();
    EXPECT_TRUE(Near(PixelAt(frame, 25, 312), YELLOW));
    EXPECT_TRUE(Near(PixelAt(frame, 25, 295), CYAN));
    EXPECT_TRUE(Near(PixelAt(frame, 25, 278), YELLOW));
    EXPECT_TRUE(Near(PixelAt(frame, 25, 260), BLUE));
}

// A look out of sight long enough gives its texture back, and is uploaded again when it returns.
TEST_F(HeadlessRenderTest, UnusedSpriteTexturesAreDroppedAndComeBack) {
    GameObject& red = scene.CreateObject("red");
    red.transform().localPosition = {2.0f, 3.0f, 0.0f};  // pixels 120-140 × 90-110
    red.AddComponent<engine::SpriteRenderer>().sprite = "test_red";
    engine::Renderer renderer(headless->Graphics());
    renderer.Render(scene);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);
    red.SetActive(false);
    for (long i = 0; i < engine::Renderer::SPRITE_CACHE_FRAMES; ++i) renderer.Render(scene);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);  // a window closed for a moment keeps its looks
    renderer.Render(scene);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 0u);
    red.SetActive(true);
    renderer.Render(scene);
    EXPECT_EQ(renderer.CachedSpriteTextures(), 1u);
    const engine::Bitmap frame = headless->Graphics().ReadPixels();
    EXPECT_TRUE(Near(PixelAt(frame, 130, 100), RED));
}

TEST_F(HeadlessRenderTest, FrontSpritesDrawBetweenTheCanvasesBelowAndAbove) {
    GameObject& low = scene.CreateObject("Low");
    low.AddComponent<engine::Canvas>().sortOrder = 0;
    UiImage(low, "yellow", {0, 1}, {300, 300}, {1, 1, 0, 1});  // 50 pixels square at the top-left
    GameObject& high = scene.CreateObject("High");
    high.AddComponent<engine::Canvas>().sortOrder = 5;
    UiImage(high, "magenta", {0, 1}, {150, 150}, {1, 0, 1, 1});  // 25 pixels square
    GameObject& dragged = scene.CreateObject("dragged");
    dragged.transform().localPosition = {-3.5f, 7.0f, -6.0f};  // pixels 10-30 × 10-30
    dragged.AddComponent<engine::SpriteRenderer>().sprite = "test_red";
    GameObject& lying = scene.CreateObject("lying");
    lying.transform().localPosition = {-3.5f, 5.5f, 0.0f};  // pixels 10-30 × 40-60, behind the front
    lying.AddComponent<engine::SpriteRenderer>().sprite = "test_green";

    const engine::Bitmap plain = Draw();
    EXPECT_TRUE(Near(PixelAt(plain, 28, 28), YELLOW)) << "without a front layer the world is under every canvas";
    // Sprites nearer than z = -5 now draw above canvases ordered below 5 and under the one at 5.
    // The dragged sprite at -6 qualifies; the one lying at 0 does not.
    const engine::Bitmap front = Draw([](engine::Renderer& r) { r.SetFrontLayer(-5.0f, 5); });
    // Column and row 28 lie past the magenta's 25 pixels but within both the red sprite and the
    // yellow square, so this pixel tells whether red rose above yellow.
    EXPECT_TRUE(Near(PixelAt(front, 28, 28), RED));
    EXPECT_TRUE(Near(PixelAt(front, 20, 20), MAGENTA));
    EXPECT_TRUE(Near(PixelAt(front, 20, 45), YELLOW)) << "a sprite behind the front stays under the canvases";
    // Row 55 is below the yellow square, which ends at 50, so the green sprite shows here and was
    // hidden by the canvas at row 45, not missing.
    EXPECT_TRUE(Near(PixelAt(front, 20, 55), GREEN));
}

TEST_F(HeadlessRenderTest, MasksClipBlockersStayInvisibleAndSpritesDrawInCanvases) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // A 50-pixel square mask at the bottom-left; its child reaches twice as far right.
    GameObject& view = scene.CreateObject("view", &canvas);
    view.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {300, 300});
    view.AddComponent<engine::RectMask>();
    UiImage(view, "wide", {0, 0}, {600, 300}, {0, 1, 1, 1});
    // It covers the whole screen with zero alpha and comes after the masked view, so if it painted
    // anything every check below would change.
    UiImage(canvas, "blocker", {0.5f, 0.5f}, {1080, 1920}, {0, 0, 0, 0});
    // A sprite renderer inside a canvas draws in tree order, its size in interface units.
    GameObject& badge = scene.CreateObject("badge", &canvas);
    // The offset of 150 units is 25 pixels in from the corner, which puts the centre at (155,
    // 295). The rectangle has no size, so the sprite's own 300 units give the 50 pixels, columns
    // 130 to 180.
    badge.AddComponent<engine::RectTransform>().Place({1, 0}, {-150, 150}, {0, 0});
    auto& sprite = badge.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "test_red";
    sprite.size = {300, 300};

    const engine::Bitmap frame = Draw();
    EXPECT_TRUE(Near(PixelAt(frame, 25, 295), CYAN));
    // The child reaches column 100, so without the mask this pixel would be cyan.
    EXPECT_TRUE(Near(PixelAt(frame, 75, 295), BLUE));
    EXPECT_TRUE(Near(PixelAt(frame, 155, 295), RED));
    EXPECT_TRUE(Near(PixelAt(frame, 125, 295), BLUE));
}

TEST_F(HeadlessRenderTest, TextDrawsJapaneseAndTheInfinitySign) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    struct Case {
        const char* text;
        Vec2 anchor;
    };
    const Case cases[] = {{"∞", {0.5f, 0.75f}}, {"ステージ", {0.5f, 0.25f}}};
    for (const Case& c : cases) {
        GameObject& o = scene.CreateObject(c.text, &canvas);
        o.AddComponent<engine::RectTransform>().Place(c.anchor, {0, 0}, {1000, 300});
        auto& text = o.AddComponent<engine::Text>();
        text.text = c.text;
        text.fontSize = 200;
        text.color = {1, 1, 1, 1};
    }
    const engine::Bitmap frame = Draw();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Count light pixels in the band the text's rectangle covers (50 pixels tall).
        const int centreY = static_cast<int>(320 * (1.0f - c.anchor.y));
        int light = 0;
        for (int y = centreY - 25; y < centreY + 25; ++y) {
            for (int x = 0; x < 180; ++x) {
                const Rgb p = PixelAt(frame, x, y);
                // The background is pure blue, so its blue channel is as bright as white text; red
                // and green tell them apart.
                light += (p.r > 128 && p.g > 128) ? 1 : 0;
            }
        }
        EXPECT_GT(light, 40);
    }
}

// A landscape surface: the game sees a 180 x 320 screen in the middle, and the backdrop colour
// fills the bars, where nothing of the world or the interface may draw.
TEST_F(HeadlessRenderTest, ALandscapeSurfaceKeepsThePortraitAreaBetweenBars) {
    Open(640, 320);
    ASSERT_EQ(scene.screen(), (engine::Screen{180, 320}));
    GameObject& wide = scene.CreateObject("wide");
    wide.transform().localScale = {40.0f, 1.0f, 1.0f};  // far beyond the camera's view sideways
    wide.AddComponent<engine::SpriteRenderer>().sprite = "test_red";
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    GameObject& view = scene.CreateObject("view", &canvas);
    view.AddComponent<engine::RectTransform>().Place({0, 0}, {0, 0}, {300, 300});
    view.AddComponent<engine::RectMask>();
    UiImage(view, "masked", {0, 0}, {600, 300}, {0, 1, 1, 1});
    UiImage(canvas, "corner", {1, 1}, {3000, 150}, {1, 1, 0, 1});

    const engine::Bitmap frame = Draw();
    ASSERT_EQ(frame.width, 640);  // the screenshot is the whole surface
    const int left = 230;
    EXPECT_TRUE(Near(PixelAt(frame, left + 90, 160), RED));
    EXPECT_TRUE(Near(PixelAt(frame, left - 10, 160), BLUE)) << "the world stays out of the bars";
    EXPECT_TRUE(Near(PixelAt(frame, left + 190, 160), BLUE));
    EXPECT_TRUE(Near(PixelAt(frame, left + 170, 5), YELLOW));
    EXPECT_TRUE(Near(PixelAt(frame, left - 10, 5), BLUE)) << "and so does the interface";
    EXPECT_TRUE(Near(PixelAt(frame, left + 25, 295), CYAN));
    EXPECT_TRUE(Near(PixelAt(frame, left + 75, 295), BLUE)) << "masks clip inside the area";
}

}  // namespace
