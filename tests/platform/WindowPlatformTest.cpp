// The window platform on SDL's dummy video driver: a frame drawn, the queued screenshot written
// at the end of the frame, and its services installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

namespace {

TEST(WindowPlatformTest, DrawsAFrameAndWritesTheQueuedScreenshot) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    platform::SdlWindowPlatform::Options options;
    options.windowHeight = 320;
    options.vsync = false;
    auto window = platform::SdlWindowPlatform::Create(options, error);
    ASSERT_TRUE(window) << error;
    window->InstallServices();
    EXPECT_NE(engine::Fonts::Service(), nullptr);
    EXPECT_NE(engine::Devices::Audio(), nullptr);
    ASSERT_NE(engine::Devices::Haptics(), nullptr);  // a machine without rumble says so
    EXPECT_NE(engine::PlatformServices::Clipboard(), nullptr);

    window->BeginFrame();
    EXPECT_EQ(engine::Screen::Width(), 180);  // 9:16
    EXPECT_EQ(engine::Screen::Height(), 320);
    engine::InputState input;
    EXPECT_TRUE(window->PollEvents(input));

    engine::Scene scene;
    auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
    camera.backgroundColor = {1, 0, 0, 1};
    engine::Renderer renderer(window->Graphics());
    renderer.Render(scene);
    const std::string path = std::string(VANTILE_BINARY_DIR) + "/window_platform_test.png";
    std::remove(path.c_str());
    EXPECT_TRUE(window->SaveScreenshot(path));
    engine::Bitmap shot;
    EXPECT_FALSE(platform::ReadPng(path, shot, error));  // not before the frame ends
    window->EndFrame();
    ASSERT_TRUE(platform::ReadPng(path, shot, error)) << error;
    EXPECT_EQ(shot.width, 180);
    EXPECT_EQ(shot.At(90, 160) & 0xFFFFFFu, 0x0000FFu);  // red
    std::remove(path.c_str());
    EXPECT_GT(window->Now(), 0.0);

    window.reset();
    EXPECT_EQ(engine::Fonts::Service(), nullptr);
    EXPECT_EQ(engine::Devices::Audio(), nullptr);
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
