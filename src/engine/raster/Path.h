// A vector path: sub-paths of lines and quadratic/cubic curves, flattened to polylines on demand.
#pragma once

#include <vector>

#include "engine/raster/Geometry.h"

namespace engine::raster {

// One flattened sub-path in device pixels.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

class Path {
public:
    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    // Circular arc about (cx, cy) from angle a0 to a1 (radians, y down: positive turns clockwise on
    // screen). Joins the current point with a line, or starts a sub-path when there is none.
    Path& Arc(float cx, float cy, float r, float a0, float a1);
    Path& Close();

    // Closed shapes. `reverse` flips the winding, for holes under the non-zero rule.
    Path& AddCircle(float cx, float cy, float r, bool reverse = false);
    Path& AddEllipse(float cx, float cy, float rx, float ry, bool reverse = false);
    Path& AddRect(float x, float y, float w, float h, bool reverse = false);
    Path& AddRoundedRect(float x, float y, float w, float h, float r, bool reverse = false);
    Path& AddPolygon(const std::vector<Point>& points);
    // A star of `points` tips between radii rInner and rOuter, the first tip at `rotation` (0 = up).
    Path& AddStar(float cx, float cy, float rOuter, float rInner, int points, float rotation = 0.0f);
    Path& Append(const Path& other);

    bool Empty() const { return _ops.empty(); }
    // Polylines in device space after `transform`; curves split until they stay within
    // `tolerance` device pixels of the true curve.
    std::vector<Polyline> Flatten(const Affine& transform, float tolerance = 0.2f) const;

private:
    enum class Op { MOVE, LINE, QUAD, CUBIC, CLOSE };
    void _EnsureStarted();
    std::vector<Op> _ops;
    std::vector<Point> _pts;  // MOVE/LINE 1, QUAD 2, CUBIC 3 points each
    Point _current{};
    Point _start{};
    bool _open = false;
};

}  // namespace engine::raster
