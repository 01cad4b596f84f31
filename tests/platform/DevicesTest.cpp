// PNG files, the audio device on SDL's dummy output, and the headless stand-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/PlatformServices.h"
#include "engine/assets/AudioLibrary.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PngCodec.h"
#include "platform/RecordingDevices.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SdlServices.h"

namespace {

// Checks PNG reading and writing, SDL audio output and the headless platform through their public
// calls, with no need of a screen or a sound card. The three tests are independent, but inside
// each one the steps build on each other: the PNG test damages the very file it wrote, and the
// headless test looks at the global services before and after the platform that installed them is
// destroyed. Files go to the build directory.
std::string TempPath(const char* name) { return std::string(VANTILE_BINARY_DIR) + "/" + name; }

TEST(PngCodecTest, RoundTripsAndRejectsDamage) {
    engine::Bitmap b(7, 3);
    for (int y = 0; y < 3; ++y) {
        // Red and green vary by column and row, and alpha stays at half, so swapped axes, swapped
        // channels or lost transparency all show. Pixel (6, 2) is 0x8040A0B4: 180 red, 160 green.
        // Neither product passes 255, so no channel spills into the next.
        for (int x = 0; x < 7; ++x) b.At(x, y) = 0x80000000u | (x * 30) | ((y * 80) << 8) | (0x40u << 16);
    }
    const std::string path = TempPath("png_codec_test.png");
    std::string error;
    ASSERT_TRUE(platform::WritePng(path, b, error)) << error;
    engine::Bitmap back;
    ASSERT_TRUE(platform::ReadPng(path, back, error)) << error;
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.pixels, b.pixels);

    // One flipped byte in the picture data fails its checksum.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // A PNG has an 8-byte signature and a 25-byte header chunk, so the next chunk starts at 33 and
    // its data at 41.
    f.seekp(45);
    f.put('\x55');
    // Closing flushes the changed byte to disk before the reader opens the file.
    f.close();
    EXPECT_FALSE(platform::ReadPng(path, back, error));
    EXPECT_FALSE(error.empty());
    std::ofstream(path, std::ios::trunc) << "not a picture";
    EXPECT_FALSE(platform::ReadPng(path, back, error));
    std::remove(path.c_str());
    EXPECT_FALSE(platform::ReadPng(path, back, error));
    EXPECT_FALSE(platform::WritePng(TempPath("no/such/folder/x.png"), b, error));
    // This path took a picture earlier, so the refusal comes from the bitmap.
    EXPECT_FALSE(platform::WritePng(path, engine::Bitmap{}, error));
}

TEST(AudioDeviceTest, EffectsOverlapAndOneMusicTrackPlays) {
    // Must come before Open, since SDL picks its driver when audio is initialised.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AudioClip beep;
    beep.sampleRate = 22050;
    beep.samples.assign(22050, 1000);  // one second, so it is still sounding when checked
    engine::AudioClip track = beep;
    track.loop = true;

    std::string error;
    auto audio = platform::SdlAudioDevice::Open(error);
    ASSERT_TRUE(audio) << error;
    audio->PlayEffect(901, &beep, 1.0f);
    audio->PlayEffect(901, &beep, 0.5f);
    audio->PlayEffect(901, &beep, 0.2f);
    EXPECT_EQ(audio->PlayingEffects(), 3);
    audio->PlayEffect(999, nullptr, 1.0f);  // no such clip: nothing
    EXPECT_EQ(audio->PlayingEffects(), 3);

    audio->PlayMusic(902, &track, 0.8f);
    audio->PlayMusic(903, &track, 0.8f);  // replaces the first
    EXPECT_TRUE(audio->MusicPlaying());
    // Music is not counted among the effects, nor does starting it cut them off.
    EXPECT_EQ(audio->PlayingEffects(), 3);
    audio->PauseMusic(true);
    audio->PauseMusic(false);
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());
    audio->PlayMusic(999, nullptr, 1.0f);  // no such track: silence
    EXPECT_FALSE(audio->MusicPlaying());
}

TEST(HeadlessServicesTest, StandInsRecordAndAddressesAreChecked) {
    std::string error;
    platform::HeadlessPlatform::Options options;
    options.loadFont = false;
    options.frameTime = 0.02;
    auto headless = platform::HeadlessPlatform::Create(options, error);
    ASSERT_TRUE(headless) << error;
    headless->InstallServices();
    engine::PlatformServices::SetClipboardText("ABC123");
    EXPECT_EQ(engine::PlatformServices::GetClipboardText(), "ABC123");
    EXPECT_TRUE(engine::PlatformServices::OpenUrl("https://example.org/app"));
    EXPECT_EQ(headless->Urls().opened, (std::vector<std::string>{"https://example.org/app"}));

    // The fixed clock: frames × frame time.
    for (int i = 0; i < 50; ++i) headless->BeginFrame();
    // 50 frames of 0.02 seconds make one second, whatever the real time spent.
    EXPECT_DOUBLE_EQ(headless->Now(), 1.0);

    engine::InputState in;
    EXPECT_TRUE(headless->PollEvents(in)) << "no window to close";

    headless.reset();  // takes its services out again
    // The accessors are static and outlive the platform, so a pointer left behind would dangle.
    EXPECT_EQ(engine::PlatformServices::Clipboard(), nullptr);
    EXPECT_FALSE(engine::PlatformServices::OpenUrl("https://example.org/"));

    // The real opener refuses anything that is not a web or mail address.
    platform::SdlUrlOpener opener;
    EXPECT_FALSE(opener.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));
}

}  // namespace
