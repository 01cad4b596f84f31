// SDL haptics, clipboard, open-URL and locale.
#include "platform/SdlServices.h"

#include <SDL.h>

#include "base/Log.h"

namespace platform {

// Wraps SDL's haptic, clipboard, address-opening and locale calls for the engine. SdlHaptics keeps
// the first device that can rumble open until its destructor, and Vibrate does nothing without
// one. Strings allocated by SDL are copied before being released with SDL_free.
SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    for (int i = 0; i < SDL_NumHaptics() && !_haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // Rumble has to be initialised before it can be played; a device that fails either step is
        // closed and the search goes on.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            _haptic = h;
        } else {
            SDL_HapticClose(h);
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (_haptic) SDL_HapticClose(_haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Vibrate(int milliseconds) {
    // Negative times stop here, as the cast would turn -1 into 4294967295.
    if (!_haptic || milliseconds <= 0) return;
    SDL_HapticRumblePlay(_haptic, 0.6f, static_cast<Uint32>(milliseconds));
}

std::string SdlClipboard::GetText() {
    char* text = SDL_GetClipboardText();
    if (!text) return "";
    std::string out(text);
    SDL_free(text);
    return out;
}

void SdlClipboard::SetText(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

bool SdlUrlOpener::OpenUrl(const std::string& url) {
    // Game text must not open local files or run other handlers.
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        base::Log::Warning("open-URL refused an address that is not http, https or mailto");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        base::Log::Warning(std::string("open-URL: ") + SDL_GetError());
        return false;
    }
    return true;
}

std::string PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string out;
    // SDL ends the list with a null language, so an empty list gives "".
    if (locales[0].language) {
        out = locales[0].language;
        if (locales[0].country) out += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return out;
}

}  // namespace platform
