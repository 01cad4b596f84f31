// Path building and flattening.
#include "engine/raster/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::raster {
namespace {

// Records drawing calls as a list of ops beside a list of points, and replays them into polylines.
// A segment call first makes sure a sub-path is open, so drawing after a close starts again from
// the point the close returned to. The shape helpers are built from the same calls, with round
// parts made of cubic pieces. Flattening takes from the point list as many points as each op
// needs, so both lists must always be extended in step.
constexpr float PI = std::numbers::pi_v<float>;
// Limits the points one curve can produce; a curve that would need more steps is drawn more
// coarsely than the tolerance asks.
constexpr int MAX_CURVE_STEPS = 256;

// Wang's bound: steps so that a Bezier of `degree` stays within `tolerance` of its chords.
int CurveSteps(float secondDifference, float degree, float tolerance) {
    // For a quadratic with second difference 40 and tolerance 0.1 this is sqrt(0.25 * 40 / 0.1) =
    // 10 steps.
    const float n = std::sqrt(degree * (degree - 1.0f) / 8.0f * secondDifference / tolerance);
    // The negated test also catches NaN, which would otherwise reach the integer cast.
    if (!(n >= 1.0f)) return 1;
    return std::min(MAX_CURVE_STEPS, static_cast<int>(std::ceil(n)));
}

}  // namespace

// Writes an explicit MOVE at the current point when no sub-path is open. On a fresh path that
// point is the origin; after Close() it is the start of the closed sub-path.
void Path::_EnsureStarted() {
    if (_open) return;
    _ops.push_back(Op::MOVE);
    _pts.push_back(_current);
    _start = _current;
    _open = true;
}

// Does not close the sub-path before it: Flatten() emits that one as an open line.
Path& Path::MoveTo(float x, float y) {
    _ops.push_back(Op::MOVE);
    _pts.push_back({x, y});
    _current = _start = {x, y};
    _open = true;
    return *this;
}

Path& Path::LineTo(float x, float y) {
    _EnsureStarted();
    _ops.push_back(Op::LINE);
    _pts.push_back({x, y});
    _current = {x, y};
    return *this;
}

Path& Path::QuadTo(float cx, float cy, float x, float y) {
    _EnsureStarted();
    _ops.push_back(Op::QUAD);
    _pts.push_back({cx, cy});
    _pts.push_back({x, y});
    _current = {x, y};
    return *this;
}

Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    _EnsureStarted();
    _ops.push_back(Op::CUBIC);
    _pts.push_back({c1x, c1y});
    _pts.push_back({c2x, c2y});
    _pts.push_back({x, y});
    _current = {x, y};
    return *this;
}

namespace {

// Elliptic arc as cubic pieces of at most a quarter turn each.
void EllipseArc(Path& path, bool open, float cx, float cy, float rx, float ry, float a0, float a1) {
    const Point first{cx + rx * std::cos(a0), cy + ry * std::sin(a0)};
    if (open) {
        path.LineTo(first.x, first.y);
    } else {
        path.MoveTo(first.x, first.y);
    }
    const float sweep = a1 - a0;
    // The small subtraction absorbs rounding, so a half turn that computes to just over 2 quarters
    // still gives 2 pieces and not 3.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (PI / 2.0f) - 1e-4f)));
    const float step = sweep / static_cast<float>(pieces);
    // Handle length relative to the radius, about 0.5523 for a quarter turn. A negative sweep
    // makes it negative too, which points the handles the other way.
    const float k = 4.0f / 3.0f * std::tan(step / 4.0f);
    float t0 = a0;
    for (int i = 0; i < pieces; ++i) {
        // The last piece ends exactly on a1, so rounding in the repeated additions cannot leave a
        // gap.
        const float t1 = (i == pieces - 1) ? a1 : t0 + step;
        const float c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
        path.CubicTo(cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1), cy + ry * (s1 - k * c1),
                     cx + rx * c1, cy + ry * s1);
        t0 = t1;
    }
}

}  // namespace

Path& Path::Arc(float cx, float cy, float r, float a0, float a1) {
    EllipseArc(*this, _open, cx, cy, r, r, a0, a1);
    return *this;
}

// Does nothing when no sub-path is open, which lets the shape helpers call it first without
// checking.
Path& Path::Close() {
    if (!_open) return *this;
    _ops.push_back(Op::CLOSE);
    _current = _start;
    _open = false;
    return *this;
}

Path& Path::AddCircle(float cx, float cy, float r, bool reverse) { return AddEllipse(cx, cy, r, r, reverse); }

Path& Path::AddEllipse(float cx, float cy, float rx, float ry, bool reverse) {
    // A sub-path the caller left open is closed here, not continued into the new shape.
    Close();
    EllipseArc(*this, false, cx, cy, rx, ry, 0.0f, reverse ? -2.0f * PI : 2.0f * PI);
    return Close();
}

Path& Path::AddRect(float x, float y, float w, float h, bool reverse) {
    Close();
    if (reverse) {
        MoveTo(x, y).LineTo(x, y + h).LineTo(x + w, y + h).LineTo(x + w, y);
    } else {
        MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h);
    }
    return Close();
}

