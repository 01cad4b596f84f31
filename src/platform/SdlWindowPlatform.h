// The game's window on SDL2: portrait 9:16 at first, resizable to any shape (the game area
// stays 9:16), high-DPI aware, with SDL's renderer, fonts, sound, vibration, clipboard,
// open-URL, locale and game controllers (SdlGamepads).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/IPlatform.h"
#include "platform/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class ClipboardShareSheet;
class SdlAudioDevice;
class SdlClipboard;
class SdlFontService;
class SdlGamepads;
class SdlGraphicsDevice;
class SdlHaptics;
class SdlUrlOpener;
class SilentAudioDevice;
class SystemdReminderService;

class SdlWindowPlatform : public engine::IPlatform {
public:
    struct Options {
        std::string title = "Vantile";
        int windowHeight = 0;  // window points; 0 fits 85 % of the display's usable height
        bool vsync = true;
        // Where the last run left the window; used when it still lies on a display.
        std::optional<WindowPlacement> placement;
        // The session's reminder service (the game asks for it; tests leave the desktop alone).
        bool reminders = false;
    };

    // Null with the reason when there is no display or no font; no sound is not an error (a
    // silent device stands in and the reason is logged).
    static std::unique_ptr<SdlWindowPlatform> Create(const Options& options, std::string& error);
    ~SdlWindowPlatform() override;
    SdlWindowPlatform(const SdlWindowPlatform&) = delete;
    SdlWindowPlatform& operator=(const SdlWindowPlatform&) = delete;

    void BeginFrame() override;
    bool PollEvents(engine::InputState& input) override;
    engine::IGraphicsDevice& Graphics() override;
    void EndFrame() override;
    double Now() const override;
    // Queued: written at the end of this frame, before it is shown.
    bool SaveScreenshot(const std::string& path) override;

    // The window's position and size now, to be restored by the next run.
    WindowPlacement Placement() const;

    // Puts this window's fonts, audio, haptics, clipboard and open-URL into the engine's slots
    // and the system locale into SystemLocale; the destructor takes them out again.
    void InstallServices();

private:
    SdlWindowPlatform() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlGraphicsDevice> _graphics;
    std::unique_ptr<SdlFontService> _fonts;
    std::unique_ptr<SdlAudioDevice> _audio;
    std::unique_ptr<SilentAudioDevice> _silent;
    std::unique_ptr<SdlHaptics> _haptics;
    std::unique_ptr<SdlClipboard> _clipboard;
    std::unique_ptr<SdlUrlOpener> _urls;
    std::unique_ptr<ClipboardShareSheet> _share;
    std::unique_ptr<SystemdReminderService> _reminders;  // null without the session's services
    std::unique_ptr<SdlGamepads> _gamepads;              // null without SDL's controller support
    std::string _pendingScreenshot;
    bool _installed = false;
};

}  // namespace platform
