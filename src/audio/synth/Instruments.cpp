// Voices: phase accumulators and multiplicative envelopes, so a note costs a few operations a sample.
#include "audio/synth/Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio::synth {
namespace {

// Adds notes to a track by summing into the samples already there, so voices can overlap freely.
// Each voice works out its length in samples, asks Reserve for that room, then loops over what was
// granted. Most envelopes are running products: a factor from DecayFactor is multiplied in once a
// sample instead of calling exp each time. Marimba and Bell use Resonator instead, which carries
// its decay inside it. Oscillators, filters and noise start afresh in each call, so no note
// depends on the one before it.
constexpr float DT = 1.0f / static_cast<float>(SAMPLE_RATE);

// Room for up to n samples from `first`, within the track's limit; n becomes what fits.
float* Reserve(Track& out, size_t first, size_t& n) {
    // A start at or past the limit sets n to 0, so the caller's loops do not run and the returned
    // pointer is never written through.
    if (first >= out.limit) {
        n = 0;
        return out.samples.data();
    }
    // The subtraction cannot wrap, because first is below the limit here. With a limit of 1000, a
    // start of 900 and n of 500, n becomes 100 and the note is cut there.
    n = std::min(n, out.limit - first);
    // Growing may move the storage, so a pointer from Reserve holds only until the next call on
    // the same track. New samples start silent, ready to be added to.
    if (out.samples.size() < first + n) out.samples.resize(first + n, 0.0f);
    return out.samples.data() + first;
}

// A negative start is moved to sample 0, so the note plays late but whole instead of losing its
// beginning.
size_t StartIndex(double start) { return static_cast<size_t>(std::max<long>(0, std::lround(start * SAMPLE_RATE))); }

// Per-sample factor of an exponential decay with time constant tau seconds.
float DecayFactor(float tau) { return std::exp(-DT / tau); }

}  // namespace

