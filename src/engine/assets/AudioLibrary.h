// Sound made at start-up: effect and music clips by number, as 16-bit mono PCM.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

struct AudioClip {
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
    bool loop = false;             // music loops, effects do not
};

// Each scene owns one (Scene::audio()); the game synthesises its sound into it.
class AudioLibrary {
public:
    void AddEffect(int id, AudioClip clip) { _effects[id] = std::move(clip); }
    void AddMusic(int id, AudioClip clip) { _music[id] = std::move(clip); }
    const AudioClip* Effect(int id) const;
    const AudioClip* Music(int id) const;

private:
    std::map<int, AudioClip> _effects;
    std::map<int, AudioClip> _music;
};

}  // namespace engine
