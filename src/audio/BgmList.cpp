// Music playback through the audio device.
#include "audio/BgmList.h"

#include <string>

#include "audio/synth/Sound.h"
#include "base/Log.h"
#include "engine/Devices.h"
#include "engine/assets/AudioLibrary.h"
#include "save/SaveManager.h"

void BgmList::_Init() {
    for (int i = 0; i < COUNT; ++i) _list[static_cast<size_t>(i)] = {ID_001 + i, 1.0f};
}

float BgmList::_Volume() const { return _save.BgmValue() * _list[static_cast<size_t>(_playId)].volume; }

void BgmList::Play(int id) {
    if (id < 0 || id >= COUNT) {
        base::Log::Error("ID not allowed." + std::to_string(id));
        return;
    }
    _playId = id;
    LoadAudioData(id);  // a track asked for before start-up synthesis still plays
    SetupVolume();
    if (auto* audio = engine::Devices::Audio()) {
        const int clip = _list[static_cast<size_t>(id)].audioClip;
        audio->PlayMusic(clip, _library ? _library->Music(clip) : nullptr, _Volume());
    }
}

void BgmList::Stop() {
    if (auto* audio = engine::Devices::Audio()) audio->StopMusic();
}

void BgmList::Pause(bool isPaused) {
    if (auto* audio = engine::Devices::Audio()) audio->PauseMusic(isPaused);
}

void BgmList::SetupVolume() {
    if (auto* audio = engine::Devices::Audio()) audio->SetMusicVolume(_Volume());
}

void BgmList::LoadAudioData(int id) {
    if (id < 0 || id >= COUNT) {
        base::Log::Error("ID not allowed." + std::to_string(id));
        return;
    }
    // Nobody would hear it without an audio device: no synthesis then (boards of the tools and tests).
    if (!engine::Devices::Audio() || !_library) return;
    const int clip = _list[static_cast<size_t>(id)].audioClip;
    if (!_library->Music(clip)) audio::synth::Sound::SynthesizeMusic(*_library, id);
}