Path& Path::AddRoundedRect(float x, float y, float w, float h, float r, bool reverse) {
    // Half the shorter side is the limit, so corners cannot overlap: a 40 by 10 rectangle with r =
    // 8 gets r = 5.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0.0f) return AddRect(x, y, w, h, reverse);
    Close();
    if (reverse) {
        MoveTo(x + r, y);
        Arc(x + r, y + r, r, -PI / 2.0f, -PI);
        Arc(x + r, y + h - r, r, PI, PI / 2.0f);
        Arc(x + w - r, y + h - r, r, PI / 2.0f, 0.0f);
        Arc(x + w - r, y + r, r, 0.0f, -PI / 2.0f);
    } else {
        // Only the corners are drawn explicitly. Each Arc() joins the current point with a line,
        // and those lines form the straight edges; Close() completes the last one.
        MoveTo(x + r, y);
        Arc(x + w - r, y + r, r, -PI / 2.0f, 0.0f);
        Arc(x + w - r, y + h - r, r, 0.0f, PI / 2.0f);
        Arc(x + r, y + h - r, r, PI / 2.0f, PI);
        Arc(x + r, y + r, r, PI, 1.5f * PI);
    }
    return Close();
}

Path& Path::AddPolygon(const std::vector<Point>& points) {
    // Returns before Close(), so an empty list leaves an open sub-path open.
    if (points.empty()) return *this;
    Close();
    MoveTo(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
    return Close();
}

Path& Path::AddStar(float cx, float cy, float rOuter, float rInner, int points, float rotation) {
    std::vector<Point> pts;
    const int n = std::max(2, points);
    for (int i = 0; i < 2 * n; ++i) {
        // Consecutive points are half a tip spacing apart, even ones on the outer radius: 5 tips
        // give 10 points 36 degrees apart.
        const float a = rotation - PI / 2.0f + PI * static_cast<float>(i) / static_cast<float>(n);
        const float r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return AddPolygon(pts);
}

Path& Path::Append(const Path& other) {
    Close();
    _ops.insert(_ops.end(), other._ops.begin(), other._ops.end());
    _pts.insert(_pts.end(), other._pts.begin(), other._pts.end());
    // Takes over the other path's drawing state as well, so a following LineTo() continues its
    // last sub-path if that was left open.
    _current = other._current;
    _start = other._start;
    _open = other._open;
    return *this;
}

// Control points are transformed before curves are split, so the step count follows the final
// size. This gives the same curve because affine maps preserve Bezier blends.
std::vector<Polyline> Path::Flatten(const Affine& t, float tolerance) const {
    std::vector<Polyline> out;
    Polyline line;
    Point current{};
    Point start{};
    auto flush = [&](bool closed) {
        // A sub-path with a single point, such as a lone MoveTo(), is dropped.
        if (line.points.size() >= 2) {
            line.closed = closed;
            out.push_back(std::move(line));
        }
        line = Polyline{};
    };
    auto begin = [&](Point p) {
        flush(false);
        line.points.push_back(p);
        current = start = p;
    };
    auto extend = [&](Point p) {
        if (line.points.empty()) line.points.push_back(current);
        line.points.push_back(p);
        current = p;
    };
    size_t k = 0;
    for (Op op : _ops) {
        switch (op) {
            case Op::MOVE: begin(t.Apply(_pts[k++])); break;
            case Op::LINE: extend(t.Apply(_pts[k++])); break;
            case Op::QUAD: {
                const Point p0 = current, p1 = t.Apply(_pts[k]), p2 = t.Apply(_pts[k + 1]);
                k += 2;
                const int n = CurveSteps(Length(p0 - p1 * 2.0f + p2), 2.0f, tolerance);
                for (int i = 1; i <= n; ++i) {
                    // At i = n, u is exactly 1 and v is 0, so the curve ends on its end point
                    // without drift.
                    const float u = static_cast<float>(i) / static_cast<float>(n), v = 1.0f - u;
                    extend(p0 * (v * v) + p1 * (2.0f * u * v) + p2 * (u * u));
                }
                break;
            }
            case Op::CUBIC: {
                const Point p0 = current, p1 = t.Apply(_pts[k]), p2 = t.Apply(_pts[k + 1]), p3 = t.Apply(_pts[k + 2]);
                k += 3;
                // A cubic has two second differences; the larger one bounds the bend of the whole
                // curve.
                const float dd = std::max(Length(p0 - p1 * 2.0f + p2), Length(p1 - p2 * 2.0f + p3));
                const int n = CurveSteps(dd, 3.0f, tolerance);
                for (int i = 1; i <= n; ++i) {
                    const float u = static_cast<float>(i) / static_cast<float>(n), v = 1.0f - u;
                    extend(p0 * (v * v * v) + p1 * (3.0f * u * v * v) + p2 * (3.0f * u * u * v) + p3 * (u * u * u));
                }
                break;
            }
            case Op::CLOSE:
                // The closing edge is carried by the flag alone; the start point is not repeated.
                flush(true);
                current = start;
                break;
        }
    }
    flush(false);
    return out;
}

}  // namespace engine::raster
