// Synthesises every effect and music track at start-up and files them in the audio library.
#pragma once

#include <vector>

#include "audio/synth/Dsp.h"
#include "engine/assets/AudioLibrary.h"

namespace audio::synth {

class Sound {
public:
    // Effects under SeList numbers, music under BgmList numbers (music loops), 44.1 kHz mono 16-bit.
    // Into `library` (a scene's).
    static void SynthesizeAll(engine::AudioLibrary& library);
    static void SynthesizeEffects(engine::AudioLibrary& library);
    // One music track (0..3), for a track asked for before SynthesizeAll ran.
    static void SynthesizeMusic(engine::AudioLibrary& library, int index);
    // Float samples to a clip: scaled to 16 bits and limited to its range.
    static engine::AudioClip ToClip(const Buffer& samples, bool loop);
    // The loudest music sample, below the effects' so effects stay on top.
    static constexpr float MUSIC_PEAK = 0.7f;
};

}  // namespace audio::synth
