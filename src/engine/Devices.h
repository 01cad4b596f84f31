// Device services the platform layer provides; each has a neutral answer when a device lacks it.
#pragma once

#include <string>

namespace engine {

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual void PlayEffect(int effectId, float volume) = 0;
    virtual void PlayMusic(int trackId, float volume) = 0;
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

// The services in use; null means the device has none and calls are dropped.
struct Devices {
    static IAudioDevice* Audio();
    static void SetAudio(IAudioDevice* audio);
    static IHaptics* Haptics();
    static void SetHaptics(IHaptics* haptics);
};

}  // namespace engine
