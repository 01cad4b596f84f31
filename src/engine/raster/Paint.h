// What a shape is filled with: a solid colour or a linear or radial gradient, in straight alpha.
#pragma once

#include <vector>

#include "engine/raster/Geometry.h"

namespace engine::raster {

// Straight-alpha colour, each channel 0..1.
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    static Rgba Rgb(int red, int green, int blue, float alpha = 1.0f) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
                alpha};
    }
    Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Mixed toward `other` by t (0 keeps this colour), alpha included.
    Rgba Mix(Rgba other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    friend bool operator==(Rgba, Rgba) = default;
};

struct ColorStop {
    float offset = 0.0f;  // 0..1 along the gradient
    Rgba color;
};

class Paint {
public:
    enum class KIND { SOLID, LINEAR, RADIAL };

    Paint(Rgba color) : _color(color) {}  // NOLINT: a colour is the common paint
    static Paint Solid(Rgba color) { return Paint(color); }
    // From p0 (offset 0) to p1 (offset 1), in the coordinates the shape is drawn in.
    static Paint Linear(Point p0, Point p1, std::vector<ColorStop> stops);
    // From the centre (offset 0) to the circle of `radius` (offset 1).
    static Paint Radial(Point center, float radius, std::vector<ColorStop> stops);

    KIND Kind() const { return _kind; }
    Rgba Color() const { return _color; }
    // The colour at a point in drawing coordinates; stops blend in premultiplied space.
    Rgba At(Point p) const;

private:
    Paint() = default;
    Rgba _Lookup(float t) const;

    KIND _kind = KIND::SOLID;
    Rgba _color;
    Point _p0, _p1;
    float _radius = 1.0f;
    std::vector<ColorStop> _stops;
};

}  // namespace engine::raster
