// Device stand-ins for runs without the hardware: they do nothing audible or physical and
// record what they were asked, so headless runs and tests can check it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Devices.h"
#include "engine/PlatformServices.h"

namespace platform {

class SilentAudioDevice : public engine::IAudioDevice {
public:
    struct Call {
        std::string what;  // "effect", "music", "stop", "volume", "pause", "resume"
        int id = 0;
        float volume = 0.0f;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void PlayEffect(int effectId, const engine::AudioClip*, float volume) override {
        calls.push_back({"effect", effectId, volume});
    }
    void PlayMusic(int trackId, const engine::AudioClip*, float volume) override {
        musicTrack = trackId;
        calls.push_back({"music", trackId, volume});
    }
    void StopMusic() override {
        musicTrack = 0;
        calls.push_back({"stop", 0, 0.0f});
    }
    void SetMusicVolume(float volume) override { calls.push_back({"volume", 0, volume}); }
    void PauseMusic(bool paused) override { calls.push_back({paused ? "pause" : "resume", 0, 0.0f}); }

    int musicTrack = 0;  // the track that would be playing, 0 for none
    std::vector<Call> calls;
};

class RecordingHaptics : public engine::IHaptics {
public:
    bool CanVibrate() const override { return canVibrate; }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    bool canVibrate = true;
    std::vector<int> vibrations;
};

// A clipboard in memory: behaves like the system's within the run.
class MemoryClipboard : public engine::IClipboard {
public:
    std::string GetText() override { return text; }
    void SetText(const std::string& t) override { text = t; }
    std::string text;
};

class RecordingUrlOpener : public engine::IUrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Local notifications kept in a list: what is scheduled now, and every call in order.
class RecordingNotifications : public engine::INotifications {
public:
    struct Channel {
        std::string id, name, description;
        int importance = 0;
    };
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance) override {
        std::erase_if(channels, [&id](const Channel& c) { return c.id == id; });
        channels.push_back({id, name, description, importance});
        calls.push_back("channel " + id);
    }
    void Send(const engine::Notification& notification) override {
        scheduled.push_back(notification);
        calls.push_back("send " + notification.channelId + " " + std::to_string(notification.fireAfterSeconds));
    }
    void CancelAllScheduled() override {
        scheduled.clear();
        calls.push_back("cancel scheduled");
    }
    void CancelAllShown() override { calls.push_back("cancel shown"); }

    std::vector<Channel> channels;
    std::vector<engine::Notification> scheduled;
    std::vector<std::string> calls;
};

}  // namespace platform
