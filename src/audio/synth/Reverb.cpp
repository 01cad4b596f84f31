// Comb and all-pass delay lines.
#include "audio/synth/Reverb.h"

#include <algorithm>
#include <cmath>

namespace audio::synth {

Reverb::Reverb(float size, float feedback, float damping) : _feedback(feedback), _damping(damping) {
    static constexpr int COMB[4] = {1557, 1617, 1491, 1422};
    static constexpr int ALLPASS[2] = {556, 225};
    for (int i = 0; i < 4; ++i) _combs[i].line.assign(static_cast<size_t>(std::max(1.0f, COMB[i] * size)), 0.0f);
    for (int i = 0; i < 2; ++i) _allPasses[i].line.assign(static_cast<size_t>(std::max(1.0f, ALLPASS[i] * size)), 0.0f);
}

float Reverb::Process(float x) {
    float sum = 0.0f;
    for (Comb& c : _combs) {
        const float y = c.line[c.pos];
        c.store = y * (1.0f - _damping) + c.store * _damping;
        c.line[c.pos] = x + c.store * _feedback;
        if (++c.pos == c.line.size()) c.pos = 0;
        sum += y;
    }
    float v = sum * 0.25f;
    for (AllPass& a : _allPasses) {
        const float b = a.line[a.pos];
        a.line[a.pos] = v + b * 0.5f;
        if (++a.pos == a.line.size()) a.pos = 0;
        v = b - v;
    }
    return v;
}

void Reverb::Apply(Buffer& signal, float wet, float size, float feedback) {
    Reverb r(size, feedback);
    for (float& s : signal) s += wet * r.Process(s);
}

void Reverb::ApplyLooped(Buffer& signal, float wet, float size, float feedback) {
    Reverb r(size, feedback);
    // The tail has died away (below -60 dB) well within two seconds, so only the end of the loop
    // needs to run ahead to fill the delay lines as a previous pass would have.
    const size_t preroll = std::min(signal.size(), static_cast<size_t>(2 * SAMPLE_RATE));
    for (size_t i = signal.size() - preroll; i < signal.size(); ++i) r.Process(signal[i]);
    for (float& s : signal) s += wet * r.Process(s);
}

}  // namespace audio::synth
