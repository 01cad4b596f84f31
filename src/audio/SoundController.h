// The scene's one entry point for music and effects (registered as Sound), over the two lists.
#pragma once

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "engine/Component.h"
#include "session/GameContext.h"

class SoundController : public engine::Component {
public:
    explicit SoundController(GameContext& ctx);

    // Registers as Sound, builds the lists on the scene's game clock and gives that clock to the
    // vibrations, so every repeat interval is measured in game time.
    void OnCreate() override;
    void OnDestroy() override;

    void PlayBgm(int id) { bgm.Play(id); }
    void StopBgm() { bgm.Stop(); }
    void PauseBgm(bool isPaused) { bgm.Pause(isPaused); }
    void SetupBgmVolume() { bgm.SetupVolume(); }
    void BgmLoad(int id) { bgm.LoadAudioData(id); }
    // Effect `id` at once (delay 0), after `delay` seconds of real time (delay > 0), or not at all (delay < 0).
    void PlaySe(int id, float delay = 0.0f);

    BgmList bgm;
    SeList se;

private:
    GameContext& _ctx;
};
