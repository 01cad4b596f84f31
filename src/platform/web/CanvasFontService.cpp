// Canvas 2D text: one offscreen canvas, white glyphs read back as straight-alpha RGBA.
#include "platform/web/CanvasFontService.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

// The font list puts the desktop's face first, so a machine that has it lays text out the same.
// clang-format off
EM_JS(void, vt_font_metrics, (int px, float* out), {
    const c = Module.vtTextCanvas || (Module.vtTextCanvas = document.createElement("canvas"));
    const g = c.getContext("2d");
    g.font = px + "px 'Noto Sans CJK JP', 'Noto Sans JP', 'Hiragino Sans', 'Yu Gothic', sans-serif";
    const m = g.measureText("Hg\u4e00");
    const ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.88;
    const descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.12;
    HEAPF32[(out >> 2) + 0] = Math.ceil(ascent);
    HEAPF32[(out >> 2) + 1] = Math.ceil(descent);
    HEAPF32[(out >> 2) + 2] = Math.ceil(ascent) + Math.ceil(descent);
});

// Gives the advance width in fractional CSS pixels. The font string has to match the one in
// vt_font_fill, or a bitmap sized from this width would not fit the glyphs drawn into it.
EM_JS(float, vt_font_measure, (const char* text, int bytes, int px), {
    const c = Module.vtTextCanvas || (Module.vtTextCanvas = document.createElement("canvas"));
    const g = c.getContext("2d");
    g.font = px + "px 'Noto Sans CJK JP', 'Noto Sans JP', 'Hiragino Sans', 'Yu Gothic', sans-serif";
    return g.measureText(UTF8ToString(text, bytes)).width;
});

// The shared canvas only grows, so it can still hold the glyphs of an earlier call: the clearRect
// wipes the part about to be read back. Setting a canvas's width or height resets its context,
// which is why font, fill and baseline are set after the resize. `out` must have room for width *
// height * 4 bytes.
EM_JS(void, vt_font_fill, (const char* text, int bytes, int px, int width, int height, int ascent, void* out), {
    const c = Module.vtTextCanvas || (Module.vtTextCanvas = document.createElement("canvas"));
    if (c.width < width) c.width = width;
    if (c.height < height) c.height = height;
    const g = c.getContext("2d", {willReadFrequently: true});
    g.clearRect(0, 0, width, height);
    g.font = px + "px 'Noto Sans CJK JP', 'Noto Sans JP', 'Hiragino Sans', 'Yu Gothic', sans-serif";
    g.fillStyle = "#fff";
    g.textBaseline = "alphabetic";
    g.fillText(UTF8ToString(text, bytes), 0, ascent);
    const pixels = g.getImageData(0, 0, width, height).data;
    HEAPU8.set(pixels, out);
});
// clang-format on

namespace platform::web {

// The clamped size is the cache key, so sizes 0 and -5 share the entry of size 1.
engine::FontMetrics CanvasFontService::Metrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto it = _metrics.find(pixelSize);
    if (it != _metrics.end()) return it->second;
    float m[3] = {};
    vt_font_metrics(pixelSize, m);
    const engine::FontMetrics metrics{m[0], m[1], m[2]};
    _metrics[pixelSize] = metrics;
    return metrics;
}

// Rounded to whole pixels, so 41.6 gives 42, and Rasterise gets its bitmap width from this same
// value.
float CanvasFontService::MeasureWidth(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return 0.0f;
    const std::string text(utf8);
    return std::round(vt_font_measure(text.c_str(), static_cast<int>(text.size()), std::clamp(pixelSize, 1, 1024)));
}

engine::Bitmap CanvasFontService::Rasterise(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const engine::FontMetrics m = Metrics(pixelSize);
    // Text that measures 0 still gets one pixel, because getImageData throws on a zero width or
    // height.
    const int width = std::max(1, static_cast<int>(std::ceil(MeasureWidth(utf8, pixelSize))));
    const int height = std::max(1, static_cast<int>(m.ascent + m.descent));
    engine::Bitmap out(width, height);
    const std::string text(utf8);
    // The ascent is the baseline's row: with ascent 18 and descent 5 the bitmap is 23 rows high
    // and the glyphs stand on row 18.
    vt_font_fill(text.c_str(), static_cast<int>(text.size()), pixelSize, width, height, static_cast<int>(m.ascent),
                 out.pixels.data());
    // The canvas gives colour multiplied back out of alpha; white glyphs must stay white.
    for (uint32_t& p : out.pixels) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    return out;
}

}  // namespace platform::web
