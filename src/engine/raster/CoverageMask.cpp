// Signed-area coverage accumulation, after the well-known font rasteriser technique.
#include "engine/raster/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace engine::raster {

// Turns closed polygons into a grid of per-pixel coverage and can blur that grid. A build clips
// each edge to the mask's rectangle, by rows and then by columns, and adds signed area changes to
// _acc; a running sum along each row then yields the stored coverage. _acc holds differences, so
// it means nothing until all edges are in. Blur reworks the finished coverage in place and so has
// to follow a build. Polygons without points, or lying outside the clip, give an empty rectangle
// and no coverage values.
PixelRect Bounds(const std::vector<Polyline>& polygons, PixelRect clip) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Polyline& p : polygons) {
        for (Point q : p.points) {
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
            maxX = std::max(maxX, q.x);
            maxY = std::max(maxY, q.y);
        }
    }
    if (minX > maxX) return {};
    PixelRect r;
    // Rounding outward keeps pixels the shape only partly touches: x from 2.3 to 5.1 gives columns
    // 2 to 5, with x1 = 6.
    r.x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    r.y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    r.x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)));
    r.y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)));
    if (r.Empty()) return {};
    return r;
}

void CoverageMask::Build(const std::vector<Polyline>& polygons, PixelRect clip, FillRule rule) {
    BuildIn(polygons, Bounds(polygons, clip), rule);
}

void CoverageMask::BuildIn(const std::vector<Polyline>& polygons, PixelRect region, FillRule rule) {
    _rect = region;
    _coverage.clear();
    if (_rect.Empty()) return;
    const int w = _rect.Width(), h = _rect.Height();
    _stride = w + 2;
    // Edges only add to the accumulator, so a reused mask has to start from zeros.
    _acc.assign(static_cast<size_t>(_stride) * static_cast<size_t>(h), 0.0f);
    const Point origin{static_cast<float>(_rect.x0), static_cast<float>(_rect.y0)};
    for (const Polyline& poly : polygons) {
        const size_t n = poly.points.size();
        if (n < 2) continue;
        // The modulo joins the last point to the first; without that edge the winding would not
        // return to zero to the right of the shape.
        for (size_t i = 0; i < n; ++i) _AddEdge(poly.points[i] - origin, poly.points[(i + 1) % n] - origin);
    }
    _coverage.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const float* row = &_acc[static_cast<size_t>(y) * static_cast<size_t>(_stride)];
        float* out = &_coverage[static_cast<size_t>(y) * static_cast<size_t>(w)];
        float sum = 0.0f;
        for (int x = 0; x < w; ++x) {
            sum += row[x];
            // The sign only tells the outline's direction. Under the non-zero rule two overlapping
            // shapes wound alike sum to 2 and are cut to 1 below, while a hole wound the other way
            // sums to 0.
            float v = std::fabs(sum);
            if (rule == FillRule::EVEN_ODD) {
                // Folds the winding into a triangle wave: 1.5 gives 0.5, 2 gives 0 and 3 gives 1.
                v = std::fmod(v, 2.0f);
                if (v > 1.0f) v = 2.0f - v;
            }
            out[x] = v > 1.0f ? 1.0f : (v < 1e-4f ? 0.0f : v);
        }
    }
}

// Keeps the part of the edge within the mask's rows, then splits it where it leaves the columns.
void CoverageMask::_AddEdge(Point a, Point b) {
    const float h = static_cast<float>(_rect.Height());
    if (a.y == b.y) return;
    // Past this test, an endpoint beyond a border has its partner on the inner side of it, so atY
    // interpolates within the edge and does not divide by zero.
    if ((a.y <= 0.0f && b.y <= 0.0f) || (a.y >= h && b.y >= h)) return;
    auto atY = [](Point p, Point q, float y) {
        const float t = (y - p.y) / (q.y - p.y);
        return Point{p.x + (q.x - p.x) * t, y};
    };
    if (a.y < 0.0f) a = atY(a, b, 0.0f);
    if (b.y < 0.0f) b = atY(b, a, 0.0f);
    if (a.y > h) a = atY(a, b, h);
    if (b.y > h) b = atY(b, a, h);
    _AddClippedEdge(a, b);
}

