// Start-up cost of drawing every look and synthesising every sound.
#include <benchmark/benchmark.h>

#include "audio/synth/EffectSynth.h"
#include "audio/synth/MusicSynth.h"
#include "audio/synth/Sound.h"
#include "engine/assets/SpriteLibrary.h"
#include "looks/Looks.h"

// The argument is the scale in percent, so 50 draws at 0.5 and 200 at 2.0. One library serves all
// iterations of a run.
static void BM_DrawAll(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    engine::SpriteLibrary library;
    size_t drawn = 0;
    for (auto _ : state) {
        drawn = Looks::DrawAll(library, scale).size();
        benchmark::DoNotOptimize(library.All().size());
    }
    // Counted after the loop, so the walk over the sprites is not timed.
    size_t pixels = 0;
    for (const auto& [name, sprite] : library.All()) pixels += sprite.bitmap.pixels.size();
    state.counters["looks"] = static_cast<double>(drawn);
    state.counters["Mpixels"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_DrawAll)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeAll(benchmark::State& state) {
    engine::AudioLibrary library;
    for (auto _ : state) audio::synth::Sound::SynthesizeAll(library);
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

static void BM_Effects(benchmark::State& state) {
    engine::AudioLibrary library;
    for (auto _ : state) audio::synth::Sound::SynthesizeEffects(library);
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

// The "seconds" counter is the playing length of the track, to be set against the time it takes to
// render.
static void BM_MusicTrack(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    // Handing over the data pointer keeps the compiler from dropping a render whose result is not
    // used.
    for (auto _ : state) benchmark::DoNotOptimize(audio::synth::MusicSynth::Render(index).data());
    state.counters["seconds"] = audio::synth::MusicSynth::LengthSeconds(index);
}
// DenseRange includes both ends, so tracks 0, 1, 2 and 3 are each measured separately.
BENCHMARK(BM_MusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
