// The four music loops: title and menu, play, clear screen, editor.
#pragma once

#include "audio/synth/Dsp.h"

namespace audio::synth {

class MusicSynth {
public:
    static constexpr int TRACK_COUNT = 4;
    // Track `index` (0 title, 1 play, 2 clear, 3 editor) as one seamless loop, peak below 1.
    static Buffer Render(int index);
    // The loop's exact length in seconds (whole bars at the track's tempo).
    static double LengthSeconds(int index);
};

}  // namespace audio::synth
