// A tiny music notation for the tracks: melodies as note tokens on an eighth-note grid, chords by name.
#pragma once

#include <string>
#include <vector>

namespace audio::synth {

class Score {
public:
    struct Note {
        int step = 0;    // start, in eighth notes from the beginning
        int length = 1;  // in eighth notes
        int midi = 60;
    };

    // "E5 G5:2 - F#4:3 Bb3" → notes; a token is a pitch (or "-" for a rest) with an optional
    // ":length" in eighths (default 1). Unknown tokens count as rests.
    static std::vector<Note> Melody(const std::string& text);
    // "C Am7 F G7" → one chord per token as MIDI notes around `octave` (root first); supports
    // m, 7, m7, maj7, sus4, add9 and a slash bass ("C/E" puts E under the chord).
    static std::vector<std::vector<int>> Chords(const std::string& text, int octave = 4);
    // MIDI number of a pitch name such as "C#5" or "Bb3"; -1 when it is not one.
    static int Pitch(const std::string& name);
};

}  // namespace audio::synth
