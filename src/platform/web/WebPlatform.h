// The game's page: a WebGL canvas sized to the page at the device's pixel ratio, the browser's
// events, Canvas 2D text, Web Audio, vibration, clipboard, open-URL, the share sheet and the
// browser's language. Local notifications have no browser counterpart that fires while the page
// is closed, so the page installs none.
#pragma once

#include <memory>
#include <string>

#include "engine/IPlatform.h"

namespace platform::web {

class CanvasFontService;
class WebAudioDevice;
class WebClipboard;
class WebGlGraphicsDevice;
class WebHaptics;
class WebInput;
class WebShareSheet;
class WebUrlOpener;

class WebPlatform : public engine::IPlatform {
public:
    // On the page's canvas (a CSS selector); null with the reason when WebGL is missing.
    static std::unique_ptr<WebPlatform> Create(const std::string& canvasSelector, std::string& error);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Follows the canvas's CSS size × devicePixelRatio into the drawing buffer.
    void BeginFrame() override;
    bool PollEvents(engine::InputState& input) override;
    engine::IGraphicsDevice& Graphics() override;
    void EndFrame() override;
    double Now() const override;
    // The game area in canvas pixels.
    engine::RectI Area() const;
    // A page has no files to write to; the browser's own screenshot is the way (false).
    bool SaveScreenshot(const std::string& path) override;

    // Puts this page's fonts, audio, haptics, clipboard, open-URL and share sheet into the engine's slots and
    // the browser's language into SystemLocale; the destructor takes them out again.
    void InstallServices();

private:
    WebPlatform() = default;

    std::string _canvas;
    int _context = 0;
    std::unique_ptr<WebGlGraphicsDevice> _graphics;
    std::unique_ptr<CanvasFontService> _fonts;
    std::unique_ptr<WebAudioDevice> _audio;
    std::unique_ptr<WebHaptics> _haptics;
    std::unique_ptr<WebClipboard> _clipboard;
    std::unique_ptr<WebUrlOpener> _urls;
    std::unique_ptr<WebShareSheet> _share;
    std::unique_ptr<WebInput> _input;
    bool _installed = false;
};

}  // namespace platform::web
