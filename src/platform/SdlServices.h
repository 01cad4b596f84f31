// Small device services on SDL: vibration, the clipboard, opening addresses and the locale.
#pragma once

#include <string>

#include "engine/Devices.h"
#include "engine/PlatformServices.h"

struct _SDL_Haptic;

namespace platform {

// Rumble on the first haptic device SDL finds; CanVibrate() is false without one.
class SdlHaptics : public engine::IHaptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    bool CanVibrate() const override { return _haptic != nullptr; }
    void Vibrate(int milliseconds) override;

private:
    _SDL_Haptic* _haptic = nullptr;
};

class SdlClipboard : public engine::IClipboard {
public:
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

class SdlUrlOpener : public engine::IUrlOpener {
public:
    // Only http, https and mailto addresses leave the game.
    bool OpenUrl(const std::string& url) override;
};

// The system's first preferred locale as "ll_CC" (or "ll"), or "" when SDL knows none.
std::string PreferredLocale();

}  // namespace platform
