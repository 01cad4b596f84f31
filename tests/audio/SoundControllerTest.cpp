// Effects, music and vibration through the recording devices: repeat intervals on the game clock,
// stored volumes and switches, bad numbers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Log.h"
#include "engine/Scene.h"
#include "flow/GameServices.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "support/DeviceRecorders.h"

namespace {

// Drives effects, music and vibration against recording devices and checks what reaches them. The
// fixture points the save at a fresh temporary folder, captures log messages and adds the sound
// controller to a scene; from then on time moves only when a test ticks that scene. A typical test
// waits out earlier intervals, changes a stored setting, makes a request, then compares the
// recorder's lists with the expected ones. The recorders accumulate over a whole test, so cases
// that share one clear the list first.
constexpr float FRAME = 1.0f / 60.0f;

class SoundTest : public testing::Test {
protected:
    // The order matters: the save is bound to its folder before the controller is created from the
    // game's context, and the log sink is in place by then, so messages from the controller's
    // start are captured too.
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-audio-XXXXXX";
        // mkdtemp writes the generated suffix over the X characters in place, which is why it gets
        // the string's own buffer; the path is only usable afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        game.save.InitAt(dir);
        base::Log::SetSink([this](base::LogLevel, std::string_view m) { log.emplace_back(m); });
        sound = &scene.CreateObject("Sound").AddComponent<SoundController>(game.Context());
    }
    void TearDown() override {
        // The sink captures this fixture, so it is detached before the members it writes to are
        // destroyed.
        base::Log::SetSink(nullptr);
        // With an error code, a failed removal is ignored rather than thrown out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Advances the scene by whole frames until `seconds` of game time have passed.
    void Wait(double seconds) {
        // The small allowance keeps rounding from adding a frame: 0.1 s is six frames, not seven.
        // Other waits round up, so 0.03 s becomes two frames (0.033 s) and 0.06 s becomes four
        // (0.067 s). A wait of 0 ticks nothing.
        const double until = scene.time().time + seconds - 1e-9;
        // The frame limit ends the loop even if game time stands still, as it would with a time
        // scale of zero.
        for (int i = 0; i < 100000 && scene.time().time < until; ++i) scene.Tick(FRAME);
    }
    std::vector<int> EffectIds() const {
        std::vector<int> ids;
        for (const auto& p : devices.audio.effects) ids.push_back(p.id);
        return ids;
    }

    std::string dir;
    std::vector<std::string> log;
    // Declared ahead of the game and the scene, so the recorders are constructed before both and
    // destroyed after both.
    DeviceRecorders devices;
    GameServices game;  // before the scene, whose components refer to it
    engine::Scene scene;
    SoundController* sound = nullptr;
};

TEST_F(SoundTest, RegistersItselfAsTheSoundController) {
    EXPECT_EQ(game.controllers.Sound(), sound);
    EXPECT_EQ(sound->se.Data(SeList::ID_013).interval, 0.05f);
    EXPECT_EQ(sound->bgm.Data(BgmList::ID_004).volume, 1.0f);
}

TEST_F(SoundTest, AnEffectRepeatsOnlyAfterItsInterval) {
    struct Case {
        const char* what;
        double gap;
        std::vector<int> second;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"same effect 0.03 s later", 0.03, {SeList::ID_001}, {SeList::ID_001}},
        {"same effect 0.06 s later", 0.06, {SeList::ID_001}, {SeList::ID_001, SeList::ID_001}},
        {"another effect in the same frame", 0.0, {SeList::ID_006}, {SeList::ID_001, SeList::ID_006}},
        {"the same effect twice in one frame", 0.0, {SeList::ID_001}, {SeList::ID_001}},
    };
    for (const Case& c : cases) {
        // Lets the interval left by the previous case run out, so the first effect of each case
        // sounds. The list is cleared only after that.
        Wait(0.2);
        devices.audio.effects.clear();
        sound->PlaySe(SeList::ID_001, 0.0f);
        Wait(c.gap);
        for (int id : c.second) sound->PlaySe(id, 0.0f);
        EXPECT_EQ(EffectIds(), c.expected) << c.what;
    }
}

// A new list behaves as if each effect had just played. The third request also shows that a
// refused one does not restart the interval: it comes only 0.033 s after the second, yet it
// sounds.
TEST_F(SoundTest, NothingSoundsInTheFirstIntervalAfterTheListIsBuilt) {
    sound->PlaySe(SeList::ID_004, 0.0f);
    Wait(2.0 / 60.0);  // 0.033 s
    sound->PlaySe(SeList::ID_004, 0.0f);
    EXPECT_TRUE(devices.audio.effects.empty());
    Wait(2.0 / 60.0);  // 0.067 s
    sound->PlaySe(SeList::ID_004, 0.0f);
    EXPECT_EQ(EffectIds(), std::vector<int>{SeList::ID_004});
}

TEST_F(SoundTest, TheIntervalRunsOnTheGameClock) {
    Wait(0.2);
    scene.time().timeScale = 0.25f;  // 0.06 s of real time is only 0.015 s of game time
    sound->PlaySe(SeList::ID_008, 0.0f);
    // Ticks are counted here because Wait measures game time and would run four times as many
    // frames at this scale.
    for (int i = 0; i < 4; ++i) scene.Tick(FRAME);
    sound->PlaySe(SeList::ID_008, 0.0f);
    EXPECT_EQ(devices.audio.effects.size(), 1u);
}

