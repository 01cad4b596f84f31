// The window platform on SDL's dummy video driver: a frame drawn, the queued screenshot written
// at the end of the frame, its services installed, the game area kept portrait in a landscape
// window, and the window's placement kept between runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Camera.h"
#include "engine/Devices.h"
#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/render/IFontService.h"
#include "engine/render/Renderer.h"
#include "platform/PngCodec.h"
#include "platform/SdlWindowPlatform.h"
#include "platform/WindowPlacement.h"

namespace {

// Opens the SDL window platform with no screen or sound card, steps it by hand through BeginFrame,
// PollEvents, a small render and EndFrame, and checks what reaches the pixels, the input and the
// disk. OpenWindow sets the dummy drivers before Create, because SDL reads them when it starts.
// The engine's services are global slots that the window fills and empties, so a window is closed
// before its test ends. The placement tests store a window's position and size as JSON, and
// LogCapture lets them count the complaints about values that cannot be used.
std::unique_ptr<platform::SdlWindowPlatform> OpenWindow(platform::SdlWindowPlatform::Options options = {}) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A height left at 0 becomes 320, and the window is then 320 * 9 / 16 = 180 wide, the size the
    // tests below expect.
    if (options.windowHeight == 0) options.windowHeight = 320;
    options.vsync = false;
    std::string error;
    auto window = platform::SdlWindowPlatform::Create(options, error);
    EXPECT_TRUE(window) << error;
    return window;
}

