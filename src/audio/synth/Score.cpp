// Notation parsing.
#include "audio/synth/Score.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace audio::synth {
namespace {

// Turns note and chord text into MIDI numbers. NoteClass gives a letter's semitone above C, and
// ReadClass adds the accidentals and moves the caller's index past what it read. Pitch builds on
// that for a full note name, Melody calls Pitch once per token while keeping a running step, and
// Chords uses ReadClass for both the root and the slash bass, then matches the rest of the token
// against known suffixes.
int NoteClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// Reads a letter and accidentals from s at i; -1 when there is no letter.
int ReadClass(const std::string& s, size_t& i) {
    // On failure the index stays where it was.
    if (i >= s.size()) return -1;
    int c = NoteClass(s[i]);
    if (c < 0) return -1;
    ++i;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        c += s[i] == '#' ? 1 : -1;
        ++i;
    }
    return c;
}

}  // namespace

int Score::Pitch(const std::string& name) {
    size_t i = 0;
    const int c = ReadClass(name, i);
    if (c < 0 || i >= name.size()) return -1;
    int octave = 0;
    bool any = false;
    for (; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
        octave = octave * 10 + (name[i] - '0');
        any = true;
    }
    // At least one digit must follow and nothing after it, so "C" and "C4x" both give -1.
    if (!any || i != name.size()) return -1;
    // Octave 4 starts at 60: F#4 is 12 * 5 + 6 = 66.
    return 12 * (octave + 1) + c;
}

std::vector<Score::Note> Score::Melody(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    int step = 0;
    while (in >> token) {
        int length = 1;
        const size_t colon = token.find(':');
        std::string pitch = token.substr(0, colon);
        if (colon != std::string::npos) {
            // A length that is zero, negative or not a number becomes 1, so each token moves the
            // grid on.
            length = std::max(1, std::atoi(token.c_str() + colon + 1));
        }
        const int midi = Pitch(pitch);
        if (midi >= 0) notes.push_back({step, length, midi});
        // Rests add no note but still take their time: in "E5:2 - G5" the G5 starts at step 3.
        step += length;
    }
    return notes;
}

std::vector<std::vector<int>> Score::Chords(const std::string& text, int octave) {
    std::vector<std::vector<int>> chords;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        size_t i = 0;
        const int root = ReadClass(token, i);
        if (root < 0) {
            // An unreadable token still takes a slot, which keeps later chords at their position
            // in the text.
            chords.push_back({});
            continue;
        }
        std::string rest = token.substr(i);
        int bass = -1;
        const size_t slash = rest.find('/');
        if (slash != std::string::npos) {
            size_t j = slash + 1;
            bass = ReadClass(rest, j);
            rest = rest.substr(0, slash);
        }
        std::vector<int> intervals = {0, 4, 7};
        // The order matters: "maj7" and "m7" also begin with "m", so the plain minor test has to
        // come after them.
        if (rest.rfind("maj7", 0) == 0) {
            intervals = {0, 4, 7, 11};
        } else if (rest.rfind("m7", 0) == 0) {
            intervals = {0, 3, 7, 10};
        } else if (rest.rfind("m", 0) == 0) {
            intervals = {0, 3, 7};
        } else if (rest.rfind("sus4", 0) == 0) {
            intervals = {0, 5, 7};
        } else if (rest.rfind("7", 0) == 0) {
            intervals = {0, 4, 7, 10};
        }
        if (rest.find("add9") != std::string::npos) intervals.push_back(14);
        const int base = 12 * (octave + 1) + root;
        std::vector<int> notes;
        // The bass goes first, in the octave below the root's; a B# reads as 12 and folds to 0.
        // "C/E" at octave 4 gives 52, 60, 64, 67.
        if (bass >= 0) notes.push_back(12 * octave + ((bass % 12) + 12) % 12);
        for (int iv : intervals) notes.push_back(base + iv);
        chords.push_back(notes);
    }
    return chords;
}

}  // namespace audio::synth
