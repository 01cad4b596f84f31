// SDL2_ttf text.
#include "platform/SdlFontService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"

namespace platform {
namespace {
// Sizes kept open at once; interface text uses a handful.
constexpr size_t MAX_OPEN_SIZES = 24;
// Upper limit for a requested size; larger requests are served at this size.
constexpr int MAX_PIXEL_SIZE = 1024;
}  // namespace

// Looks for a font that covers the sample text before opening anything; on failure the finder's
// reason reaches the caller unchanged.
std::unique_ptr<SdlFontService> SdlFontService::OpenGameFont(std::string& error) {
    FontFace face;
    if (!FindFont(GAME_FONT_FAMILY, GAME_TEXT_SAMPLE, face, error)) return nullptr;
    return Open(face, error);
}

// SDL_ttf is started only if it is not running yet, so several services can share it.
std::unique_ptr<SdlFontService> SdlFontService::Open(const FontFace& face, std::string& error) {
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

// Closes the fonts but leaves SDL_ttf running, so the service must be destroyed before anyone
// calls TTF_Quit.
SdlFontService::~SdlFontService() {
    for (const auto& [size, font] : _fonts) TTF_CloseFont(font);
}

// Returns the open font for a size, opening it on first use. The cache owns the pointer, and a
// later call for another size may close it, so use it at once and don't keep it.
TTF_Font* SdlFontService::_Font(int pixelSize) {
    // Clamped before the lookup, so 0 and -5 share the entry for 1, and 5000 that for 1024.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    auto it = _fonts.find(pixelSize);
    if (it != _fonts.end()) return it->second;
    if (_fonts.size() >= MAX_OPEN_SIZES) {
        // Drop the size farthest from the one asked for; sizes in use come back on demand.
        auto far = std::max_element(_fonts.begin(), _fonts.end(), [pixelSize](const auto& a, const auto& b) {
            return std::abs(a.first - pixelSize) < std::abs(b.first - pixelSize);
        });
        // The farthest size goes: asked for 14 with 12, 16 and 200 among those open, 200 is closed
        // if nothing lies farther off.
        TTF_CloseFont(far->second);
        _fonts.erase(far);
    }
    // The pixel size is the font's point size at 72 dpi.
    TTF_Font* font = TTF_OpenFontIndex(_face.path.c_str(), pixelSize, _face.index);
    // A failure is not cached, so the next call for this size tries again.
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    _fonts[pixelSize] = font;
    return font;
}

engine::FontMetrics SdlFontService::Metrics(int pixelSize) {
    TTF_Font* font = _Font(pixelSize);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is flipped, so
    // -8 is reported as 8.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float SdlFontService::MeasureWidth(std::string_view utf8, int pixelSize) {
    TTF_Font* font = _Font(pixelSize);
    if (!font || utf8.empty()) return 0.0f;
    // A string_view need not end in a zero byte, which the C call needs, hence the copy.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

// Draws one run of text in white, with the glyph shapes in the alpha channel. Empty text, an
// unusable font or a failed render gives an empty bitmap.
engine::Bitmap SdlFontService::Rasterise(std::string_view utf8, int pixelSize) {
    TTF_Font* font = _Font(pixelSize);
    if (!font || utf8.empty()) return {};
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        base::Log::Warning(std::string("text: ") + TTF_GetError());
        return {};
    }
    // Brings the pixels into R, G, B, A byte order whatever the machine's endianness. The first
    // surface is freed before the result is checked, so neither outcome leaks it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    engine::Bitmap out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because a surface's pitch may be wider than width * 4,
        // while the bitmap's rows are tightly packed.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::memcpy(&out.At(0, y), row, static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace platform
