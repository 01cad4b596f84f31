// Offscreen software rendering with a fixed clock.
#include "platform/HeadlessPlatform.h"

#include <SDL.h>

#include "base/Log.h"
#include "engine/Devices.h"
#include "engine/PlatformServices.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/PngCodec.h"
#include "platform/RecordingDevices.h"
#include "platform/SdlFontService.h"
#include "platform/SdlGraphicsDevice.h"

namespace platform {

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::Create(const Options& options, std::string& error) {
    if (options.width <= 0 || options.height <= 0 || options.frameTime <= 0.0) {
        error = "headless: size and frame time must be positive";
        return nullptr;
    }
    // From here an early return destroys p, and the destructor frees whatever was made so far.
    std::unique_ptr<HeadlessPlatform> p(new HeadlessPlatform());
    p->_options = options;
    // The software renderer draws into memory and needs no video driver.
    p->_surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!p->_surface) {
        error = std::string("headless surface: ") + SDL_GetError();
        return nullptr;
    }
    p->_renderer = SDL_CreateSoftwareRenderer(p->_surface);
    if (!p->_renderer) {
        error = std::string("headless renderer: ") + SDL_GetError();
        return nullptr;
    }
    p->_graphics = std::make_unique<SdlGraphicsDevice>(p->_renderer);
    if (options.loadFont) {
        p->_fonts = SdlFontService::OpenGameFont(error);
        if (!p->_fonts) return nullptr;
    }
    p->_audio = std::make_unique<SilentAudioDevice>();
    p->_haptics = std::make_unique<RecordingHaptics>();
    p->_clipboard = std::make_unique<MemoryClipboard>();
    p->_urls = std::make_unique<RecordingUrlOpener>();
    // As on the desktop: the share goes to the (in-memory) clipboard.
    p->_share = std::make_unique<ClipboardShareSheet>(*p->_clipboard);
    p->_notifications = std::make_unique<RecordingNotifications>();
    return p;
}

HeadlessPlatform::~HeadlessPlatform() {
    if (_installed) {
        // Each slot is cleared only if it still holds this object's pointer, so a service
        // installed there later by someone else stays in place.
        if (engine::Fonts::Service() == _fonts.get()) engine::Fonts::SetService(nullptr);
        if (engine::Devices::Audio() == _audio.get()) engine::Devices::SetAudio(nullptr);
        if (engine::Devices::Haptics() == _haptics.get()) engine::Devices::SetHaptics(nullptr);
        if (engine::PlatformServices::Clipboard() == _clipboard.get()) engine::PlatformServices::SetClipboard(nullptr);
        if (engine::PlatformServices::UrlOpener() == _urls.get()) engine::PlatformServices::SetUrlOpener(nullptr);
        if (engine::PlatformServices::ShareSheet() == _share.get()) engine::PlatformServices::SetShareSheet(nullptr);
        if (engine::Devices::Notifications() == _notifications.get()) engine::Devices::SetNotifications(nullptr);
    }
    _fonts.reset();
    // The graphics device was built on the renderer, and the renderer draws into the surface, so
    // they go in that order.
    _graphics.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void HeadlessPlatform::InstallServices() {
    _installed = true;
    // Without a loaded font this sets the slot to null, replacing any service already there.
    engine::Fonts::SetService(_fonts.get());
    engine::Devices::SetAudio(_audio.get());
    engine::Devices::SetHaptics(_haptics.get());
    engine::PlatformServices::SetClipboard(_clipboard.get());
    engine::PlatformServices::SetUrlOpener(_urls.get());
    engine::PlatformServices::SetShareSheet(_share.get());
    engine::Devices::SetNotifications(_notifications.get());
}

// Now() is this count times the frame time: 0 before the first frame, about 1 s after 60 frames at
// 1/60. Real time plays no part.
void HeadlessPlatform::BeginFrame() { ++_frames; }

bool HeadlessPlatform::PollEvents(engine::InputState&) { return true; }

engine::IGraphicsDevice& HeadlessPlatform::Graphics() { return *_graphics; }

void HeadlessPlatform::EndFrame() { _graphics->Present(); }

bool HeadlessPlatform::SaveScreenshot(const std::string& path) {
    std::string error;
    const engine::Bitmap pixels = _graphics->ReadPixels();
    // The reason goes to the log, since the caller gets only false.
    if (!WritePng(path, pixels, error)) {
        base::Log::Warning("screenshot: " + error);
        return false;
    }
    return true;
}

}  // namespace platform
