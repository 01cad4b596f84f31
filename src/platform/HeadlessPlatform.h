// The headless twin: SDL's software renderer on an offscreen surface (no display needed), the
// real font, a fixed frame time, and device stand-ins that record what they were asked.
#pragma once

#include <memory>
#include <string>

#include "engine/IPlatform.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class ClipboardShareSheet;
class MemoryClipboard;
class RecordingHaptics;
class RecordingNotifications;
class RecordingUrlOpener;
class SdlFontService;
class SdlGraphicsDevice;
class SilentAudioDevice;

class HeadlessPlatform : public engine::IPlatform {
public:
    struct Options {
        int width = 540;  // pixels of the offscreen surface; portrait 9:16 by default
        int height = 960;
        double frameTime = 1.0 / 60.0;
        bool loadFont = true;  // false: no font service (text measures as empty)
    };

    // Null with the reason when the surface, the renderer or the font cannot be made.
    static std::unique_ptr<HeadlessPlatform> Create(const Options& options, std::string& error);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // Advances the clock by one frame time.
    void BeginFrame() override;
    // No devices and no window to close (true); input comes from the caller (the script).
    bool PollEvents(engine::InputState& input) override;
    engine::IGraphicsDevice& Graphics() override;
    void EndFrame() override;
    double Now() const override { return static_cast<double>(_frames) * _options.frameTime; }
    double FrameTime() const { return _options.frameTime; }
    long Frames() const { return _frames; }
    // At once, from what was last drawn.
    bool SaveScreenshot(const std::string& path) override;

    SilentAudioDevice& Audio() { return *_audio; }
    RecordingHaptics& Haptics() { return *_haptics; }
    MemoryClipboard& Clipboard() { return *_clipboard; }
    RecordingUrlOpener& Urls() { return *_urls; }
    RecordingNotifications& Notifications() { return *_notifications; }
    SdlFontService* Fonts() { return _fonts.get(); }

    // Puts the font and the stand-ins into the engine's slots; the destructor takes them out.
    void InstallServices();

private:
    HeadlessPlatform() = default;

    Options _options;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlGraphicsDevice> _graphics;
    std::unique_ptr<SdlFontService> _fonts;
    std::unique_ptr<SilentAudioDevice> _audio;
    std::unique_ptr<RecordingHaptics> _haptics;
    std::unique_ptr<MemoryClipboard> _clipboard;
    std::unique_ptr<RecordingUrlOpener> _urls;
    std::unique_ptr<ClipboardShareSheet> _share;
    std::unique_ptr<RecordingNotifications> _notifications;
    long _frames = 0;
    bool _installed = false;
};

}  // namespace platform
