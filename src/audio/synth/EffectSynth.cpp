// Effects: each a few voices placed by hand, short enough to repeat often without tiring.
#include "audio/synth/EffectSynth.h"

#include <algorithm>
#include <cmath>

#include "audio/synth/Instruments.h"
#include "audio/synth/Reverb.h"

namespace audio::synth {
namespace {

float Hz(int midi) { return NoteHz(static_cast<float>(midi)); }

// Lengths in seconds, in effect order.
constexpr double LENGTH[EffectSynth::EFFECT_COUNT] = {0.1,  0.5, 0.28, 0.32, 0.28, 0.14, 0.24,
                                                      0.26, 1.1, 0.7,  1.0,  2.6,  0.4};

// Taps: a light wooden tick.
void Tap(Track& b) {
    Instruments::Marimba(b, 0.0, Hz(84), 0.8f, 0.12f);
    Instruments::Glide(b, 0.0, 0.03f, 2400.0f, 1800.0f, 0.15f);
}

// Accepted or liked: two rising bell notes.
void Accept(Track& b) {
    Instruments::Bell(b, 0.0, Hz(84), 0.6f, 0.35f);
    Instruments::Bell(b, 0.075, Hz(91), 0.7f, 0.4f);
    Instruments::Marimba(b, 0.075, Hz(79), 0.3f, 0.4f);
    Reverb::Apply(b.samples, 0.12f);
}

// The plus/minus switch turning: a quick upward flip ending in a click.
void Switch(Track& b) {
    Instruments::Glide(b, 0.0, 0.09f, 420.0f, 980.0f, 0.35f, true);
    Instruments::Whoosh(b, 0.0, 0.12f, 1500.0f, 4500.0f, 0.5f, 3);
    Instruments::Marimba(b, 0.085, Hz(79), 0.7f, 0.3f);
    Instruments::Marimba(b, 0.085, Hz(86), 0.25f, 0.2f);
}

// A window or page appearing: a rising whoosh with a soft tone.
void WindowIn(Track& b) {
    Instruments::Whoosh(b, 0.0, 0.26f, 500.0f, 3000.0f, 1.0f, 11);
    Instruments::Glide(b, 0.02, 0.22f, 520.0f, 880.0f, 0.18f);
}

// A window disappearing: the same, falling.
void WindowOut(Track& b) {
    Instruments::Whoosh(b, 0.0, 0.22f, 3000.0f, 450.0f, 0.9f, 12);
    Instruments::Glide(b, 0.0, 0.2f, 800.0f, 480.0f, 0.15f);
}

// Pieces sliding: a soft low knock (it plays on nearly every move, so it stays gentle).
void Move(Track& b) {
    Instruments::Glide(b, 0.0, 0.09f, 320.0f, 190.0f, 0.7f);
    Instruments::Marimba(b, 0.0, Hz(67), 0.25f, 0.15f);
    Instruments::Hat(b, 0.0, 0.08f, 5);
}

// Undo: a little falling "rewind" pair.
void Undo(Track& b) {
    Instruments::Glide(b, 0.0, 0.08f, 1300.0f, 900.0f, 0.4f, true);
    Instruments::Marimba(b, 0.0, Hz(81), 0.5f, 0.25f);
    Instruments::Marimba(b, 0.07, Hz(76), 0.55f, 0.35f);
}

// Merge: a bubble pop that rises into a bright note.
void Merge(Track& b) {
    Instruments::Glide(b, 0.0, 0.07f, 280.0f, 900.0f, 0.7f);
    Instruments::Marimba(b, 0.04, Hz(84), 0.6f, 0.35f);
    Instruments::Marimba(b, 0.04, Hz(91), 0.2f, 0.25f);
}

// Stage cleared: a sparkling arpeggio up to a held chord.
void Cleared(Track& b) {
    const int notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) Instruments::Bell(b, 0.065 * i, Hz(notes[i]), 0.45f, 0.5f);
    for (int n : {60, 64, 67}) Instruments::Marimba(b, 0.3, Hz(n), 0.35f, 1.2f);
    Instruments::Whoosh(b, 0.0, 0.4f, 2000.0f, 8000.0f, 0.25f, 21);
    Reverb::Apply(b.samples, 0.2f);
}

// A step of the result: one clear "ding" with its octave.
void ResultStep(Track& b) {
    Instruments::Bell(b, 0.0, Hz(93), 0.7f, 0.6f);
    Instruments::Bell(b, 0.0, Hz(81), 0.35f, 0.7f);
    Reverb::Apply(b.samples, 0.15f);
}

// The result burst: a soft "poof" and a shower of high glitter.
void Burst(Track& b) {
    Instruments::Whoosh(b, 0.0, 0.35f, 900.0f, 250.0f, 1.1f, 31);
    Instruments::Kick(b, 0.0, 0.35f);
    const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Noise pick(77);
    for (int i = 0; i < 12; ++i) {
        const int note = pentatonic[static_cast<int>(pick.Uniform(0.0f, 7.99f))];
        Instruments::Bell(b, 0.05 + 0.04 * i + pick.Uniform(0.0f, 0.02f), Hz(note), 0.22f * (1.0f - i / 14.0f), 0.25f);
    }
    Reverb::Apply(b.samples, 0.25f);
}

// The clear screen: a short fanfare over a snare roll.
void Fanfare(Track& b) {
    struct Hit {
        double at, len;
        int notes[3];
    };
    const Hit hits[] = {{0.0, 0.14, {67, 71, 74}},
                        {0.18, 0.14, {67, 71, 74}},
                        {0.36, 0.14, {72, 76, 79}},
                        {0.54, 0.3, {74, 78, 81}},
                        {0.9, 1.2, {79, 83, 86}}};
    for (const Hit& h : hits) {
        for (int n : h.notes) {
            Instruments::Chip(b, h.at, Hz(n), static_cast<float>(h.len), 0.3f, 0.5f);
            Instruments::Chip(b, h.at, Hz(n) * 1.004f, static_cast<float>(h.len), 0.15f, 0.25f);
        }
        Instruments::Bass(b, h.at, Hz(h.notes[0] - 24), static_cast<float>(h.len), 0.5f);
    }
    for (int i = 0; i < 10; ++i)
        Instruments::Snare(b, 0.5 + 0.04 * i, 0.12f + 0.03f * i, 40u + static_cast<uint32_t>(i));
    Instruments::Kick(b, 0.9, 0.7f);
    Instruments::Snare(b, 0.9, 0.5f, 60);
    const int sparkle[] = {91, 95, 98, 103};
    for (int i = 0; i < 4; ++i) Instruments::Bell(b, 0.95 + 0.08 * i, Hz(sparkle[i]), 0.25f, 0.6f);
    Reverb::Apply(b.samples, 0.22f, 1.2f);
}

// A switch block closing into a wall: a heavy wooden thunk.
void Thunk(Track& b) {
    Instruments::Kick(b, 0.0, 0.9f);
    Instruments::Glide(b, 0.0, 0.16f, 160.0f, 70.0f, 0.6f, true);
    Instruments::Whoosh(b, 0.0, 0.1f, 600.0f, 200.0f, 0.8f, 51);
    Instruments::Marimba(b, 0.0, Hz(43), 0.5f, 0.5f);
}

// How loud each effect ends up, so frequent ones sit under rare ones.
constexpr float PEAK[EffectSynth::EFFECT_COUNT] = {0.55f, 0.75f, 0.7f,  0.6f, 0.55f, 0.5f, 0.65f,
                                                   0.7f,  0.8f,  0.75f, 0.8f, 0.85f, 0.8f};

}  // namespace

