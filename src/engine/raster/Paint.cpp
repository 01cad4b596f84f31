// Gradient evaluation.
#include "engine/raster/Paint.h"

#include <algorithm>

namespace engine::raster {

// Builds gradient paints and finds their colour at a point. The stops are kept sorted by offset,
// which the lookup relies on to find the pair around a position; stops with equal offsets stay in
// the caller's order. A point becomes a position t along the gradient, and t outside the stops
// takes the nearest end colour.
Paint Paint::Linear(Point p0, Point p1, std::vector<ColorStop> stops) {
    Paint p;
    p._kind = KIND::LINEAR;
    p._p0 = p0;
    p._p1 = p1;
    p._stops = std::move(stops);
    std::stable_sort(p._stops.begin(), p._stops.end(),
                     [](const ColorStop& a, const ColorStop& b) { return a.offset < b.offset; });
    if (!p._stops.empty()) p._color = p._stops.front().color;
    return p;
}

Paint Paint::Radial(Point center, float radius, std::vector<ColorStop> stops) {
    Paint p = Linear(center, center, std::move(stops));
    p._kind = KIND::RADIAL;
    // Keeps the division in At() finite; a radius of zero or less becomes a tiny circle.
    p._radius = radius > 0.0f ? radius : 1e-6f;
    return p;
}

Rgba Paint::_Lookup(float t) const {
    if (_stops.empty()) return {};
    if (t <= _stops.front().offset) return _stops.front().color;
    if (t >= _stops.back().offset) return _stops.back().color;
    for (size_t i = 1; i < _stops.size(); ++i) {
        const ColorStop& b = _stops[i];
        if (t > b.offset) continue;
        const ColorStop& a = _stops[i - 1];
        const float span = b.offset - a.offset;
        // Stops at 0.2 and 0.6 with t = 0.3 give u = 0.25.
        const float u = span > 0.0f ? (t - a.offset) / span : 1.0f;
        // Premultiplied blend, so a fade to transparent does not drag in the transparent stop's colour.
        const float pa = a.color.a * (1.0f - u), pb = b.color.a * u;
        const float alpha = pa + pb;
        if (alpha <= 0.0f) return {a.color.r, a.color.g, a.color.b, 0.0f};
        return {(a.color.r * pa + b.color.r * pb) / alpha, (a.color.g * pa + b.color.g * pb) / alpha,
                (a.color.b * pa + b.color.b * pb) / alpha, alpha};
    }
    return _stops.back().color;
}

Rgba Paint::At(Point p) const {
    switch (_kind) {
        case KIND::SOLID: return _color;
        case KIND::LINEAR: {
            const Point d = _p1 - _p0;
            const float len2 = Dot(d, d);
            // Projects the point onto p0→p1: for (0, 0) to (10, 0), the point (5, 7) gives 50 /
            // 100 = 0.5.
            return _Lookup(len2 > 0.0f ? Dot(p - _p0, d) / len2 : 0.0f);
        }
        case KIND::RADIAL: return _Lookup(Length(p - _p0) / _radius);
    }
    return _color;
}

}  // namespace engine::raster
