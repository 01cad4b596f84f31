// Recording stand-ins for the devices this machine lacks and for the piece looks.
#pragma once

#include <string>
#include <vector>

#include "core/ICharacterView.h"
#include "engine/Component.h"
#include "engine/Devices.h"

struct RecordingAudio : engine::IAudioDevice {
    std::vector<int> effects;
    std::vector<int> music;
    void PlayEffect(int id, float) override { effects.push_back(id); }
    void PlayMusic(int id, float) override { music.push_back(id); }
    void SetMusicVolume(float) override {}
    void PauseMusic(bool) override {}
};

struct RecordingHaptics : engine::IHaptics {
    std::vector<int> vibrations;
    bool CanVibrate() const override { return true; }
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

struct RecordingView : engine::Component, ICharacterView {
    std::vector<std::string>* log;
    explicit RecordingView(std::vector<std::string>* sharedLog) : log(sharedLog) {}
    void EffectParent(engine::GameObject*) override {}
    void SetupNumber(int number) override { last = number; }
    void SetupLock(bool) override {}
    void SetPos(Define::Tile, int, bool isAnime) override {
        if (isAnime) log->push_back("slide");
    }
    void MergeAction() override { log->push_back("merge:" + std::to_string(lastMergeNumber())); }
    int lastMergeNumber() const;
    int last = 0;
};
