// Packing straight-alpha colours into bitmap pixels and source-over blending of one pixel.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/raster/Paint.h"

namespace engine::raster {

inline uint32_t Pack(Rgba c) {
    // Clamp and round half up (std::lround is a library call and would dominate a fill).
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

inline Rgba Unpack(uint32_t p) {
    constexpr float k = 1.0f / 255.0f;
    return {static_cast<float>(p & 0xffu) * k, static_cast<float>((p >> 8) & 0xffu) * k,
            static_cast<float>((p >> 16) & 0xffu) * k, static_cast<float>(p >> 24) * k};
}

// Source-over of a straight-alpha colour with coverage `alpha` onto a packed pixel.
inline uint32_t BlendOver(uint32_t dst, Rgba src, float alpha) {
    const float sa = src.a * alpha;
    if (sa <= 0.0f) return dst;
    if (sa >= 1.0f || (dst >> 24) == 0) return Pack(src.WithAlpha(std::min(sa, 1.0f)));
    const Rgba d = Unpack(dst);
    const float da = d.a * (1.0f - sa);
    const float oa = sa + da;
    const float inv = 1.0f / oa;
    return Pack({(src.r * sa + d.r * da) * inv, (src.g * sa + d.g * da) * inv, (src.b * sa + d.b * da) * inv, oa});
}

}  // namespace engine::raster
