// Turns polylines into the outlines of their strokes, to be filled with the non-zero rule.
#pragma once

#include <vector>

#include "engine/raster/Path.h"

namespace engine::raster {

enum class LineJoin { ROUND, MITER, BEVEL };
enum class LineCap { ROUND, BUTT, SQUARE };

struct StrokeStyle {
    float width = 1.0f;
    LineJoin join = LineJoin::ROUND;
    LineCap cap = LineCap::ROUND;
    float miterLimit = 4.0f;
};

// Outlines in the same (device) space as the input; `width` is in that space too.
std::vector<Polyline> StrokeOutlines(const std::vector<Polyline>& lines, const StrokeStyle& style,
                                     float tolerance = 0.2f);

}  // namespace engine::raster
