// Vibration through the haptics device, when there is one.
#include "audio/VibrationUtil.h"

#include "engine/Devices.h"
#include "save/SaveManager.h"

int VibrationUtil::Milliseconds(TYPE type) {
    switch (type) {
        case TYPE::LONG: return 100;
        case TYPE::MIDDLE: return 20;
        case TYPE::SHORT: return 5;
    }
    return 0;
}

void VibrationUtil::UseClock(const engine::GameTime* clock) {
    _clock = clock;
    _lastTime = 0.0;
}

void VibrationUtil::ForgetClock(const engine::GameTime* clock) {
    if (_clock == clock) _clock = nullptr;
}

void VibrationUtil::DoVibration(TYPE type) {
    const engine::IHaptics* haptics = engine::Devices::Haptics();
    if (!haptics || !haptics->CanVibrate() || !_save.IsVibration()) return;
    const double now = _clock ? _clock->time : 0.0;
    if (!(now > _lastTime + _INTERVAL)) return;
    const int ms = Milliseconds(type);
    if (ms > 0) _Vibrate(ms);
    _lastTime = now;
}

void VibrationUtil::_Vibrate(int64_t ms) {
    // The device service takes the duration as is; the three strengths are all far below the
    // one-second length at which a generic long buzz would be needed as well.
    if (auto* haptics = engine::Devices::Haptics()) haptics->Vibrate(static_cast<int>(ms));
}
