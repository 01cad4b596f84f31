// Vibration through the haptics device, when there is one.
#include "audio/VibrationUtil.h"

#include "engine/Devices.h"

int VibrationUtil::Milliseconds(TYPE type) {
    switch (type) {
        case TYPE::LONG: return 100;
        case TYPE::MIDDLE: return 20;
        case TYPE::SHORT: return 5;
    }
    return 0;
}

void VibrationUtil::DoVibration(TYPE type) {
    auto* haptics = engine::Devices::Haptics();
    if (!haptics || !haptics->CanVibrate()) return;
    haptics->Vibrate(Milliseconds(type));
}
