// Device services the platform layer provides; each has a neutral answer when a device lacks it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct AudioClip;

// Clips come from the caller's audio library (the scene's); `clip` is null when it has none under
// that number, and the device then stays silent. The number names the clip for the device's own
// cache of converted sound.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void PlayEffect(int effectId, const AudioClip* clip, float volume) = 0;
    virtual void PlayMusic(int trackId, const AudioClip* clip, float volume) = 0;
    // Stops the music track; a device that plays none has nothing to stop.
    virtual void StopMusic() {}
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PauseMusic(bool paused) = 0;
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool CanVibrate() const = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

// One local notification: shown on its channel once `fireAfterSeconds` have passed from the
// moment it is sent (the device's own clock counts them).
struct Notification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int badgeNumber = 0;
    int64_t fireAfterSeconds = 0;
};

// The device's local notifications, which it shows while the game is not running.
class INotifications {
public:
    virtual ~INotifications() = default;
    // A channel groups notifications for the player's system settings; registering one again
    // updates it. Importance 4 is high.
    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                                 int importance) = 0;
    virtual void Send(const Notification& notification) = 0;
    // Every notification of the game that has not been shown yet.
    virtual void CancelAllScheduled() = 0;
    // Every notification of the game that is being shown now.
    virtual void CancelAllShown() = 0;
};

// The services in use; null means the device has none and calls are dropped.
struct Devices {
    static IAudioDevice* Audio();
    static void SetAudio(IAudioDevice* audio);
    static IHaptics* Haptics();
    static void SetHaptics(IHaptics* haptics);
    static INotifications* Notifications();
    static void SetNotifications(INotifications* notifications);
};

}  // namespace engine