// Log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The message arrives as a view, so it is copied into a string that can still be read
        // after the logging call returns.
        base::Log::SetSink([this](base::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // The sink holds this object's address, so it has to go before the object does. Clearing it
    // does not bring back an earlier sink, so two captures must not overlap.
    ~LogCapture() { base::Log::SetSink(nullptr); }
};

TEST(WindowPlatformTest, DrawsAFrameAndWritesTheQueuedScreenshot) {
    std::string error;
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    window->InstallServices();
    EXPECT_NE(engine::Fonts::Service(), nullptr);
    EXPECT_NE(engine::Devices::Audio(), nullptr);
    ASSERT_NE(engine::Devices::Haptics(), nullptr);  // a machine without rumble says so
    EXPECT_NE(engine::PlatformServices::Clipboard(), nullptr);

    window->BeginFrame();
    EXPECT_EQ(engine::Screen::Of(window->Graphics()), (engine::Screen{180, 320}));  // 9:16
    engine::InputState input;
    EXPECT_TRUE(window->PollEvents(input));

    engine::Scene scene;
    scene.screen() = engine::Screen::Of(window->Graphics());
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.backgroundColor = {1, 0, 0, 1};
    engine::Renderer renderer(window->Graphics());
    renderer.Render(scene);
    const std::string path = std::string(VANTILE_BINARY_DIR) + "/window_platform_test.png";
    // A picture left by an earlier run would break the check that nothing is readable before
    // EndFrame.
    std::remove(path.c_str());
    EXPECT_TRUE(window->SaveScreenshot(path));
    engine::Bitmap shot;
    EXPECT_FALSE(platform::ReadPng(path, shot, error));  // not before the frame ends
    window->EndFrame();
    ASSERT_TRUE(platform::ReadPng(path, shot, error)) << error;
    EXPECT_EQ(shot.width, 180);
    // Red sits in the lowest byte and the mask drops the top one, so {1, 0, 0, 1} reads as
    // 0x0000FF. The point is the middle of the 180 x 320 picture.
    EXPECT_EQ(shot.At(90, 160) & 0xFFFFFFu, 0x0000FFu);  // red
    std::remove(path.c_str());
    EXPECT_GT(window->Now(), 0.0);

    // Closing the window has to empty the global slots, or later code would reach services that
    // died with it.
    window.reset();
    EXPECT_EQ(engine::Fonts::Service(), nullptr);
    EXPECT_EQ(engine::Devices::Audio(), nullptr);
}

TEST(WindowPlatformTest, ALandscapeWindowKeepsThePortraitGameAreaAndMapsThePointer) {
    auto window = OpenWindow();
    ASSERT_TRUE(window);
    const platform::WindowPlacement start = window->Placement();
    EXPECT_EQ(start.width, 180);
    EXPECT_EQ(start.height, 320);
    SDL_Window* sdlWindow = nullptr;
    // SDL numbers its windows upwards from 1 and earlier tests in the same process may have used
    // some ids, so the first id that still has a window is taken.
    for (Uint32 id = 1; id < 16 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_NE(sdlWindow, nullptr);
    // At 640 x 320 the height is the limit: the game area stays 180 wide and the remaining 460
    // points split into two bars of 230.
    SDL_SetWindowSize(sdlWindow, 640, 320);
    ASSERT_EQ(window->Placement().width, 640);
    window->BeginFrame();
    EXPECT_EQ(engine::Screen::Of(window->Graphics()), (engine::Screen{180, 320}));

    // Window points to game-area pixels: the area starts 230 points in.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 250;
    down.button.y = 40;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    engine::InputState input;
    EXPECT_TRUE(window->PollEvents(input));
    EXPECT_TRUE(input.pointerPressed);
    // 250 - 230 = 20 across; the area fills the whole height, so y stays 40.
    EXPECT_EQ(input.pointer, (engine::Vec2{20, 40}));

    engine::Scene scene;
    scene.screen() = engine::Screen::Of(window->Graphics());
    scene.CreateObject("Camera").AddComponent<engine::Camera>().backgroundColor = {0, 0, 1, 1};
    engine::Renderer renderer(window->Graphics());
    renderer.Render(scene);
    // The pixels cover the whole window, bars included, hence the width of 640. Column 5 lies in
    // the left bar, and blue is the third byte, so it reads as 0xFF0000.
    const engine::Bitmap frame = window->Graphics().ReadPixels();
    ASSERT_EQ(frame.width, 640);
    EXPECT_EQ(frame.At(5, 160) & 0xFFFFFFu, 0xFF0000u) << "the bars take the backdrop colour";
    window.reset();
}

TEST(WindowPlatformTest, ThePlacementIsRestoredWhenItLiesOnADisplay) {
    platform::SdlWindowPlatform::Options options;
    // A stored placement wins over the height: OpenWindow still fills in 320, yet the window comes
    // up 640 x 360.
    options.placement = platform::WindowPlacement{40, 30, 640, 360};
    auto window = OpenWindow(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Placement(), (platform::WindowPlacement{40, 30, 640, 360}));
    window.reset();

    // Capturing starts once the first window is gone, so the single line counted below belongs to
    // the second opening.
    LogCapture log;
    options.placement = platform::WindowPlacement{90000, 90000, 640, 360};  // a display since unplugged
    window = OpenWindow(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Placement().width, 180) << "the default size";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("off every display"), std::string::npos);
    window.reset();
}

TEST(WindowPlacementTest, RoundTripsAndIgnoresBadContentWithALogLine) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "vantile-window-placement";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "window.json").string();
    EXPECT_FALSE(platform::WindowPlacement::Load(path)) << "no file yet";

    // A negative x has to survive the round trip, since a window on a display left of the main one
    // has one.
    const platform::WindowPlacement placement{-20, 35, 900, 506};
    std::string error;
    ASSERT_TRUE(placement.Save(path, error)) << error;
    EXPECT_EQ(platform::WindowPlacement::Load(path), placement);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // One fault each: no content, no JSON, an array, a missing height, a zero width, text for a
    // number, a fraction, and a width above 2147483647, the most a 32-bit int holds.
    const char* bad[] = {
        "",
        "not json",
        "[1, 2, 3, 4]",
        R"({"x": 1, "y": 2, "width": 300})",
        R"({"x": 1, "y": 2, "width": 0, "height": 300})",
        R"({"x": 1, "y": 2, "width": "300", "height": 300})",
        R"({"x": 1.5, "y": 2, "width": 300, "height": 300})",
        R"({"x": 1, "y": 2, "width": 99999999999, "height": 300})",
    };
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        // The unnamed stream closes at the end of this statement, so the content is on disk before
        // Load reads it.
        std::ofstream(path, std::ios::trunc) << content;
        LogCapture log;
        EXPECT_FALSE(platform::WindowPlacement::Load(path));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos);
    }

    // A file cannot take a directory's place, so this save fails even for root, whom permission
    // bits would not stop.
    std::filesystem::create_directories(dir / "blocked.json");  // a folder where the file would go
    EXPECT_FALSE(placement.Save((dir / "blocked.json").string(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