TEST_F(SoundTest, EffectVolumeFollowsTheStoredSetting) {
    Wait(0.2);
    game.save.SetSeValue(0.5f);
    sound->PlaySe(SeList::ID_002, 0.0f);
    ASSERT_EQ(devices.audio.effects.size(), 1u);
    EXPECT_FLOAT_EQ(devices.audio.effects[0].volume, 0.5f);

    // Muted: the request is silent but still counts, so it blocks a repeat.
    game.save.SetSeValue(0.0f);
    Wait(0.1);
    sound->PlaySe(SeList::ID_002, 0.0f);
    Wait(0.02);
    game.save.SetSeValue(1.0f);
    sound->PlaySe(SeList::ID_002, 0.0f);
    ASSERT_EQ(devices.audio.effects.size(), 2u);
    EXPECT_FLOAT_EQ(devices.audio.effects[1].volume, 0.0f);
}

TEST_F(SoundTest, DelayedEffectsWaitInRealTime) {
    Wait(0.2);
    sound->PlaySe(SeList::ID_012, 0.4f);
    // A negative delay never reaches the device: after 0.45 s in all, only the other effect has
    // been recorded.
    sound->PlaySe(SeList::ID_011, -1.0f);
    Wait(0.35);
    EXPECT_TRUE(devices.audio.effects.empty());
    Wait(0.1);
    EXPECT_EQ(EffectIds(), std::vector<int>{SeList::ID_012});
}

TEST_F(SoundTest, EffectNumbersOutsideTheListAreRefused) {
    Wait(0.2);
    for (int id : {-1, 13}) sound->PlaySe(id, 0.0f);
    EXPECT_TRUE(devices.audio.effects.empty());
    // Exactly one message per refused number; the assertion also protects the two index reads
    // below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "ID not allowed.-1");
    EXPECT_EQ(log[1], "ID not allowed.13");
}

TEST_F(SoundTest, MusicPlaysByNumberAtTheStoredVolume) {
    game.save.SetBgmValue(0.6f);
    sound->PlayBgm(BgmList::ID_004);
    ASSERT_EQ(devices.audio.music.size(), 1u);
    EXPECT_EQ(devices.audio.music[0].id, BgmList::ID_004);
    EXPECT_FLOAT_EQ(devices.audio.music[0].volume, 0.6f);

    // The settings slider rescales the playing track at once.
    game.save.SetBgmValue(0.25f);
    sound->SetupBgmVolume();
    EXPECT_FLOAT_EQ(devices.audio.musicVolumes.back(), 0.25f);

    // A refused number leaves the current track alone: nothing new is started and the playing id
    // stays as it was.
    sound->PlayBgm(4);
    EXPECT_EQ(devices.audio.music.size(), 1u);
    EXPECT_EQ(sound->bgm.PlayId(), BgmList::ID_004);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ID not allowed.4");

    sound->PlayBgm(BgmList::ID_004);  // the same track starts again from the beginning
    EXPECT_EQ(devices.audio.music.size(), 2u);
    EXPECT_FLOAT_EQ(devices.audio.music[1].volume, 0.25f);

    sound->PauseBgm(true);
    sound->PauseBgm(false);
    sound->StopBgm();
    EXPECT_EQ(devices.audio.pauses, (std::vector<bool>{true, false}));
    // The count covers the whole test, so starting the same track again above did not send the
    // device a stop.
    EXPECT_EQ(devices.audio.stops, 1);
}

TEST_F(SoundTest, VibrationsShareOneIntervalAndFollowTheSetting) {
    using TYPE = VibrationUtil::TYPE;
    Wait(0.2);
    // A reference to the recorder's own list, so clearing it resets what the device has recorded.
    auto& v = devices.haptics.vibrations;
    struct Case {
        TYPE type;
        int ms;
    };
    for (const Case& c : {Case{TYPE::LONG, 100}, Case{TYPE::MIDDLE, 20}, Case{TYPE::SHORT, 5}}) {
        v.clear();
        game.vibration.DoVibration(c.type);
        EXPECT_EQ(v, std::vector<int>{c.ms});
        Wait(0.06);
    }

    v.clear();
    game.vibration.DoVibration(TYPE::LONG);
    Wait(0.02);
    game.vibration.DoVibration(TYPE::SHORT);
    EXPECT_EQ(v, std::vector<int>{100}) << "a short one 0.02 s after a long one is dropped";

    // A value outside the enumeration vibrates nothing but still takes the interval.
    Wait(0.1);
    v.clear();
    game.vibration.DoVibration(static_cast<TYPE>(7));
    game.vibration.DoVibration(TYPE::SHORT);
    EXPECT_TRUE(v.empty());

    Wait(0.1);
    game.save.SetVibration(false);
    // With the setting off, a request leaves the last time untouched, unlike the out-of-range
    // value above, which uses up the interval.
    const double last = game.vibration.LastTime();
    game.vibration.DoVibration(TYPE::LONG);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(game.vibration.LastTime(), last);
    // Switched back on so that the device's missing ability is the only thing left to block the
    // next request; the refused one above took no interval.
    game.save.SetVibration(true);

    devices.haptics.canVibrate = false;
    game.vibration.DoVibration(TYPE::LONG);
    EXPECT_TRUE(v.empty());
}

}  // namespace
