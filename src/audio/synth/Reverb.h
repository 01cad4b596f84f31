// A small room: four damped combs into two all-passes (the classic Schroeder-Moorer layout).
#pragma once

#include <vector>

#include "audio/synth/Dsp.h"

namespace audio::synth {

class Reverb {
public:
    // `size` stretches the delays (1 = small room), `feedback` sets how long the tail rings.
    explicit Reverb(float size = 1.0f, float feedback = 0.78f, float damping = 0.25f);
    float Process(float x);
    // Mixes a wet share of the reverb into `signal` in place (the tail beyond the end is lost).
    static void Apply(Buffer& signal, float wet, float size = 1.0f, float feedback = 0.78f);
    // For loops: the end of the loop runs through first, so its tail rings into the start.
    static void ApplyLooped(Buffer& signal, float wet, float size = 1.0f, float feedback = 0.78f);

private:
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t pos = 0;
    };
    Comb _combs[4];
    AllPass _allPasses[2];
    float _feedback;
    float _damping;
};

}  // namespace audio::synth
