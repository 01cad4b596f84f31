// Music and effects through Web Audio: each clip becomes an AudioBuffer on first use; effects
// overlap freely, one music track loops. Browsers start audio only after a touch or key, so the
// context is resumed on the first one; music asked for before then starts with it.
#pragma once

#include <set>

#include "engine/Devices.h"

namespace platform::web {

class WebAudioDevice : public engine::IAudioDevice {
public:
    WebAudioDevice();
    void PlayEffect(int effectId, const engine::AudioClip* clip, float volume) override;
    void PlayMusic(int trackId, const engine::AudioClip* clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PauseMusic(bool paused) override;

private:
    // Copies a clip into its Web Audio buffer once; false when there is no clip or no audio.
    bool _Upload(int id, const engine::AudioClip* clip, bool music);

    std::set<int> _uploadedEffects;
    std::set<int> _uploadedMusic;
};

}  // namespace platform::web
