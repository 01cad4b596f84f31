// Stroke outlines: each side of a line offset by half the width, joined and capped. At an inner
// corner the outline runs through the corner point, which only adds winding inside the stroke, so
// the non-zero fill stays exact along the visible edges.
#include "engine/raster/Stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::raster {
namespace {

// Turns each polyline into closed outlines around it. Points that nearly coincide are dropped
// first, because joins and caps take their directions from neighbouring points. An open line gives
// one outline: one side walked forward, the end cap, the other side walked over the reversed
// points, then the start cap. A closed line gives two outlines, one for each side, running in
// opposite directions so that the non-zero rule leaves the middle empty.
constexpr float PI = std::numbers::pi_v<float>;

// Settings shared by the helpers for one call; hw is half the stroke width.
struct Ctx {
    float hw;
    StrokeStyle style;
    float tolerance;
};

Point Normalised(Point d) {
    const float l = Length(d);
    // A zero vector stays zero instead of dividing by zero.
    return l > 0.0f ? d * (1.0f / l) : Point{};
}

Point NormalOf(Point d) {
    const Point u = Normalised(d);
    return {-u.y, u.x};
}

// Points on the circle after `a0`, up to and including a0 + sweep.
void ArcPoints(std::vector<Point>& out, Point c, float r, float a0, float sweep, float tolerance) {
    float maxStep = PI / 2.0f;
    // Largest step whose chord stays within tolerance of the circle. With r = 5 and tolerance 0.1
    // it is about 0.4 radians, so a half circle takes 8 steps. Radii no larger than the tolerance
    // keep quarter-turn steps.
    if (r > tolerance) maxStep = std::min(maxStep, 2.0f * std::acos(1.0f - tolerance / r));
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / maxStep)));
    for (int i = 1; i <= steps; ++i) {
        const float a = a0 + sweep * static_cast<float>(i) / static_cast<float>(steps);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

void Join(std::vector<Point>& out, Point p, Point dPrev, Point dNext, const Ctx& ctx) {
    const Point nPrev = NormalOf(dPrev), nNext = NormalOf(dNext);
    const Point a = p + nPrev * ctx.hw, b = p + nNext * ctx.hw;
    const float cr = Cross(Normalised(dPrev), Normalised(dNext));
    const float dot = Dot(nPrev, nNext);
    // Below roughly 0.8 degrees of turn the two offset points nearly coincide, so one is enough.
    if (dot > 0.9999f) {  // straight on
        out.push_back(b);
        return;
    }
    if (cr > 0.0f) {  // this side is the inside of the turn
        out.push_back(a);
        out.push_back(p);
        out.push_back(b);
        return;
    }
    out.push_back(a);
    switch (ctx.style.join) {
        case LineJoin::ROUND: {
            float sweep = std::atan2(Cross(nPrev, nNext), dot);
            // The outer side turns in the negative direction. A full reversal can come out as +PI,
            // and this makes it -PI so the arc goes round the outside of the tip.
            if (sweep > 0.0f) sweep -= 2.0f * PI;
            ArcPoints(out, p, ctx.hw, std::atan2(nPrev.y, nPrev.x), sweep, ctx.tolerance);
            return;
        }
        case LineJoin::MITER: {
            const Point mid = Normalised(nPrev + nNext);
            const float cosHalf = Dot(mid, nPrev);
            // The miter tip lies hw / cosHalf from the corner. A right angle gives a ratio of
            // about 1.41, within the default limit of 4; beyond the limit, or at a reversal where
            // cosHalf is near 0, the join falls back to a bevel.
            if (cosHalf > 1e-4f && 1.0f / cosHalf <= ctx.style.miterLimit) out.push_back(p + mid * (ctx.hw / cosHalf));
            out.push_back(b);
            return;
        }
        case LineJoin::BEVEL: out.push_back(b); return;
    }
}

// One side of the line, offset to the left of its direction of travel.
void Side(std::vector<Point>& out, const std::vector<Point>& pts, bool closed, const Ctx& ctx) {
    // Needs at least two points. A closed line joins at every point, wrapping round the ends; an
    // open one joins only at inner points.
    const size_t n = pts.size();
    if (closed) {
        for (size_t i = 0; i < n; ++i) {
            const Point prev = pts[(i + n - 1) % n], next = pts[(i + 1) % n];
            Join(out, pts[i], pts[i] - prev, next - pts[i], ctx);
        }
        return;
    }
    out.push_back(pts[0] + NormalOf(pts[1] - pts[0]) * ctx.hw);
    for (size_t i = 1; i + 1 < n; ++i) Join(out, pts[i], pts[i] - pts[i - 1], pts[i + 1] - pts[i], ctx);
    out.push_back(pts[n - 1] + NormalOf(pts[n - 1] - pts[n - 2]) * ctx.hw);
}

// From the left offset of the end point round to its right offset.
void Cap(std::vector<Point>& out, Point p, Point d, const Ctx& ctx) {
    const Point u = Normalised(d), nrm = NormalOf(d);
    switch (ctx.style.cap) {
        // Sweeping by -PI from the normal passes through the direction d, so the cap bulges away
        // from the line.
        case LineCap::ROUND: ArcPoints(out, p, ctx.hw, std::atan2(nrm.y, nrm.x), -PI, ctx.tolerance); return;
        case LineCap::SQUARE:
            out.push_back(p + nrm * ctx.hw + u * ctx.hw);
            out.push_back(p - nrm * ctx.hw + u * ctx.hw);
            return;
        case LineCap::BUTT: return;
    }
}

std::vector<Point> Cleaned(const Polyline& line) {
    std::vector<Point> pts;
    for (Point p : line.points) {
        // Distance is measured from the last point kept, so a run of tiny steps still adds a point
        // once it has moved far enough.
        if (pts.empty() || Length(p - pts.back()) > 1e-3f) pts.push_back(p);
    }
    // A closed line that repeats its first point would otherwise have a closing edge with no
    // direction.
    if (line.closed && pts.size() > 1 && Length(pts.front() - pts.back()) <= 1e-3f) pts.pop_back();
    return pts;
}

}  // namespace

