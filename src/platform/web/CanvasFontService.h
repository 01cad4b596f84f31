// Text through the browser: Canvas 2D measures and fills the game font's family (the same Noto
// Sans CJK JP as the desktop where the device has it, the system's sans-serif otherwise).
#pragma once

#include <map>

#include "engine/render/IFontService.h"

namespace platform::web {

class CanvasFontService : public engine::IFontService {
public:
    engine::FontMetrics Metrics(int pixelSize) override;
    float MeasureWidth(std::string_view utf8, int pixelSize) override;
    engine::Bitmap Rasterise(std::string_view utf8, int pixelSize) override;

private:
    std::map<int, engine::FontMetrics> _metrics;  // per pixel size, asked of the browser once
};

}  // namespace platform::web
