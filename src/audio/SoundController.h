// Plays music and effects by number through the audio device.
#pragma once

#include "engine/Component.h"

class SoundController : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // Plays effect `id` after `delay` seconds of real time (at once when 0).
    void PlaySe(int id, float delay = 0.0f);
    void PlayBgm(int id);

private:
    void _PlaySeNow(int id);
};
