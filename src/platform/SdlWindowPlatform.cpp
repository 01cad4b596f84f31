// The SDL window platform.
#include "platform/SdlWindowPlatform.h"

#include <SDL.h>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/Log.h"
#include "engine/PlatformServices.h"
#include "engine/SystemLocale.h"
#include "platform/ClipboardShareSheet.h"
#include "platform/PngCodec.h"
#include "platform/RecordingDevices.h"
#include "platform/SdlAudioDevice.h"
#include "platform/SdlFontService.h"
#include "platform/SdlGamepads.h"
#include "platform/SdlGraphicsDevice.h"
#include "platform/SdlInput.h"
#include "platform/SdlServices.h"
#include "platform/SystemdReminders.h"

namespace platform {
namespace {

constexpr int MIN_WIDTH = 180;
constexpr int MIN_HEIGHT = 320;
// How much of the window must lie on a display for the saved place to be kept: enough to grab.
constexpr int MIN_VISIBLE = 64;
constexpr int MMAP_THRESHOLD = 128 * 1024;  // glibc's starting value

bool OnSomeDisplay(const WindowPlacement& p) {
    const SDL_Rect window{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        SDL_Rect common{};
        if (SDL_GetDisplayUsableBounds(i, &bounds) != 0) continue;
        if (SDL_IntersectRect(&window, &bounds, &common) && common.w >= MIN_VISIBLE && common.h >= MIN_VISIBLE)
            return true;
    }
    return false;
}

// SDL's index of the named render driver; -1 (the first that works) when it has none.
int RenderDriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

}  // namespace

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const Options& options, std::string& error) {
#ifdef __GLIBC__
    // Looks, help pictures, text and sound pass through buffers of a few megabytes that live for a
    // moment. glibc's threshold for giving such blocks straight back to the system rises with
    // each one freed, after which they stay in the heap as private memory; a fixed one returns them.
    mallopt(M_MMAP_THRESHOLD, MMAP_THRESHOLD);
#endif
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key comes to us as a key
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");        // touches arrive as the mouse
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindowPlatform> p(new SdlWindowPlatform());
    int height = options.windowHeight;
    if (height <= 0) {
        SDL_Rect usable{0, 0, 720, 1280};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(480, usable.h * 85 / 100);
    }
    int width = height * 9 / 16;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (options.placement) {
        const WindowPlacement& saved = *options.placement;
        if (OnSomeDisplay(saved)) {
            x = saved.x;
            y = saved.y;
            width = std::max(MIN_WIDTH, saved.width);
            height = std::max(MIN_HEIGHT, saved.height);
        } else {
            base::Log::Warning("window placement: the saved position lies off every display; the window is centred");
        }
    }
    p->_window =
        SDL_CreateWindow(options.title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->_window) {
        error = std::string("window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(p->_window, MIN_WIDTH, MIN_HEIGHT);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    // SDL's OpenGL ES 2 renderer compiles its shaders when first used, where its OpenGL one compiles
    // every shader at once (megabytes of private memory under a software GL); either draws the same.
    p->_renderer = SDL_CreateRenderer(p->_window, RenderDriverIndex("opengles2"), flags);
    if (!p->_renderer) p->_renderer = SDL_CreateRenderer(p->_window, -1, flags);
    if (!p->_renderer) p->_renderer = SDL_CreateRenderer(p->_window, -1, SDL_RENDERER_SOFTWARE);
    if (!p->_renderer) {
        error = std::string("renderer: ") + SDL_GetError();
        return nullptr;
    }
    p->_graphics = std::make_unique<SdlGraphicsDevice>(p->_renderer);
    p->_fonts = SdlFontService::OpenGameFont(error);
    if (!p->_fonts) return nullptr;
    std::string audioError;
    p->_audio = SdlAudioDevice::Open(audioError);
    if (!p->_audio) {
        base::Log::Warning("no sound: " + audioError);
        p->_silent = std::make_unique<SilentAudioDevice>();
    }
    p->_haptics = std::make_unique<SdlHaptics>();
    p->_clipboard = std::make_unique<SdlClipboard>();
    p->_urls = std::make_unique<SdlUrlOpener>();
    p->_share = std::make_unique<ClipboardShareSheet>(*p->_clipboard);
    if (options.reminders) p->_reminders = SystemdReminderService::CreateForSession();
    SDL_StopTextInput();  // on by default on desktops; fields turn it on
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        base::Log::Warning(std::string("no game controllers: ") + SDL_GetError());
    } else {
        p->_gamepads = std::make_unique<SdlGamepads>();
    }
    return p;
}

SdlWindowPlatform::~SdlWindowPlatform() {
    if (_installed) {
        if (engine::Fonts::Service() == _fonts.get()) engine::Fonts::SetService(nullptr);
        engine::Devices::SetAudio(nullptr);
        engine::Devices::SetHaptics(nullptr);
        engine::PlatformServices::SetClipboard(nullptr);
        engine::PlatformServices::SetUrlOpener(nullptr);
        engine::PlatformServices::SetShareSheet(nullptr);
        engine::Devices::SetNotifications(nullptr);
    }
    _gamepads.reset();
    _audio.reset();
    _haptics.reset();
    _fonts.reset();
    _graphics.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

// Ownership stays here, so this object has to outlive the engine's use of the services.
void SdlWindowPlatform::InstallServices() {
    _installed = true;
    engine::Fonts::SetService(_fonts.get());
    if (_audio) {
        engine::Devices::SetAudio(_audio.get());
    } else {
        engine::Devices::SetAudio(_silent.get());
    }
    engine::Devices::SetHaptics(_haptics.get());
    engine::PlatformServices::SetClipboard(_clipboard.get());
    engine::PlatformServices::SetUrlOpener(_urls.get());
    engine::PlatformServices::SetShareSheet(_share.get());
    // Null when Create was not asked for reminders.
    engine::Devices::SetNotifications(_reminders.get());
    const std::string locale = PreferredLocale();
    if (!locale.empty()) engine::SystemLocale::SetLanguage(locale);
}

// Position and size are in the window units that Create passes to SDL_CreateWindow, so a saved
// placement can be handed straight back.
WindowPlacement SdlWindowPlatform::Placement() const {
    WindowPlacement p;
    SDL_GetWindowPosition(_window, &p.x, &p.y);
    SDL_GetWindowSize(_window, &p.width, &p.height);
    return p;
}

void SdlWindowPlatform::BeginFrame() {}

bool SdlWindowPlatform::PollEvents(engine::InputState& input) {
    FollowTextInput(input);
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(_window, &windowW, &windowH);
    int outputW = 1, outputH = 1;
    SDL_GetRendererOutputSize(_renderer, &outputW, &outputH);
    const engine::RectI area = _graphics->Area();
    const PointerScale scale{static_cast<float>(outputW) / static_cast<float>(std::max(1, windowW)),
                             static_cast<float>(outputH) / static_cast<float>(std::max(1, windowH)),
                             {static_cast<float>(area.x), static_cast<float>(area.y)}};
    bool quit = false;
    SDL_PumpEvents();
    SDL_Event event;
    // Peek first: an event that would blur this frame's edges stays queued for the next frame.
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (WaitsForNextFrame(event, input, scale) || (_gamepads && _gamepads->WaitsForNextFrame(event, input))) break;
        SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (_gamepads && _gamepads->Apply(event, input)) continue;
        if (ApplyEvent(event, input, scale) == EventResult::QUIT) quit = true;
    }
    return !quit;
}

engine::IGraphicsDevice& SdlWindowPlatform::Graphics() { return *_graphics; }

void SdlWindowPlatform::EndFrame() {
    // Taken before Present, while the back buffer still holds the finished frame.
    if (!_pendingScreenshot.empty()) {
        std::string error;
        if (!WritePng(_pendingScreenshot, _graphics->ReadPixels(), error)) base::Log::Warning("screenshot: " + error);
        // Cleared after a failed write too, so the failure is logged once and not retried each
        // frame.
        _pendingScreenshot.clear();
    }
    _graphics->Present();
}

double SdlWindowPlatform::Now() const {
    // Seconds from an arbitrary starting point; only differences between two calls mean anything.
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Only records the path, and the next EndFrame writes the file, so true means accepted, not saved.
// A second call before then replaces the first path.
bool SdlWindowPlatform::SaveScreenshot(const std::string& path) {
    if (path.empty()) return false;
    _pendingScreenshot = path;
    return true;
}

}  // namespace platform
