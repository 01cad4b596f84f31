// Measuring and rasterising UTF-8 text at a pixel size; the platform layer implements it with
// a real font. Interface text lays itself out through this, so sizes follow the real glyphs.
#pragma once

#include <string_view>

#include "engine/assets/Bitmap.h"

namespace engine {

struct FontMetrics {
    float ascent = 0.0f;      // baseline to the top of the line, pixels
    float descent = 0.0f;     // baseline to the bottom of the line, pixels (positive)
    float lineHeight = 0.0f;  // distance between baselines at line spacing 1
};

class IFontService {
public:
    virtual ~IFontService() = default;

    virtual FontMetrics Metrics(int pixelSize) = 0;
    // Advance width of a run of text without line breaks, in pixels.
    virtual float MeasureWidth(std::string_view utf8, int pixelSize) = 0;
    // White glyphs on transparent pixels, as tall as Metrics(pixelSize) ascent + descent with
    // the baseline at `ascent`; an empty bitmap for an empty run.
    virtual Bitmap Rasterise(std::string_view utf8, int pixelSize) = 0;
};

// The font service in use; null until the platform installs one (text then measures as empty).
struct Fonts {
    static IFontService* Service();
    static void SetService(IFontService* service);
};

}  // namespace engine
