// The thirteen sound effects by number, each with a volume and a minimum repeat interval.
#pragma once

#include <array>
#include <cstddef>

#include "engine/GameTime.h"

namespace engine {
class AudioLibrary;
}

class SaveManager;

class SeList {
public:
    static constexpr int ID_001 = 0;   // taps: buttons, editor chips, sliders
    static constexpr int ID_002 = 1;   // title tap accepted; a world stage liked
    static constexpr int ID_003 = 2;   // the plus/minus switch; template window header
    static constexpr int ID_004 = 3;   // a window or page appearing; transitions
    static constexpr int ID_005 = 4;   // a window disappearing; transitions
    static constexpr int ID_006 = 5;   // pieces moving
    static constexpr int ID_007 = 6;   // a step taken back
    static constexpr int ID_008 = 7;   // two pieces merging
    static constexpr int ID_009 = 8;   // the stage cleared
    static constexpr int ID_010 = 9;   // a step of the result
    static constexpr int ID_011 = 10;  // the result's burst
    static constexpr int ID_012 = 11;  // the clear screen
    static constexpr int ID_013 = 12;  // a switch block turning into a block
    static constexpr int COUNT = 13;

    class SeData {
    public:
        int audioClip = 0;  // the clip's number in the audio library
        float volume = 1.0f;
        float interval = 0.05f;  // seconds of game time before the effect may sound again
        double lastTime = 0.0;   // game time of the last play
    };

    // The stored effect volume comes from `save`.
    explicit SeList(const SaveManager& save) : _save(save) {}

    // Builds the list on `clock` (the scene's game clock) over `library` (the scene's sound);
    // every effect counts as just played.
    void Build(const engine::GameTime* clock, const engine::AudioLibrary* library);
    // Plays effect `id` once unless it sounded within its interval; volume × the stored effect volume.
    void PlayOneShot(int id);
    const SeData& Data(int id) const { return _list[static_cast<size_t>(id)]; }

private:
    double _Now() const { return _clock ? _clock->time : 0.0; }

    const SaveManager& _save;
    std::array<SeData, COUNT> _list{};
    const engine::GameTime* _clock = nullptr;
    const engine::AudioLibrary* _library = nullptr;
};
