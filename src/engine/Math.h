// The engine's value types: base's vectors, and colours.
#pragma once

#include <cmath>

#include "base/Math.h"

namespace engine {

using base::Vec2;
using base::Vec3;

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    friend bool operator==(Color, Color) = default;
};

}  // namespace engine
