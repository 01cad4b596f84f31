// The thirteen sound effects, by effect number (0 = taps ... 12 = a switch block closing).
#pragma once

#include "audio/synth/Dsp.h"

namespace audio::synth {

class EffectSynth {
public:
    static constexpr int EFFECT_COUNT = 13;
    // Effect `index` exactly LengthSeconds(index) long, peak below 1.
    static Buffer Render(int index);
    static double LengthSeconds(int index);
};

}  // namespace audio::synth
