// Start-up synthesis into the audio library.
#include "audio/synth/Sound.h"

#include <algorithm>
#include <cmath>

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "audio/synth/EffectSynth.h"
#include "audio/synth/MusicSynth.h"

namespace audio::synth {

// Renders effects and music as float buffers, converts them to 16-bit clips and adds them to the
// given library. Effects are converted as rendered, while music is first scaled to a common peak.
// Clip ids are ID_001 plus the render index, so those ids have to stay consecutive.
engine::AudioClip Sound::ToClip(const Buffer& samples, bool loop) {
    engine::AudioClip clip;
    clip.sampleRate = SAMPLE_RATE;
    clip.loop = loop;
    clip.samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps the product within ±32767, the range of int16_t; 0.5 gives 16383.5,
        // which rounds to 16384.
        const float v = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
        clip.samples[i] = static_cast<int16_t>(std::lround(v));
    }
    return clip;
}

void Sound::SynthesizeEffects(engine::AudioLibrary& library) {
    for (int i = 0; i < EffectSynth::EFFECT_COUNT; ++i)
        library.AddEffect(SeList::ID_001 + i, ToClip(EffectSynth::Render(i), false));
}

void Sound::SynthesizeMusic(engine::AudioLibrary& library, int index) {
    if (index < 0 || index >= MusicSynth::TRACK_COUNT) return;
    Buffer track = MusicSynth::Render(index);
    float peak = 0.0f;
    for (float s : track) peak = std::max(peak, std::fabs(s));
    // A silent track skips the scaling, which would divide by zero. A peak of 0.5 gives k = 0.7 /
    // 0.5 = 1.4.
    if (peak > 0.0f) {
        const float k = MUSIC_PEAK / peak;
        for (float& s : track) s *= k;
    }
    library.AddMusic(BgmList::ID_001 + index, ToClip(track, true));
}

void Sound::SynthesizeAll(engine::AudioLibrary& library) {
    SynthesizeEffects(library);
    for (int i = 0; i < MusicSynth::TRACK_COUNT; ++i) SynthesizeMusic(library, i);
}

}  // namespace audio::synth