// Left of the mask an edge still changes the winding of every pixel to its right, so it is kept as a
// vertical edge on the left border; right of the mask it lands in the guard columns.
void CoverageMask::_AddClippedEdge(Point a, Point b) {
    const float w = static_cast<float>(_rect.Width());
    float cuts[2];
    int ncuts = 0;
    if (a.x != b.x) {
        for (float bound : {0.0f, w}) {
            const float t = (bound - a.x) / (b.x - a.x);
            if (t > 0.0f && t < 1.0f) cuts[ncuts++] = t;
        }
    }
    // With w = 10, an edge from x = -5 to 15 is cut at t = 0.25 and 0.75. Running from right to
    // left it meets the right border first, so the cuts arrive in reverse order.
    if (ncuts == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
    Point prev = a;
    for (int i = 0; i <= ncuts; ++i) {
        Point next = (i < ncuts) ? Point{a.x + (b.x - a.x) * cuts[i], a.y + (b.y - a.y) * cuts[i]} : b;
        Point p = prev, q = next;
        p.x = std::clamp(p.x, 0.0f, w);
        q.x = std::clamp(q.x, 0.0f, w);
        _Accumulate(p, q);
        prev = next;
    }
}

// Adds the signed area the edge sweeps to each cell of the rows it crosses; the row's running sum
// then gives the covered fraction of every pixel.
void CoverageMask::_Accumulate(Point p0, Point p1) {
    if (p0.y == p1.y) return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    const int yStart = static_cast<int>(p0.y);
    const int yEnd = std::min(_rect.Height(), static_cast<int>(std::ceil(p1.y)));
    const float maxX = static_cast<float>(_rect.Width());
    for (int y = yStart; y < yEnd; ++y) {
        float* row = &_acc[static_cast<size_t>(y) * static_cast<size_t>(_stride)];
        const float fy = static_cast<float>(y);
        const float dy = std::min(fy + 1.0f, p1.y) - std::max(fy, p0.y);
        const float xnext = std::clamp(x + dxdy * dy, 0.0f, maxX);  // rounding must not leave the row
        const float d = dy * dir;
        const float x0 = std::min(x, xnext), x1 = std::max(x, xnext);
        const float x0floor = std::floor(x0);
        const int x0i = static_cast<int>(x0floor);
        const float x1ceil = std::ceil(x1);
        const int x1i = static_cast<int>(x1ceil);
        // Within one column the average x decides the split: a full-height edge at x = 1.25 adds
        // 0.75 to cell 1 and 0.25 to cell 2, so the running sum reads 0.75 there and 1 beyond. At
        // x = width this writes both guard columns.
        if (x1i <= x0i + 1) {
            const float xmf = 0.5f * (x + xnext) - x0floor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // Across several columns the end cells get triangle areas and full columns in between
            // get s each. From x = 0.5 to 2.5 at full height, s is 0.5 and the cells get 0.0625,
            // 0.4375, 0.4375 and 0.0625. The shares add up to d, so pixels further right see the
            // full winding.
            const float s = 1.0f / (x1 - x0);
            const float x0f = x0 - x0floor;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = x1 - x1ceil + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xnext;
    }
}

namespace {

// One box pass along rows, a running sum per row.
void BoxRows(std::vector<float>& v, std::vector<float>& tmp, int w, int h, int r) {
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    tmp.resize(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        float* row = &v[static_cast<size_t>(y) * static_cast<size_t>(w)];
        // Values leaving the window have already been overwritten in row, so they are read from
        // this copy.
        std::copy(row, row + w, tmp.begin());
        float sum = 0.0f;
        // The first window is only partly filled. Cells outside count as zero while the divisor
        // stays 2r + 1, so coverage fades at the border and what would spread past it is lost.
        for (int i = 0; i <= r && i < w; ++i) sum += tmp[static_cast<size_t>(i)];
        for (int x = 0; x < w; ++x) {
            row[x] = sum * inv;
            const int out = x - r, in = x + r + 1;
            if (out >= 0) sum -= tmp[static_cast<size_t>(out)];
            if (in < w) sum += tmp[static_cast<size_t>(in)];
        }
    }
}

// One box pass along columns, with a running sum per column so memory is read row by row.
void BoxColumns(std::vector<float>& v, std::vector<float>& src, std::vector<float>& sums, int w, int h, int r) {
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    src = v;
    sums.assign(static_cast<size_t>(w), 0.0f);
    const size_t sw = static_cast<size_t>(w);
    for (int y = 0; y <= r && y < h; ++y) {
        const float* row = &src[static_cast<size_t>(y) * sw];
        for (size_t x = 0; x < sw; ++x) sums[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        float* outRow = &v[static_cast<size_t>(y) * sw];
        for (size_t x = 0; x < sw; ++x) outRow[x] = sums[x] * inv;
        const int out = y - r, in = y + r + 1;
        if (out >= 0) {
            const float* row = &src[static_cast<size_t>(out) * sw];
            for (size_t x = 0; x < sw; ++x) sums[x] -= row[x];
        }
        if (in < h) {
            const float* row = &src[static_cast<size_t>(in) * sw];
            for (size_t x = 0; x < sw; ++x) sums[x] += row[x];
        }
    }
}

}  // namespace

// The passes together reach 3r pixels each way, so the mask needs that much margin around the
// shape, which BuildIn can provide. A radius of 6 gives r = 3, a window of 7 and a reach of 9
// pixels.
void CoverageMask::Blur(float radius) {
    if (_rect.Empty() || radius <= 0.0f) return;
    // Three box passes of width 2r+1 approximate a Gaussian of sigma ≈ radius / 2.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 2.0f)));
    std::vector<float> tmp, sums;
    for (int pass = 0; pass < 3; ++pass) {
        BoxRows(_coverage, tmp, _rect.Width(), _rect.Height(), r);
        BoxColumns(_coverage, tmp, sums, _rect.Width(), _rect.Height(), r);
    }
}

}  // namespace engine::raster
