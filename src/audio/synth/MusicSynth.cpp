// Music loops from short scores: a lead line, chords (pad and arpeggio), a bass figure and light drums.
#include "audio/synth/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/synth/Instruments.h"
#include "audio/synth/Reverb.h"
#include "audio/synth/Score.h"

namespace audio::synth {
namespace {

// Renders a music loop by turning a score's text and patterns into calls on Instruments, all
// summed into one track. Render places the two melodic lines first, then pad, bass and arpeggio
// bar by bar from the chords, then the drums. Times are counted in eighth notes derived from the
// tempo, which keeps the parts aligned. Notes may ring past the loop's end; that tail is folded
// back onto the beginning before the reverb, so the loop can repeat without cutting them off.
enum class VOICE { MARIMBA, BELL, CHIP };

// One loop as data. The bass, arpeggio and drum patterns cover a single bar and repeat in each
// one, while the chords and melodic lines run through the whole loop. Levels are passed on as note
// velocities, so they set the balance between the parts.
struct TrackScore {
    float bpm;
    int bars;
    const char* chords;  // one chord per bar
    const char* lead;    // eighth-note grid
    VOICE leadVoice;
    float leadLevel;
    // May be empty when counterLevel is 0, because Line returns before reading the text.
    const char* counter;  // optional second line
    VOICE counterVoice;
    float counterLevel;
    // Needs at least eight characters, since Render indexes it without checking the length. The
    // same holds for the arpeggio, which is read even when its level is 0.
    const char* bass;  // per bar, eighths: R root, F fifth, O octave, '.' rest
    float bassLevel;
    const char* arpeggio;  // per bar, eighths: digits index the chord tones, '.' rest
    float arpLevel;
    float padLevel;
    // This and the two patterns below need at least 16 characters each whenever drumLevel is above
    // 0.
    const char* kick;  // per bar, sixteenths: 'x' hit, '.' rest
    const char* snare;
    const char* hat;
    float drumLevel;
    float reverb;
};

// Title and menu: bright and friendly, C major.
const TrackScore TITLE = {
    112.0f,
    8,
    "C G Am F C G F G",
    "E5 G5 E5 C5 D5:2 E5:2  D5 B4 G4 B4 D5:3 -  C5 E5 A5 G5 E5:2 C5:2  A4 C5 F5 E5 D5:4 "
    "E5 G5 C6 B5 G5:2 E5:2  D5 G5 B5 A5 G5:2 D5:2  C5 F5 A5 G5 F5 E5 D5 C5  D5:2 G4:2 B4:2 D5:2",
    VOICE::MARIMBA,
    0.55f,
    "- - - - G4:4  - - - - G4:4  - - - - E4:4  - - - - F4:4  - - - - G4:4  - - - - B4:4  - - - - A4:4  - - - - B4:4",
    VOICE::BELL,
    0.12f,
    "R.F.O.F.",
    0.3f,
    "........",
    0.0f,
    0.16f,
    "x.......x.......",
    "....x.......x...",
    "..x...x...x...x.",
    0.18f,
    0.16f};

// Play: calm and unhurried, for thinking; F major, soft bells over marimba arpeggios.
const TrackScore PLAY = {92.0f,
                         8,
                         "Fmaj7 Am7 Dm7 C Bbmaj7 Am7 Gm7 C7",
                         "A5:3 G5 F5:2 C5:2  E5:4 -:2 C5 E5  F5:3 E5 D5:2 A4:2  G5:3 F5 E5:4 "
                         "D5:3 F5 A5:2 G5:2  E5:4 C5:2 E5:2  D5:2 F5:2 A5:2 G5:2  E5:2 G5:2 Bb4:2 C5:2",
                         VOICE::BELL,
                         0.34f,
                         "",
                         VOICE::MARIMBA,
                         0.0f,
                         "R...F...",
                         0.3f,
                         "01231213",
                         0.2f,
                         0.12f,
                         "x...............",
                         "................",
                         "..x...x...x...x.",
                         0.09f,
                         0.22f};

// Clear screen: celebration, G major, chip lead doubled by marimba, full drums.
const TrackScore CLEAR = {120.0f,
                          8,
                          "G D Em C G D C D",
                          "D5 G5 B5 G5 D6:2 B5:2  A5:2 F#5 A5 D6:2 A5:2  G5 E5 G5 B5 E6:2 D6:2  C6 B5 A5 G5 E5:2 G5:2 "
                          "B5:2 D6:2 B5:2 G5:2  A5 F#5 D5 F#5 A5:2 D6:2  E6:2 D6:2 C6:2 B5 A5  A5:2 B5 A5 F#5:2 D5:2",
                          VOICE::CHIP,
                          0.3f,
                          "D5 G5 B5 G5 D6:2 B5:2  A5:2 F#5 A5 D6:2 A5:2  G5 E5 G5 B5 E6:2 D6:2  C6 B5 A5 G5 E5:2 G5:2 "
                          "B5:2 D6:2 B5:2 G5:2  A5 F#5 D5 F#5 A5:2 D6:2  E6:2 D6:2 C6:2 B5 A5  A5:2 B5 A5 F#5:2 D5:2",
                          VOICE::MARIMBA,
                          0.3f,
                          "ROROFOFO",
                          0.26f,
                          "........",
                          0.0f,
                          0.12f,
                          "x.......x.......",
                          "....x.......x...",
                          "x.x.x.x.x.x.x.x.",
                          0.26f,
                          0.16f};

// Editor: playful and bouncy, D major, syncopated marimba with a chip answer.
const TrackScore EDIT = {
    104.0f,
    8,
    "D Bm G A D F#m G A",
    "F#5 - A5 F#5 - D5 E5:2  D5 - F#5 D5 - B4 C#5:2  B4 D5 G5 B5 A5:2 G5:2  E5:2 C#5:2 A4:2 -:2 "
    "A5 - F#5 A5 - D6 C#6:2  C#6 - A5 F#5 - A5 C#6:2  D6 B5 G5 B5 D6:2 B5:2  C#6:2 E5:2 A5:3 -",
    VOICE::MARIMBA,
    0.5f,
    "-:6 A4 B4  -:6 F#4 A4  -:6 B4 C#5  -:6 E5 C#5  -:6 A4 B4  -:6 C#5 A4  -:6 B4 D5  -:4 E5 C#5 A4 E4",
    VOICE::CHIP,
    0.14f,
    "R..R.F.O",
    0.3f,
    "........",
    0.0f,
    0.1f,
    "x.......x.......",
    "....x.......x...",
    "x.xxx.xxx.xxx.xx",
    0.14f,
    0.14f};

// The position here is the index that LengthSeconds and Render take, so reordering changes which
// loop a caller gets.
const TrackScore* TRACKS[MusicSynth::TRACK_COUNT] = {&TITLE, &PLAY, &CLEAR, &EDIT};

void Play(Track& out, VOICE voice, double start, int midi, double seconds, float level) {
    const float hz = NoteHz(static_cast<float>(midi));
    switch (voice) {
        case VOICE::MARIMBA: Instruments::Marimba(out, start, hz, level); return;
        case VOICE::BELL: Instruments::Bell(out, start, hz, level, 0.9f); return;
        // Only the chip voice uses the written length; marimba and bell ring for as long as their
        // own decay lasts. Holding for 85% leaves a gap that the release fades into, so repeated
        // notes stay distinct.
        case VOICE::CHIP: Instruments::Chip(out, start, hz, static_cast<float>(seconds * 0.85), level); return;
    }
}

void Line(Track& out, const char* text, VOICE voice, float level, double eighth) {
    if (level <= 0.0f) return;
    for (const Score::Note& n : Score::Melody(text)) {
        // A little variation in strength keeps a repeated figure from sounding mechanical.
        const float accent = (n.step % 4 == 0) ? 1.0f : 0.86f;
        // Step and length count eighths. Steps 0, 4, 8 and so on, the first and third beats of a
        // bar, get full strength.
        Play(out, voice, n.step * eighth, n.midi, n.length * eighth, level * accent);
    }
}

void Drums(Track& out, const TrackScore& t, double eighth) {
    if (t.drumLevel <= 0.0f) return;
    const double sixteenth = eighth * 0.5;
    // The seed goes up with each snare and hat hit, so neighbouring hits differ in their noise
    // while every render of a score comes out the same.
    uint32_t seed = 17;
    for (int bar = 0; bar < t.bars; ++bar) {
        for (int s = 0; s < 16; ++s) {
            const double at = (bar * 16 + s) * sixteenth;
            if (t.kick[s] == 'x') Instruments::Kick(out, at, t.drumLevel);
            if (t.snare[s] == 'x') Instruments::Snare(out, at, t.drumLevel * 0.7f, ++seed);
            // Remainder 2 marks the eighths between the beats, which are played louder than the
            // other hat hits.
            if (t.hat[s] == 'x') Instruments::Hat(out, at, t.drumLevel * (s % 4 == 2 ? 0.55f : 0.35f), ++seed);
        }
    }
}

}  // namespace

double MusicSynth::LengthSeconds(int index) {
    if (index < 0 || index >= TRACK_COUNT) return 0.0;
    const TrackScore& t = *TRACKS[index];
    // Four beats a bar at 60 / bpm seconds each: 8 bars at 120 bpm last 16 s.
    return t.bars * 4.0 * 60.0 / t.bpm;
}

Buffer MusicSynth::Render(int index) {
    if (index < 0 || index >= TRACK_COUNT) return {};
    const TrackScore& t = *TRACKS[index];
    // An eighth is half a beat, so at 120 bpm it lasts 0.25 s and a bar 2 s.
    const double eighth = 30.0 / t.bpm;
    const double bar = 8.0 * eighth;
    const size_t length = static_cast<size_t>(Samples(LengthSeconds(index)));
    Track out;
    out.samples.assign(length, 0.0f);
    out.limit = length + static_cast<size_t>(Samples(4.0));  // longer rings are inaudible

    Line(out, t.lead, t.leadVoice, t.leadLevel, eighth);
    Line(out, t.counter, t.counterVoice, t.counterLevel, eighth);
    const std::vector<std::vector<int>> chords = Score::Chords(t.chords, 4);
    // Stops at whichever is shorter, the bar count or the parsed chords, so a short chord list
    // leaves later bars with only the melodic lines and drums.
    for (int b = 0; b < t.bars && b < static_cast<int>(chords.size()); ++b) {
        const std::vector<int>& chord = chords[static_cast<size_t>(b)];
        // Without this check, chord[0] and the remainder by chord.size() below would be invalid
        // for an empty chord.
        if (chord.empty()) continue;
        const double at = b * bar;
        if (t.padLevel > 0.0f) {
            std::vector<float> hz;
            for (size_t k = 0; k < chord.size() && k < 4; ++k) hz.push_back(NoteHz(static_cast<float>(chord[k])));
            // With its release of 0.5 s the pad reaches into the next bar and overlaps the
            // following chord's slow attack.
            Instruments::Pad(out, at, hz, static_cast<float>(bar * 0.95), t.padLevel);
        }
        // Takes the first chord note's pitch class into the octave from 36 to 47: 67 gives 7, so
        // the root is 43. Adding 12 before the second remainder keeps a negative note number in
        // range.
        const int root = 36 + ((chord[0] % 12) + 12) % 12;
        for (int e = 0; e < 8; ++e) {
            const char c = t.bass[e];
            // Any other character becomes -1, a rest, which no real note can equal because the
            // root is at least 36.
            const int midi = c == 'R' ? root : c == 'F' ? root + 7 : c == 'O' ? root + 12 : -1;
            if (midi >= 0)
                Instruments::Bass(out, at + e * eighth, NoteHz(static_cast<float>(midi)),
                                  static_cast<float>(eighth * 0.8), t.bassLevel);
            const char a = t.arpeggio[e];
            if (t.arpLevel > 0.0f && a >= '0' && a <= '9') {
                // Digits beyond the chord wrap round: '3' picks the fourth tone of a four-note
                // chord but the first of a triad.
                const size_t k = static_cast<size_t>(a - '0') % chord.size();
                Instruments::Marimba(out, at + e * eighth, NoteHz(static_cast<float>(chord[k] + 12)), t.arpLevel, 0.7f);
            }
        }
    }
    Drums(out, t, eighth);

    // Whatever rings past the end belongs at the start of the next pass.
    Buffer& samples = out.samples;
    // Reads only past the end and writes only before it, so no sample is folded twice. The
    // remainder also covers a tail longer than the loop itself. This must come before the resize,
    // which discards the tail.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
    Reverb::ApplyLooped(samples, t.reverb, 1.1f, 0.8f);
    // samples is a reference, so returning it without the move would copy the whole loop.
    return std::move(samples);
}

}  // namespace audio::synth
