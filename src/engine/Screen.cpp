// The 9:16 game area every platform letterboxes its output to.
#include "engine/Screen.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// Compares the aspect ratios by 64-bit cross-multiplication, then derives the shorter side,
// rounded to nearest, and centres it. A 1920x1080 output gives a 608 pixel wide area at x 656.
RectI Screen::FitGameArea(int outputWidth, int outputHeight) {
    const int64_t w = std::max(0, outputWidth);
    const int64_t h = std::max(0, outputHeight);
    if (w * 16 > h * 9) {
        const int areaW = std::max(1, static_cast<int>((h * 9 + 8) / 16));
        return {static_cast<int>((w - areaW) / 2), 0, areaW, static_cast<int>(h)};
    }
    const int areaH = static_cast<int>(std::min(h, (w * 16 + 4) / 9));
    return {0, static_cast<int>((h - areaH) / 2), static_cast<int>(w), areaH};
}

}  // namespace engine
