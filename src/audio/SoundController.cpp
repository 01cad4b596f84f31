// Sound by number.
#include "audio/SoundController.h"

#include "engine/Devices.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/ControllerManager.h"

void SoundController::OnCreate() { ControllerManager::Instance().Sound(this); }

void SoundController::OnDestroy() { ControllerManager::Instance().Forget(this); }

void SoundController::PlaySe(int id, float delay) {
    if (delay <= 0.0f) {
        _PlaySeNow(id);
        return;
    }
    scene().timers().After(delay, &gameObject(), [this, id] { _PlaySeNow(id); });
}

void SoundController::_PlaySeNow(int id) {
    if (auto* audio = engine::Devices::Audio()) audio->PlayEffect(id, 1.0f);
}

void SoundController::PlayBgm(int id) {
    if (auto* audio = engine::Devices::Audio()) audio->PlayMusic(id, 1.0f);
}
