// Exact-area coverage of filled polygons: each pixel gets the share of its square the shape covers.
#pragma once

#include <vector>

#include "engine/raster/Path.h"

namespace engine::raster {

enum class FillRule { NONZERO, EVEN_ODD };

// Integer pixel rectangle [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

// Signed-area accumulation (one pass over the edges, one prefix sum per row), so anti-aliasing is
// analytic rather than sampled. Every polyline counts as closed.
class CoverageMask {
public:
    // Covers the polygons inside `clip` (usually the bitmap), limited to their bounding box.
    void Build(const std::vector<Polyline>& polygons, PixelRect clip, FillRule rule);
    // The same, over exactly `region` (for effects that spread past the shape, such as blur).
    void BuildIn(const std::vector<Polyline>& polygons, PixelRect region, FillRule rule);

    const PixelRect& Rect() const { return _rect; }
    // Coverage 0..1 of pixel (x, y) in bitmap coordinates; the pixel must lie inside Rect().
    float At(int x, int y) const {
        return _coverage[static_cast<size_t>(y - _rect.y0) * static_cast<size_t>(_rect.Width()) +
                         static_cast<size_t>(x - _rect.x0)];
    }
    std::vector<float>& Values() { return _coverage; }
    const std::vector<float>& Values() const { return _coverage; }

    // Rough Gaussian blur of the coverage (three box passes each way), radius in pixels.
    void Blur(float radius);

private:
    void _AddEdge(Point a, Point b);
    void _AddClippedEdge(Point a, Point b);
    void _Accumulate(Point a, Point b);

    PixelRect _rect;
    int _stride = 0;  // width + 2: edges at the right border spill into two guard columns
    std::vector<float> _acc;
    std::vector<float> _coverage;
};

// Smallest pixel rectangle holding all points, intersected with `clip`.
PixelRect Bounds(const std::vector<Polyline>& polygons, PixelRect clip);

}  // namespace engine::raster