std::vector<Polyline> StrokeOutlines(const std::vector<Polyline>& lines, const StrokeStyle& style, float tolerance) {
    std::vector<Polyline> out;
    const Ctx ctx{style.width * 0.5f, style, tolerance};
    // The negated test rejects a NaN width along with zero and negative ones.
    if (!(ctx.hw > 0.0f)) return out;
    for (const Polyline& line : lines) {
        std::vector<Point> pts = Cleaned(line);
        if (pts.empty()) continue;
        // A line that shrank to one point has no direction: a round cap draws a disc, a square cap
        // an axis-aligned square, and a butt cap nothing.
        if (pts.size() == 1) {
            Polyline dot;
            dot.closed = true;
            if (style.cap == LineCap::ROUND) {
                ArcPoints(dot.points, pts[0], ctx.hw, 0.0f, 2.0f * PI, tolerance);
            } else if (style.cap == LineCap::SQUARE) {
                const Point p = pts[0];
                dot.points = {{p.x - ctx.hw, p.y - ctx.hw},
                              {p.x + ctx.hw, p.y - ctx.hw},
                              {p.x + ctx.hw, p.y + ctx.hw},
                              {p.x - ctx.hw, p.y + ctx.hw}};
            }
            if (!dot.points.empty()) out.push_back(std::move(dot));
            continue;
        }
        // Two points enclose no area, so such a line is stroked as open, with caps.
        const bool closed = line.closed && pts.size() > 2;
        std::vector<Point> reversed(pts.rbegin(), pts.rend());
        if (closed) {
            Polyline a, b;
            a.closed = b.closed = true;
            Side(a.points, pts, true, ctx);
            Side(b.points, reversed, true, ctx);
            out.push_back(std::move(a));
            out.push_back(std::move(b));
            continue;
        }
        Polyline outline;
        outline.closed = true;
        Side(outline.points, pts, false, ctx);
        Cap(outline.points, pts.back(), pts.back() - pts[pts.size() - 2], ctx);
        Side(outline.points, reversed, false, ctx);
        Cap(outline.points, pts.front(), pts.front() - pts[1], ctx);
        out.push_back(std::move(outline));
    }
    return out;
}

}  // namespace engine::raster
