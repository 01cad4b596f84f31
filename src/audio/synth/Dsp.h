// Small signal helpers for the synthesiser: a sine table, band-limited square, noise, filters.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace audio::synth {

constexpr int SAMPLE_RATE = 44100;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

using Buffer = std::vector<float>;

// Samples being mixed, with a length past which voices stop rendering (an effect's end, a loop's
// end plus the tail that wraps round), so long rings never cost more than can be heard.
struct Track {
    Buffer samples;
    size_t limit = static_cast<size_t>(-1);
};

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * SAMPLE_RATE)); }

// Sine of a phase in turns (0..1 is one period), from a table: std::sin per sample is the slow part.
inline float Sine(float phase) {
    static const std::array<float, 4097> table = [] {
        std::array<float, 4097> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(TWO_PI * static_cast<float>(i) / 4096.0f);
        return t;
    }();
    phase -= std::floor(phase);
    const float x = phase * 4096.0f;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    return table[static_cast<size_t>(i)] + (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

// Removes the step's aliasing at a discontinuity (t: phase in turns, dt: phase step).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Square(float phase, float dt, float duty) {
    phase -= std::floor(phase);
    float v = phase < duty ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    float shifted = phase + 1.0f - duty;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    return v;
}

inline float Triangle(float phase) {
    phase -= std::floor(phase);
    return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
}

// Deterministic white noise in [-1, 1], so every start-up makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }
    float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t _state;
};

// One-pole low-pass; High() gives the matching high-pass of the same input.
class OnePole {
public:
    explicit OnePole(float cutoffHz = 1000.0f) { SetCutoff(cutoffHz); }
    void SetCutoff(float hz) { _a = 1.0f - std::exp(-TWO_PI * hz / static_cast<float>(SAMPLE_RATE)); }
    float Low(float x) { return _y += _a * (x - _y); }
    float High(float x) { return x - Low(x); }

private:
    float _a = 0.1f;
    float _y = 0.0f;
};

// State-variable band-pass, for swept noise.
class BandPass {
public:
    float Process(float x, float centerHz, float q) {
        const float f = 2.0f * Sine(std::fmin(centerHz, 16000.0f) / (2.0f * static_cast<float>(SAMPLE_RATE)));
        const float damp = 1.0f / q;
        _low += f * _band;
        const float high = x - _low - damp * _band;
        _band += f * high;
        return _band;
    }

private:
    float _low = 0.0f;
    float _band = 0.0f;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// A decaying sine as a rotating complex number: one complex multiply a sample, the decay built in.
class Resonator {
public:
    Resonator(float hz, float tau, float amplitude, float phaseTurns = 0.0f) {
        const float w = TWO_PI * hz / static_cast<float>(SAMPLE_RATE);
        const float k = tau > 0.0f ? std::exp(-1.0f / (tau * static_cast<float>(SAMPLE_RATE))) : 0.0f;
        _mr = k * std::cos(w);
        _mi = k * std::sin(w);
        _re = amplitude * std::cos(TWO_PI * phaseTurns);
        _im = amplitude * std::sin(TWO_PI * phaseTurns);
    }
    float Next() {
        const float re = _re * _mr - _im * _mi;
        _im = _re * _mi + _im * _mr;
        _re = re;
        return _im;
    }

private:
    float _re, _im, _mr, _mi;
};

}  // namespace audio::synth
