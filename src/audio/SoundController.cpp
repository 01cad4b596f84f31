// Sound by number.
#include "audio/SoundController.h"

#include "audio/VibrationUtil.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/ControllerManager.h"

void SoundController::OnCreate() {
    ControllerManager::Instance().Sound(this);
    se.Build(&scene().time());
    VibrationUtil::UseClock(&scene().time());
}

void SoundController::OnDestroy() {
    ControllerManager::Instance().Forget(this);
    VibrationUtil::ForgetClock(&scene().time());
}

void SoundController::PlaySe(int id, float delay) {
    if (delay < 0.0f) return;
    if (delay == 0.0f) {
        se.PlayOneShot(id);
        return;
    }
    scene().timers().After(delay, &gameObject(), [this, id] { se.PlayOneShot(id); });
}