void Instruments::Marimba(Track& out, double start, float hz, float velocity, float decay) {
    // Higher bars ring shorter, as real ones do.
    const float tau = decay * 0.42f * std::pow(261.6f / hz, 0.35f);
    // After 6.9 time constants a decay is down to about a thousandth, or -60 dB. At 261.6 Hz with
    // decay 1, tau is 0.42 s and the note lasts 2.9 s; the cap of 4 s bounds low notes with a long
    // decay.
    size_t n = static_cast<size_t>(std::min(4.0f, tau * 6.9f) * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    Resonator r1(hz, tau, velocity), r2(hz * 3.93f, tau * 0.16f, velocity * 0.32f),
        r3(hz * 9.9f, 0.006f, velocity * 0.12f);
    const size_t attack = std::min(n, static_cast<size_t>(0.0015f * SAMPLE_RATE));
    for (size_t i = 0; i < attack; ++i)
        o[i] += static_cast<float>(i) / static_cast<float>(attack) * (r1.Next() + r2.Next() + r3.Next());
    // The third resonator has a time constant of 6 ms, so by 50 ms it has faded through more than
    // eight of them and the last loop can drop it. The loops continue one another: each resonator
    // still in use must step exactly once a sample to keep its phase and decay.
    const size_t clickEnd = std::min(n, static_cast<size_t>(0.05f * SAMPLE_RATE));
    for (size_t i = attack; i < clickEnd; ++i) o[i] += r1.Next() + r2.Next() + r3.Next();
    for (size_t i = clickEnd; i < n; ++i) o[i] += r1.Next() + r2.Next();
}

void Instruments::Bell(Track& out, double start, float hz, float velocity, float decay) {
    static constexpr float RATIO[4] = {1.0f, 2.76f, 5.4f, 8.93f};
    static constexpr float AMP[4] = {1.0f, 0.42f, 0.2f, 0.09f};
    static constexpr float TAU[4] = {0.9f, 0.42f, 0.2f, 0.1f};
    const float tau0 = TAU[0] * decay;
    // With decay 1 this asks for 6.2 s, so the cap of 5 s applies; at decay 0.5 the bell gets its
    // full 3.1 s.
    size_t n = static_cast<size_t>(std::min(5.0f, tau0 * 6.9f) * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    Resonator r[4] = {{hz * RATIO[0], TAU[0] * decay, velocity * AMP[0]},
                      {hz * RATIO[1], TAU[1] * decay, velocity * AMP[1]},
                      {hz * RATIO[2], TAU[2] * decay, velocity * AMP[2]},
                      {hz * RATIO[3], TAU[3] * decay, velocity * AMP[3]}};
    const size_t attack = std::min(n, static_cast<size_t>(0.001f * SAMPLE_RATE));
    for (size_t i = 0; i < attack; ++i) {
        o[i] += static_cast<float>(i) / static_cast<float>(attack) *
                (r[0].Next() + r[1].Next() + r[2].Next() + r[3].Next());
    }
    // The upper partials are gone (below -60 dB) long before the fundamental.
    const size_t upper = std::min(n, static_cast<size_t>(TAU[2] * decay * 6.9f * SAMPLE_RATE));
    for (size_t i = attack; i < upper; ++i) o[i] += r[0].Next() + r[1].Next() + r[2].Next() + r[3].Next();
    for (size_t i = upper; i < n; ++i) o[i] += r[0].Next() + r[1].Next();
}

void Instruments::Bass(Track& out, double start, float hz, float seconds, float velocity) {
    const float release = 0.06f;
    size_t n = static_cast<size_t>((seconds + release) * SAMPLE_RATE);
    // Counted from the requested length, not from what Reserve grants, so a note clipped by the
    // limit is cut off without its release being moved earlier.
    const size_t hold = static_cast<size_t>(seconds * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    // A quarter of the release time as time constant leaves about 2% of the level when the note
    // ends.
    const float kd = DecayFactor(0.18f), kr = DecayFactor(release / 4.0f);
    float pluck = 1.0f, rel = 1.0f;
    OnePole lp(900.0f);
    const float step = hz * DT;
    const size_t attack = static_cast<size_t>(0.004f * SAMPLE_RATE);
    for (size_t i = 0; i < n; ++i) {
        const float p = step * static_cast<float>(i);
        // The pluck envelope lowers the level from 1 to 0.55 and also fades out the triangle an
        // octave up, so the note grows duller as it grows quieter.
        const float body = 0.55f + 0.45f * pluck;
        const float a = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float v = Sine(p) + 0.35f * pluck * Triangle(p * 2.0f) + 0.12f * Sine(p * 3.0f);
        o[i] += velocity * a * body * rel * lp.Low(v);
        pluck *= kd;
        if (i >= hold) rel *= kr;
    }
}

void Instruments::Pad(Track& out, double start, const std::vector<float>& hz, float seconds, float velocity) {
    // Short chords get a shorter attack, so the swell is over before the release begins: a chord
    // of 0.5 s rises for 0.2 s.
    const float attack = std::min(0.35f, seconds * 0.4f), release = 0.5f;
    size_t n = static_cast<size_t>((seconds + release) * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    // Three slightly detuned triangles per chord note, one filter for the whole chord.
    std::vector<float> steps, phases;
    for (float f : hz) {
        for (float detune : {1.0f, 1.0035f, 0.9965f}) {
            steps.push_back(f * detune * DT);
            // Start phases step by 0.29 turns, so the detuned copies of a note do not begin in
            // step.
            phases.push_back(static_cast<float>(phases.size()) * 0.29f);
        }
    }
    OnePole lp(1400.0f);
    const size_t attackN = static_cast<size_t>(attack * SAMPLE_RATE), hold = static_cast<size_t>(seconds * SAMPLE_RATE);
    const float kr = DecayFactor(release / 5.0f);
    const float level = velocity * 0.3f;
    float rel = 1.0f;
    const size_t voices = steps.size();
    for (size_t i = 0; i < n; ++i) {
        float v = 0.0f;
        for (size_t k = 0; k < voices; ++k) {
            float p = phases[k] + steps[k];
            if (p >= 1.0f) p -= 1.0f;
            phases[k] = p;
            v += std::fabs(p - 0.5f);
        }
        // Each triangle is 4 * |p - 0.5| - 1, with the scaling moved out of the inner loop. The
        // sum is not divided by the voice count, so more notes give a louder pad, and an empty
        // chord gives silence.
        v = 4.0f * v - static_cast<float>(voices);  // sum of triangles in -1..1
        float a = i < attackN ? static_cast<float>(i) / static_cast<float>(attackN) : 1.0f;
        // Smooths the straight ramp so that its slope is zero at both ends: 0.25 becomes 0.16 and
        // 0.5 stays 0.5.
        a = a * a * (3.0f - 2.0f * a);
        if (i >= hold) rel *= kr;
        o[i] += level * a * rel * lp.Low(v);
    }
}

void Instruments::Chip(Track& out, double start, float hz, float seconds, float velocity, float duty) {
    const float release = 0.07f;
    size_t n = static_cast<size_t>((seconds + release) * SAMPLE_RATE);
    const size_t hold = static_cast<size_t>(seconds * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    OnePole lp(3200.0f);
    const float kd = DecayFactor(0.25f), kr = DecayFactor(release / 5.0f);
    float decay = 1.0f, rel = 1.0f, phase = 0.0f;
    const size_t attack = static_cast<size_t>(0.005f * SAMPLE_RATE);
    const size_t vibratoStart = static_cast<size_t>(0.15f * SAMPLE_RATE);
    for (size_t i = 0; i < n; ++i) {
        // The vibrato sine starts from zero, so the pitch does not jump when it sets in after 0.15
        // s. At 440 Hz it swings by less than 2 Hz either way.
        const float vib =
            i > vibratoStart ? 1.0f + 0.004f * Sine(5.5f * DT * static_cast<float>(i - vibratoStart)) : 1.0f;
        // Square needs the step actually taken, vibrato included, because it sets the width of the
        // smoothing at each edge.
        const float dt = hz * vib * DT;
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
        const float a = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float level = 0.65f + 0.35f * decay;
        if (i >= hold) rel *= kr;
        o[i] += velocity * 0.5f * a * level * rel * lp.Low(Square(phase, dt, duty));
        decay *= kd;
    }
}

void Instruments::Kick(Track& out, double start, float velocity) {
    size_t n = static_cast<size_t>(0.32f * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    const float ka = DecayFactor(0.11f), kp = DecayFactor(0.035f);
    float amp = velocity, sweep = 1.0f, phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        // The pitch falls from 155 Hz towards 45 Hz, and is near 85 Hz after 35 ms. The phase is
        // summed because the frequency keeps changing, and may pass 1 since Sine wraps it.
        phase += (45.0f + 110.0f * sweep) * DT;
        o[i] += amp * Sine(phase);
        amp *= ka;
        sweep *= kp;
    }
}

void Instruments::Hat(Track& out, double start, float velocity, uint32_t seed) {
    size_t n = static_cast<size_t>(0.09f * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    Noise noise(seed);
    OnePole hp(7000.0f);
    const float k = DecayFactor(0.018f);
    float amp = velocity;
    for (size_t i = 0; i < n; ++i) {
        o[i] += amp * hp.High(noise.Next());
        amp *= k;
    }
}

void Instruments::Snare(Track& out, double start, float velocity, uint32_t seed) {
    size_t n = static_cast<size_t>(0.25f * SAMPLE_RATE);
    float* o = Reserve(out, StartIndex(start), n);
    Noise noise(seed);
    BandPass bp;
    const float kn = DecayFactor(0.055f), kt = DecayFactor(0.03f);
    // The noise outlasts the 185 Hz tone, so the drum's body is heard mainly at the start.
    float an = velocity, at = velocity * 0.6f;
    for (size_t i = 0; i < n; ++i) {
        o[i] += an * bp.Process(noise.Next(), 2200.0f, 1.2f) + at * Sine(185.0f * DT * static_cast<float>(i));
        an *= kn;
        at *= kt;
    }
}

void Instruments::Whoosh(Track& out, double start, float seconds, float fromHz, float toHz, float velocity,
                         uint32_t seed) {
    size_t n = static_cast<size_t>(seconds * SAMPLE_RATE);
    // Taken before Reserve can shorten n, so a clipped whoosh is cut off partway instead of having
    // its sweep squeezed into less time.
    const float total = static_cast<float>(n);
    float* o = Reserve(out, StartIndex(start), n);
    Noise noise(seed);
    BandPass bp;
    // Equal ratios a sample make the sweep even in pitch: from 500 to 3000 Hz, the halfway point
    // is about 1225 Hz. Both frequencies must be above zero.
    const float ratio = std::pow(toHz / fromHz, 1.0f / total);
    float hz = fromHz;
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / total;
        // The square root puts the peak a quarter of the way in, where Sine gets 0.25, and the
        // envelope returns to zero at the end.
        const float env = Sine(0.5f * std::sqrt(u));  // quick rise, long fall
        o[i] += velocity * env * env * bp.Process(noise.Next(), hz, 2.5f);
        hz *= ratio;
    }
}

void Instruments::Glide(Track& out, double start, float seconds, float fromHz, float toHz, float velocity,
                        bool bright) {
    size_t n = static_cast<size_t>(seconds * SAMPLE_RATE);
    const float total = static_cast<float>(n);
    float* o = Reserve(out, StartIndex(start), n);
    float phase = 0.0f;
    const float ratio = std::pow(toHz / fromHz, 1.0f / total);
    float step = fromHz * DT;
    const size_t attack = static_cast<size_t>(0.004f * SAMPLE_RATE);
    for (size_t i = 0; i < n; ++i) {
        const float u = static_cast<float>(i) / total;
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
        step *= ratio;
        // A triangle starts at its peak when the phase is 0, so without this ramp a bright glide
        // would open with a click.
        const float a = i < attack ? static_cast<float>(i) / static_cast<float>(attack) : 1.0f;
        const float fade = (1.0f - u) * (1.0f - u);
        o[i] += velocity * a * fade * (bright ? Triangle(phase) : Sine(phase));
    }
}

}  // namespace audio::synth
