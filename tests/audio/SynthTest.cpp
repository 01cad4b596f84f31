// Every synthesised clip exists, has its stated length, sounds, stays within 16 bits, and the
// music loops join without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "audio/synth/EffectSynth.h"
#include "audio/synth/MusicSynth.h"
#include "audio/synth/Score.h"
#include "audio/synth/Sound.h"
#include "engine/assets/AudioLibrary.h"

namespace {

using namespace audio::synth;

// Checks the synthesised audio by measuring its samples, and the score notation by its parsed
// values. The clip tests share one library that is filled once before the first of them runs, and
// they only read from it, so their order does not matter. Loudness is measured in two ways: a root
// mean square as a fraction of full scale, which is 0 for an empty clip, and a peak in raw 16-bit
// units. The conversion and notation tests need no library and run on small literal inputs.
double Rms(const engine::AudioClip& c) {
    double sum = 0.0;
    for (int16_t s : c.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, c.samples.size()))) / 32768.0;
}

int Peak(const engine::AudioClip& c) {
    int peak = 0;
    // Widened to int before taking the absolute value, since 32768, the magnitude of the lowest
    // sample, does not fit in 16 bits.
    for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class SynthTest : public testing::Test {
protected:
    // Synthesised once for the suite: it takes a while.
    static engine::AudioLibrary& Library() {
        // Built on the first call, which comes from the suite's set-up, and kept until the program
        // ends.
        static engine::AudioLibrary library;
        return library;
    }
    static void SetUpTestSuite() { Sound::SynthesizeAll(Library()); }
};

TEST_F(SynthTest, EveryEffectIsAShortAudibleClip) {
    for (int i = 0; i < SeList::COUNT; ++i) {
        const engine::AudioClip* c = Library().Effect(SeList::ID_001 + i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_FALSE(c->loop) << i;
        // The stated length is rounded to the nearest sample: 0.1 s would have to give exactly
        // 4410 samples.
        EXPECT_EQ(c->samples.size(), static_cast<size_t>(std::lround(EffectSynth::LengthSeconds(i) * 44100))) << i;
        EXPECT_GT(EffectSynth::LengthSeconds(i), 0.05) << i;
        EXPECT_LT(EffectSynth::LengthSeconds(i), 3.0) << i;
        EXPECT_GT(Rms(*c), 0.02) << i;
        EXPECT_LT(Peak(*c), 32000) << i << ": too close to clipping";
        EXPECT_GT(Peak(*c), 12000) << i;
        // Ends at rest, so stopping or overlapping never clicks.
        EXPECT_LT(std::abs(c->samples.back()), 200) << i;
    }
}

TEST_F(SynthTest, EffectsAreDistinct) {
    // Compares each pair once, sample by sample, so two effects that came out identical are caught
    // whatever their numbers.
    for (int i = SeList::ID_001; i < SeList::ID_001 + SeList::COUNT; ++i) {
        for (int j = i + 1; j < SeList::ID_001 + SeList::COUNT; ++j) {
            EXPECT_NE(Library().Effect(i)->samples, Library().Effect(j)->samples) << i << " " << j;
        }
    }
}

TEST_F(SynthTest, EveryTrackIsASeamlessLoopOfItsStatedLength) {
    for (int i = 0; i < BgmList::COUNT; ++i) {
        const engine::AudioClip* c = Library().Music(BgmList::ID_001 + i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_TRUE(c->loop) << i;
        const double seconds = MusicSynth::LengthSeconds(i);
        EXPECT_GE(seconds, 10.0) << i;
        EXPECT_LE(seconds, 30.0) << i;
        EXPECT_EQ(c->samples.size(), static_cast<size_t>(std::lround(seconds * 44100))) << i;
        EXPECT_GT(Rms(*c), 0.03) << i;
        // The product is cut down to a whole number here, so one unit is allowed for a sample that
        // was rounded up.
        EXPECT_LE(Peak(*c), static_cast<int>(Sound::MUSIC_PEAK * 32767.0f) + 1) << i;
        // The wrap from the last sample to the first is no bigger a step than the music makes anyway.
        int largestStep = 0;
        // Finds the biggest jump between neighbouring samples, the yardstick for the jump at the
        // loop point.
        for (size_t k = 1; k < c->samples.size(); ++k)
            largestStep = std::max(largestStep, std::abs(c->samples[k] - c->samples[k - 1]));
        EXPECT_LE(std::abs(c->samples.front() - c->samples.back()), largestStep) << i;
    }
}

TEST(ToClipTest, SamplesBeyondFullScaleAreLimited) {
    const engine::AudioClip c = Sound::ToClip({0.0f, 0.5f, 1.0f, 1.7f, -1.0f, -3.0f}, true);
    // Full scale is 32767 in both directions, so -1 gives -32767 and -32768 is not used. 0.5 gives
    // 16383.5, which rounds to 16384.
    EXPECT_EQ(c.samples, (std::vector<int16_t>{0, 16384, 32767, 32767, -32767, -32767}));
    EXPECT_TRUE(c.loop);
}

TEST(ScoreTest, NotationReadsPitchesLengthsAndChords) {
    // Pitches count semitones with C4 at 60: A4 is nine above it, and F#5 is an octave and six
    // above, 78. An unknown letter or a missing octave gives -1.
    EXPECT_EQ(Score::Pitch("A4"), 69);
    EXPECT_EQ(Score::Pitch("C4"), 60);
    EXPECT_EQ(Score::Pitch("F#5"), 78);
    EXPECT_EQ(Score::Pitch("Bb3"), 58);
    EXPECT_EQ(Score::Pitch("H2"), -1);
    EXPECT_EQ(Score::Pitch("C"), -1);

    // Steps add up from 0: E5 takes step 0, G5 steps 1 and 2, the rest step 3, C5 steps 4 to 6 and
    // the unknown token step 7, so D5 lands on 8. Rests yield no note.
    const auto notes = Score::Melody("E5 G5:2 - C5:3 X9 D5");
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[1].step, 1);
    EXPECT_EQ(notes[1].length, 2);
    EXPECT_EQ(notes[2].step, 4);
    EXPECT_EQ(notes[2].length, 3);
    EXPECT_EQ(notes[3].step, 8) << "an unknown token takes one step as a rest";

    const auto chords = Score::Chords("C Am7 G7 Fmaj7 C/E", 4);
    ASSERT_EQ(chords.size(), 5u);
    EXPECT_EQ(chords[0], (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(chords[1], (std::vector<int>{69, 72, 76, 79}));
    EXPECT_EQ(chords[2], (std::vector<int>{67, 71, 74, 77}));
    EXPECT_EQ(chords[3], (std::vector<int>{65, 69, 72, 76}));
    // The note after the slash goes below the chord: E an octave down is 52, under the plain C
    // chord.
    EXPECT_EQ(chords[4], (std::vector<int>{52, 60, 64, 67}));
}

}  // namespace
