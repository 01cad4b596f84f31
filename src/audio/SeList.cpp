// Effect playback with per-effect repeat intervals.
#include "audio/SeList.h"

#include <string>

#include "base/Log.h"
#include "engine/Devices.h"
#include "engine/assets/AudioLibrary.h"
#include "save/SaveManager.h"

void SeList::Build(const engine::GameTime* clock, const engine::AudioLibrary* library) {
    _clock = clock;
    _library = library;
    const double now = _Now();
    for (int i = 0; i < COUNT; ++i) {
        SeData& d = _list[static_cast<size_t>(i)];
        d.audioClip = ID_001 + i;
        d.volume = 1.0f;
        d.interval = 0.05f;
        // With the clock at 10.0 here, a play at 10.03 is dropped and one at 10.06 sounds.
        d.lastTime = now;
    }
}

void SeList::PlayOneShot(int id) {
    if (id < 0 || id >= COUNT) {
        base::Log::Error("ID not allowed." + std::to_string(id));
        return;
    }
    SeData& d = _list[static_cast<size_t>(id)];
    const double now = _Now();
    // A dropped play leaves lastTime alone, so rapid calls don't prolong the wait. Before Build
    // there is no clock: now and lastTime are both 0.0, the test fails and nothing plays.
    if (!(now - d.lastTime > static_cast<double>(d.interval))) return;
    // A silent play still counts: it blocks repeats just the same.
    d.lastTime = now;
    if (auto* audio = engine::Devices::Audio())
        audio->PlayEffect(d.audioClip, _library ? _library->Effect(d.audioClip) : nullptr, d.volume * _save.SeValue());
}
