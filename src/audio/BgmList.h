// The four music tracks by number; one plays at a time.
#pragma once

#include <array>
#include <cstddef>

class SaveManager;
namespace engine {
class AudioLibrary;
}

class BgmList {
public:
    static constexpr int ID_001 = 0;  // start-up, title and menu
    static constexpr int ID_002 = 1;  // playing a stage
    static constexpr int ID_003 = 2;  // the clear screen
    static constexpr int ID_004 = 3;  // the editor
    static constexpr int COUNT = 4;

    class BgmData {
    public:
        int audioClip = 0;  // the clip's number in the audio library
        float volume = 1.0f;
    };

    // The stored music volume comes from `save`.
    explicit BgmList(const SaveManager& save) : _save(save) { _Init(); }
    // The tracks are in `library` (the scene's sound); without one the music is silent.
    void UseLibrary(engine::AudioLibrary* library) { _library = library; }
    // Starts track `id` from the beginning (also when it already plays) at the stored volume.
    void Play(int id);
    void Stop();
    void Pause(bool isPaused);
    // Player volume = stored music volume × the volume of the track last started.
    void SetupVolume();
    // Makes sure the track's audio exists before it is played (synthesising it if need be, when
    // there is an audio device to play it).
    void LoadAudioData(int id);
    int PlayId() const { return _playId; }
    const BgmData& Data(int id) const { return _list[static_cast<size_t>(id)]; }

private:
    void _Init();
    float _Volume() const;

    const SaveManager& _save;
    engine::AudioLibrary* _library = nullptr;
    std::array<BgmData, COUNT> _list{};
    int _playId = 0;
};
