// The synthesiser's voices: each adds one note into a float buffer at a start time in seconds.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/synth/Dsp.h"

namespace audio::synth {

class Instruments {
public:
    // Struck bar: a fundamental with a fast-dying fourth partial and a click. `decay` scales the ring.
    static void Marimba(Track& out, double start, float hz, float velocity, float decay = 1.0f);
    // Glockenspiel-like bell: inharmonic partials with long rings.
    static void Bell(Track& out, double start, float hz, float velocity, float decay = 1.0f);
    // Round synth bass with a short pluck.
    static void Bass(Track& out, double start, float hz, float seconds, float velocity);
    // Soft detuned triangles with slow attack, for a held chord of the given frequencies.
    static void Pad(Track& out, double start, const std::vector<float>& hz, float seconds, float velocity);
    // Chiptune lead: band-limited pulse with a touch of vibrato, softened by a low-pass.
    static void Chip(Track& out, double start, float hz, float seconds, float velocity, float duty = 0.25f);
    static void Kick(Track& out, double start, float velocity);
    static void Hat(Track& out, double start, float velocity, uint32_t seed);
    static void Snare(Track& out, double start, float velocity, uint32_t seed);
    // Band-passed noise whose centre moves from fromHz to toHz: whooshes.
    static void Whoosh(Track& out, double start, float seconds, float fromHz, float toHz, float velocity,
                       uint32_t seed);
    // A pitch glide on a sine (triangle when `bright`), with a quick attack and smooth fade.
    static void Glide(Track& out, double start, float seconds, float fromHz, float toHz, float velocity,
                      bool bright = false);
};

}  // namespace audio::synth
