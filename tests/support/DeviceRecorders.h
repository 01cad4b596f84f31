// Recording stand-ins for the audio and vibration devices, which this machine lacks; shared by
// the test folders.
#pragma once

#include <string>
#include <vector>

#include "engine/Devices.h"

// Notes each call to the audio and vibration interfaces in lists that a test reads afterwards; no
// sound is played and the clip pointers are ignored. DeviceRecorders owns one recorder of each
// kind and registers their addresses for its own lifetime, so it must live as long as the code
// under test may use the devices.
struct RecordingAudio : engine::IAudioDevice {
    struct Play {
        int id;
        float volume;
    };
    // Effects and music go to separate lists, so the order between an effect and a piece of music
    // is not kept.
    std::vector<Play> effects;
    std::vector<Play> music;
    std::vector<float> musicVolumes;
    std::vector<bool> pauses;
    int stops = 0;
    void PlayEffect(int id, const engine::AudioClip*, float volume) override { effects.push_back({id, volume}); }
    void PlayMusic(int id, const engine::AudioClip*, float volume) override { music.push_back({id, volume}); }
    void StopMusic() override { ++stops; }
    void SetMusicVolume(float volume) override { musicVolumes.push_back(volume); }
    void PauseMusic(bool paused) override { pauses.push_back(paused); }
    std::vector<int> EffectIds() const {
        std::vector<int> ids;
        for (const Play& p : effects) ids.push_back(p.id);
        return ids;
    }
};

struct RecordingHaptics : engine::IHaptics {
    std::vector<int> vibrations;
    // This only sets the answer of CanVibrate(); Vibrate() records its call even when it is false.
    bool canVibrate = true;
    bool CanVibrate() const override { return canVibrate; }
    void Vibrate(int ms) override { vibrations.push_back(ms); }
};

// Installs the recorders for one test and removes them afterwards.
struct DeviceRecorders {
    RecordingAudio audio;
    RecordingHaptics haptics;
    DeviceRecorders() {
        engine::Devices::SetAudio(&audio);
        engine::Devices::SetHaptics(&haptics);
    }
    ~DeviceRecorders() {
        engine::Devices::SetAudio(nullptr);
        engine::Devices::SetHaptics(nullptr);
    }
};
