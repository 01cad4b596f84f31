// The web platform.
#include "platform/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Devices.h"
#include "engine/PlatformServices.h"
#include "engine/SystemLocale.h"
#include "engine/render/IFontService.h"
#include "platform/web/CanvasFontService.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebGlGraphicsDevice.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebServices.h"

namespace platform::web {

// Each failure returns null and lets p's destructor free what was built so far, so the steps run
// from the GL context up to the input listeners.
std::unique_ptr<WebPlatform> WebPlatform::Create(const std::string& canvasSelector, std::string& error) {
    std::unique_ptr<WebPlatform> p(new WebPlatform());
    p->_canvas = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;  // an opaque page: nothing behind the game shows through
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    // Handles are positive on success; zero or below means WebGL 2 was refused, and the same
    // attributes are tried again with WebGL 1.
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    }
    if (context <= 0) {
        error = "this browser has no WebGL";
        return nullptr;
    }
    // The graphics device builds its GL objects in the current context, so this must come before
    // its constructor.
    emscripten_webgl_make_context_current(context);
    // Stored before the shader check, so that a failed Ready still has its context destroyed by
    // the destructor.
    p->_context = static_cast<int>(context);
    p->_graphics = std::make_unique<WebGlGraphicsDevice>();
    if (!p->_graphics->Ready(&error)) return nullptr;
    p->_fonts = std::make_unique<CanvasFontService>();
    p->_audio = std::make_unique<WebAudioDevice>();
    p->_haptics = std::make_unique<WebHaptics>();
    p->_clipboard = std::make_unique<WebClipboard>();
    p->_urls = std::make_unique<WebUrlOpener>();
    // The share sheet keeps a reference to the clipboard, which therefore has to exist first and
    // outlive it.
    p->_share = std::make_unique<WebShareSheet>(*p->_clipboard);
    p->_input = std::make_unique<WebInput>(canvasSelector);
    return p;
}

WebPlatform::~WebPlatform() {
    if (_installed) {
        // The font slot is emptied only while it still holds this page's service; another one
        // installed since stays.
        if (engine::Fonts::Service() == _fonts.get()) engine::Fonts::SetService(nullptr);
        engine::Devices::SetAudio(nullptr);
        engine::Devices::SetHaptics(nullptr);
        engine::PlatformServices::SetClipboard(nullptr);
        engine::PlatformServices::SetUrlOpener(nullptr);
        engine::PlatformServices::SetShareSheet(nullptr);
    }
    // The input goes first to unhook its browser callbacks, which hold its raw pointer; the
    // graphics device goes while its context still exists.
    _input.reset();
    _graphics.reset();
    if (_context > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
}

// The slots get raw pointers and ownership stays here; the flag tells the destructor to clear
// them.
void WebPlatform::InstallServices() {
    _installed = true;
    engine::Fonts::SetService(_fonts.get());
    engine::Devices::SetAudio(_audio.get());
    engine::Devices::SetHaptics(_haptics.get());
    engine::PlatformServices::SetClipboard(_clipboard.get());
    engine::PlatformServices::SetUrlOpener(_urls.get());
    engine::PlatformServices::SetShareSheet(_share.get());
    const std::string locale = BrowserLocale();
    if (!locale.empty()) engine::SystemLocale::SetLanguage(locale);
}

void WebPlatform::BeginFrame() {
    double cssW = 0.0;
    double cssH = 0.0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to whole pixels and at least 1, so a collapsed canvas still has a valid size: 375
    // CSS pixels at ratio 1.5 give 562.5, hence 563.
    const int width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    // Setting a canvas's size clears it and reallocates its buffer, so this happens only on a
    // change.
    if (width != _graphics->OutputWidth() || height != _graphics->OutputHeight()) {
        emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
        _graphics->Resize(width, height);
    }
    const engine::RectI area = _graphics->Area();
    // Set after any resize, because the area may have moved, and before PollEvents, which converts
    // positions with it. The scale comes from the rounded width, 563 / 375 = 1.5013 rather than
    // 1.5; a zero CSS width falls back to 1 instead of dividing by zero.
    _input->SetMapping(cssW > 0.0 ? static_cast<float>(width / cssW) : 1.0f,
                       {static_cast<float>(area.x), static_cast<float>(area.y)});
}

bool WebPlatform::PollEvents(engine::InputState& input) {
    _input->Apply(input);
    return true;
}

engine::IGraphicsDevice& WebPlatform::Graphics() { return *_graphics; }

engine::RectI WebPlatform::Area() const { return _graphics->Area(); }

void WebPlatform::EndFrame() { _graphics->Present(); }

// The browser's clock counts milliseconds: 1500 becomes 1.5 seconds.
double WebPlatform::Now() const { return emscripten_get_now() / 1000.0; }

bool WebPlatform::SaveScreenshot(const std::string&) {
    base::Log::Warning("screenshot: a page cannot write files");
    return false;
}

}  // namespace platform::web
