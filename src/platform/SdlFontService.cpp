// SDL2_ttf text.
#include "platform/SdlFontService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"

namespace platform {
namespace {
// Text is measured and turned into bitmaps through a single SDL_ttf face. Open starts the library
// and proves that the face loads; after that Metrics, MeasureWidth and Rasterise each ask _Font
// for the face at the size they need. The face's current size is shared state, so a pointer from
// _Font is good for one size until the next call asks for another. Sizes are clamped to 1 up to
// the limit below.
constexpr int MAX_PIXEL_SIZE = 1024;
}  // namespace

std::unique_ptr<SdlFontService> SdlFontService::OpenGameFont(std::string& error) {
    FontFace face;
    if (!FindFont(GAME_FONT_FAMILY, GAME_TEXT_SAMPLE, face, error)) return nullptr;
    return Open(face, error);
}

std::unique_ptr<SdlFontService> SdlFontService::Open(const FontFace& face, std::string& error) {
    // TTF_Init counts its calls, so it is skipped when the library is already running.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlFontService> service(new SdlFontService(face));
    // Open one size now, so a broken file shows here rather than as empty text later.
    if (!service->_Font(32)) {
        error = "cannot open font " + face.path + ": " + TTF_GetError();
        return nullptr;
    }
    return service;
}

SdlFontService::~SdlFontService() {
    if (_font) TTF_CloseFont(_font);
}

// Opens the face on first use and afterwards only changes its size; null when either step fails.
// _size is updated after success, so a failed change is tried again at the next call.
TTF_Font* SdlFontService::_Font(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    // The pixel size is the font's point size at 72 dpi.
    if (!_font) {
        _font = TTF_OpenFontIndex(_face.path.c_str(), pixelSize, _face.index);
        if (!_font) return nullptr;
        TTF_SetFontHinting(_font, TTF_HINTING_LIGHT);
        _size = pixelSize;
    } else if (pixelSize != _size) {
        if (TTF_SetFontSize(_font, pixelSize) != 0) return nullptr;
        _size = pixelSize;
    }
    return _font;
}

engine::FontMetrics SdlFontService::Metrics(int pixelSize) {
    // Asked for every run drawn: kept, so drawing does not switch the face's size back and forth.
    const int key = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    if (auto it = _metrics.find(key); it != _metrics.end()) return it->second;
    TTF_Font* font = _Font(key);
    // A failure is not stored, so a later call can still succeed.
    if (!font) return {};
    const engine::FontMetrics metrics{static_cast<float>(TTF_FontAscent(font)),
                                      static_cast<float>(-TTF_FontDescent(font)),
                                      static_cast<float>(TTF_FontLineSkip(font))};
    _metrics[key] = metrics;
    return metrics;
}

float SdlFontService::MeasureWidth(std::string_view utf8, int pixelSize) {
    TTF_Font* font = _Font(pixelSize);
    if (!font || utf8.empty()) return 0.0f;
    // SDL_ttf wants a string ending in a null byte, which a string_view does not promise.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

engine::Bitmap SdlFontService::Rasterise(std::string_view utf8, int pixelSize) {
    TTF_Font* font = _Font(pixelSize);
    if (!font || utf8.empty()) return {};
    const std::string text(utf8);
    // White glyphs with their smooth edges in alpha, so a tint multiplied in at drawing gives the
    // text its colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        base::Log::Warning(std::string("text: ") + TTF_GetError());
        return {};
    }
    // Blended text comes as 32-bit ARGB values; the bitmap needs the bytes in the order R, G, B,
    // A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    engine::Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(&out.At(0, y), row, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
