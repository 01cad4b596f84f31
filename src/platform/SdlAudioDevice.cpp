// SDL2_mixer playback of synthesised clips.
#include "platform/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "engine/assets/AudioLibrary.h"

namespace platform {
namespace {
// Sound clips reach the speakers here as SDL2_mixer chunks. Open starts SDL audio and the mixer
// and records the output format; PlayEffect and PlayMusic then pass a clip to _Chunk, which
// converts it to that format and caches it by id, and start the chunk on a mixer channel. The
// chunks point into sample buffers owned by the two caches, so a chunk is freed before its buffer
// goes. The destructor undoes Open in reverse order.
constexpr int MUSIC_CHANNEL = 0;
constexpr int CHANNELS = 16;  // the music channel and fifteen for overlapping effects
constexpr int CLIP_FREQUENCY = 44100;

// The mixer counts volume from 0 to MIX_MAX_VOLUME, which is 128: 0.5 gives 64, 0.3 gives 38.4 and
// so 38, and 1.7 is clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio: ") + SDL_GetError();
        return nullptr;
    }
    // The clips' own format (mono 16-bit at 44.1 kHz) with no changes allowed: SDL adapts it to the
    // hardware in small buffers, so a clip's copy here is no larger than the clip.
    if (Mix_OpenAudioDevice(CLIP_FREQUENCY, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error = std::string("audio: ") + Mix_GetError();
        // Gives back the subsystem started above, since no device object exists yet whose
        // destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Created after the mixer is open, so the destructor's Mix_CloseAudio has an open to match.
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    Mix_QuerySpec(&device->_frequency, &device->_format, &device->_channels);
    Mix_AllocateChannels(CHANNELS);
    Mix_ReserveChannels(1);  // effects never take the music's channel
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Channel -1 means every channel: nothing may still be reading a chunk when the loop below
    // frees it.
    Mix_HaltChannel(-1);
    for (auto* cache : {&_effects, &_music}) {
        for (auto& [id, c] : *cache) {
            if (c.chunk) Mix_FreeChunk(c.chunk);
        }
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the playable chunk for id, converting on a miss, or null for an empty clip or a failed
// conversion. The cache owns the chunk, so callers must not free it.
Mix_Chunk* SdlAudioDevice::_Chunk(std::map<int, Converted>& cache, int id, const engine::AudioClip* clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    auto it = cache.find(id);
    // A hit needs the same sample count as well as the same id; a clip of another length under a
    // known id replaces the old entry.
    if (it != cache.end() && it->second.sourceSamples == clip->samples.size()) return it->second.chunk;
    if (it != cache.end()) {
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        cache.erase(it);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, _format, static_cast<Uint8>(_channels), _frequency) <
        0) {
        base::Log::Warning(std::string("audio clip: ") + SDL_GetError());
        return nullptr;
    }
    Converted c;
    const size_t bytes = clip->samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate stage: 2000 bytes
    // with a len_mult of 2 need 4000.
    c.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.data.data(), clip->samples.data(), bytes);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        base::Log::Warning(std::string("audio clip: ") + SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by SDL_ConvertAudio, which is skipped when the formats already match.
    const Uint32 length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    c.data.resize(length);
    c.data.shrink_to_fit();  // the conversion's working room is not kept
    // The mixer does not copy these bytes, so the buffer must be at its final size and place
    // before this call.
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), length);
    c.sourceSamples = clip->samples.size();
    Mix_Chunk* chunk = c.chunk;
    cache[id] = std::move(c);  // the vector's buffer moves with it, so the chunk stays valid
    return chunk;
}

void SdlAudioDevice::PlayEffect(int effectId, const engine::AudioClip* clip, float volume) {
    Mix_Chunk* chunk = _Chunk(_effects, effectId, clip);
    if (!chunk) return;
    // Takes the first free unreserved channel; with all fifteen busy it returns -1 and the effect
    // is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::PlayMusic(int trackId, const engine::AudioClip* clip, float volume) {
    // Halted before the loop frees the old track's chunk. With a null or empty clip the call
    // therefore ends as a plain stop.
    Mix_HaltChannel(MUSIC_CHANNEL);
    _musicVolume = volume;
    // A converted track is several megabytes: only the one playing is kept.
    for (auto it = _music.begin(); it != _music.end();) {
        if (it->first == trackId) {
            ++it;
            continue;
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = _music.erase(it);
    }
    Mix_Chunk* chunk = _Chunk(_music, trackId, clip);
    if (!chunk) return;
    Mix_Volume(MUSIC_CHANNEL, MixVolume(volume));
    // The loop count is the number of repeats: -1 repeats without end, 0 plays once.
    Mix_PlayChannel(MUSIC_CHANNEL, chunk, clip && clip->loop ? -1 : 0);
}

// Channel -1 asks for the number of busy channels: 4 busy with music among them gives 3 effects.
int SdlAudioDevice::PlayingEffects() const { return Mix_Playing(-1) - (Mix_Playing(MUSIC_CHANNEL) ? 1 : 0); }

bool SdlAudioDevice::MusicPlaying() const { return Mix_Playing(MUSIC_CHANNEL) != 0; }

void SdlAudioDevice::StopMusic() { Mix_HaltChannel(MUSIC_CHANNEL); }

void SdlAudioDevice::SetMusicVolume(float volume) {
    _musicVolume = volume;
    Mix_Volume(MUSIC_CHANNEL, MixVolume(volume));
}

void SdlAudioDevice::PauseMusic(bool paused) {
    if (paused) {
        Mix_Pause(MUSIC_CHANNEL);
    } else {
        Mix_Resume(MUSIC_CHANNEL);
    }
}

}  // namespace platform
