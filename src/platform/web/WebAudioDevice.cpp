// Web Audio playback of the synthesised clips.
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/assets/AudioLibrary.h"

// clang-format off
EM_JS(void, vt_audio_init, (), {
    const A = Module.vtAudio = {ctx: null, buffers: {}, music: null, musicGain: null, wanted: null, paused: false};
    const AC = window.AudioContext || window.webkitAudioContext;
    if (!AC) return;
    try { A.ctx = new AC(); } catch (e) { return; }
    A.musicGain = A.ctx.createGain();
    A.musicGain.connect(A.ctx.destination);
    const unlock = () => {
        if (A.ctx.state !== "running") A.ctx.resume().then(() => { if (A.wanted && !A.music && !A.paused) Module.vtAudioStartMusic(); });
    };
    for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, unlock, {capture: true});
    Module.vtAudioStartMusic = () => {
        const w = A.wanted;
        const buffer = w && A.buffers[w.key];
        if (!buffer || A.ctx.state !== "running") return;
        const source = A.ctx.createBufferSource();
        source.buffer = buffer;
        source.loop = w.loop;
        source.connect(A.musicGain);
        const offset = w.offset % buffer.duration;
        source.start(0, offset);
        A.music = {source: source, started: A.ctx.currentTime - offset};
    };
    Module.vtAudioStopMusic = () => {
        if (!A.music) return;
        if (A.wanted) A.wanted.offset = A.ctx.currentTime - A.music.started;
        try { A.music.source.stop(); } catch (e) {}
        A.music = null;
    };
});

// The context stays null when the browser has no Web Audio or refuses to create one. The functions
// below use it unchecked, so the C++ side asks this first.
EM_JS(int, vt_audio_ready, (), { return Module.vtAudio && Module.vtAudio.ctx ? 1 : 0; });

// Makes a mono buffer, turning 16-bit samples into floats from -1 up to just below 1: -32768
// becomes -1 and 16384 becomes 0.5. The pointer is halved because HEAP16 is indexed in 2-byte
// units. createBuffer refuses a length of 0, hence the minimum of 1.
EM_JS(void, vt_audio_upload, (int key, const int16_t* samples, int count, int rate), {
    const A = Module.vtAudio;
    const buffer = A.ctx.createBuffer(1, Math.max(1, count), rate);
    const channel = buffer.getChannelData(0);
    const source = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) channel[i] = source[i] / 32768;
    A.buffers[key] = buffer;
});

// An effect asked for while the context is not running is dropped, not kept for later as music is.
// Each play makes its own source and gain, so one sound can overlap itself at different volumes.
EM_JS(void, vt_audio_effect, (int key, float volume), {
    const A = Module.vtAudio;
    if (A.ctx.state !== "running" || !A.buffers[key]) return;
    const source = A.ctx.createBufferSource();
    source.buffer = A.buffers[key];
    const gain = A.ctx.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(A.ctx.destination);
    source.start();
});

// Stops first, because stopping writes the position into the old `wanted`; done after the
// replacement, it would give the new track the old one's offset. A negative key leaves nothing
// wanted. If the context is still locked or paused, `wanted` stays for the unlock or unpause to
// start.
EM_JS(void, vt_audio_music, (int key, int loop, float volume), {
    const A = Module.vtAudio;
    Module.vtAudioStopMusic();
    A.wanted = key >= 0 ? {key: key, loop: !!loop, offset: 0} : null;
    A.musicGain.gain.value = volume;
    if (A.wanted && !A.paused) Module.vtAudioStartMusic();
});

EM_JS(void, vt_audio_music_volume, (float volume), { Module.vtAudio.musicGain.gain.value = volume; });

EM_JS(void, vt_audio_pause, (int paused), {
    const A = Module.vtAudio;
    A.paused = !!paused;
    if (paused) {
        // Keeps the position: music started at context time 10 and stopped at 14 stores offset 4,
        // and the next start continues from there, wrapped to the buffer's duration.
        Module.vtAudioStopMusic();
    } else if (!A.music) {
        Module.vtAudioStartMusic();
    }
});
// clang-format on

namespace platform::web {
namespace {
// Music and effects share the JS buffer table; music keys sit above every effect number.
constexpr int MUSIC_KEY_BASE = 1 << 20;

// Volumes go straight to a gain node, where a value above 1 would amplify and a negative one
// invert the wave.
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

WebAudioDevice::WebAudioDevice() { vt_audio_init(); }

// Each id is uploaded once: a different clip given later under the same id is ignored, and the
// first one keeps playing. The result tells whether the JS table has a buffer for the id.
bool WebAudioDevice::_Upload(int id, const engine::AudioClip* clip, bool music) {
    if (!vt_audio_ready()) return false;
    std::set<int>& uploaded = music ? _uploadedMusic : _uploadedEffects;
    if (uploaded.count(id)) return true;
    if (!clip || clip->samples.empty()) return false;
    // Track 3 is stored under 1048579, so it cannot collide with effect 3.
    vt_audio_upload(music ? MUSIC_KEY_BASE + id : id, clip->samples.data(), static_cast<int>(clip->samples.size()),
                    clip->sampleRate);
    uploaded.insert(id);
    return true;
}

void WebAudioDevice::PlayEffect(int effectId, const engine::AudioClip* clip, float volume) {
    if (_Upload(effectId, clip, false)) vt_audio_effect(effectId, Clamp01(volume));
}

void WebAudioDevice::PlayMusic(int trackId, const engine::AudioClip* clip, float volume) {
    if (!vt_audio_ready()) return;
    // With no clip to play, the track now running is stopped too, so the old music does not carry
    // on under a new request.
    if (!_Upload(trackId, clip, true)) {
        vt_audio_music(-1, 0, Clamp01(volume));
        return;
    }
    // The clip can be null here, since _Upload accepts an id it already knows without one; the
    // track then plays without looping.
    vt_audio_music(MUSIC_KEY_BASE + trackId, clip && clip->loop ? 1 : 0, Clamp01(volume));
}

void WebAudioDevice::StopMusic() {
    if (vt_audio_ready()) vt_audio_music(-1, 0, 1.0f);
}

void WebAudioDevice::SetMusicVolume(float volume) {
    if (vt_audio_ready()) vt_audio_music_volume(Clamp01(volume));
}

// The pause outlasts a change of track: PlayMusic during it only records the new track, which
// starts when the pause ends.
void WebAudioDevice::PauseMusic(bool paused) {
    if (vt_audio_ready()) vt_audio_pause(paused ? 1 : 0);
}

}  // namespace platform::web
