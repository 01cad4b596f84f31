// Sound by number.
#include "audio/SoundController.h"

#include "audio/VibrationUtil.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"

// bgm and se are declared before _ctx, so they are initialised first and must use the parameter,
// not _ctx.
SoundController::SoundController(GameContext& ctx) : bgm(ctx.save), se(ctx.save), _ctx(ctx) {}

void SoundController::OnCreate() {
    _ctx.controllers.SetSound(this);
    se.Build(&scene().time(), &scene().audio());
    bgm.UseLibrary(&scene().audio());
    _ctx.vibration.UseClock(&scene().time());
}

void SoundController::OnDestroy() {
    _ctx.controllers.Forget(this);
    // A clock set since by another scene stays in use.
    _ctx.vibration.ForgetClock(&scene().time());
}

void SoundController::PlaySe(int id, float delay) {
    if (delay < 0.0f) return;
    if (delay == 0.0f) {
        se.PlayOneShot(id);
        return;
    }
    // The repeat interval is checked when the timer fires, not when the delay is requested.
    scene().timers().After(delay, &gameObject(), [this, id] { se.PlayOneShot(id); });
}