double EffectSynth::LengthSeconds(int index) {
    if (index < 0 || index >= EFFECT_COUNT) return 0.0;
    return LENGTH[index];
}

Buffer EffectSynth::Render(int index) {
    if (index < 0 || index >= EFFECT_COUNT) return {};
    const size_t n = static_cast<size_t>(Samples(LENGTH[index]));
    Track track;
    track.samples.assign(n, 0.0f);
    track.limit = n;
    Track& b = track;
    switch (index) {
        case 0: Tap(b); break;
        case 1: Accept(b); break;
        case 2: Switch(b); break;
        case 3: WindowIn(b); break;
        case 4: WindowOut(b); break;
        case 5: Move(b); break;
        case 6: Undo(b); break;
        case 7: Merge(b); break;
        case 8: Cleared(b); break;
        case 9: ResultStep(b); break;
        case 10: Burst(b); break;
        case 11: Fanfare(b); break;
        case 12: Thunk(b); break;
        default: break;
    }
    Buffer& out = track.samples;
    // Fade the last 20 ms so a cut tail never clicks.
    const size_t fade = std::min(n, static_cast<size_t>(Samples(0.02)));
    for (size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0f) {
        const float k = PEAK[index] / peak;
        for (float& s : out) s *= k;
    }
    return std::move(out);
}

}  // namespace audio::synth
