// Music and effects from the scene's AudioLibrary through SDL2_mixer: effects overlap on their own
// channels, one music track plays at a time on a channel kept for it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Devices.h"

struct Mix_Chunk;

namespace platform {

class SdlAudioDevice : public engine::IAudioDevice {
public:
    // Opens the audio output; null (with the reason) when the machine has none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Clips are converted to the output format on first use; effects are kept, music only while
    // its track is the one playing.
    void PlayEffect(int effectId, const engine::AudioClip* clip, float volume) override;
    // Replaces the track playing (the same track starts again); loops when the clip says so.
    void PlayMusic(int trackId, const engine::AudioClip* clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PauseMusic(bool paused) override;

    // Effects sounding now, and whether a music track is playing (paused counts as playing).
    int PlayingEffects() const;
    bool MusicPlaying() const;

private:
    struct Converted {
        std::vector<uint8_t> data;
        Mix_Chunk* chunk = nullptr;
        size_t sourceSamples = 0;
    };
    SdlAudioDevice() = default;
    Mix_Chunk* _Chunk(std::map<int, Converted>& cache, int id, const engine::AudioClip* clip);

    int _frequency = 44100;
    uint16_t _format = 0;
    int _channels = 2;
    float _musicVolume = 1.0f;
    std::map<int, Converted> _effects;
    std::map<int, Converted> _music;
};

}  // namespace platform
