// The drawing surface the renderer talks to; the platform layer implements it (SDL2 renderer,
// or its software twin for headless runs).
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/assets/Bitmap.h"

namespace engine {

using TextureId = uint32_t;  // 0 is never a texture

// Pixels of the drawing surface, y down.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

struct RectI {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(RectI, RectI) = default;
};

// One textured quad: `source` texels of the texture stretched over `dest`, then turned by
// `angle` degrees clockwise (as seen on screen) about `centre`, multiplied by `tint`.
struct Quad {
    TextureId texture = 0;
    RectF source;
    RectF dest;
    float angle = 0.0f;
    Vec2 centre;
    Color tint;
    bool flipX = false;
    bool flipY = false;
};

class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // Size of the drawing surface in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Straight-alpha RGBA bitmaps; 0 when the texture cannot be made.
    virtual TextureId CreateTexture(const Bitmap& bitmap) = 0;
    // Replaces the pixels; the size may change.
    virtual void UpdateTexture(TextureId texture, const Bitmap& bitmap) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void Clear(Color color) = 0;
    virtual void Draw(const Quad& quad) = 0;
    // Clip rectangles nest: each push intersects with the one before; pop restores it.
    virtual void PushClip(RectI rect) = 0;
    virtual void PopClip() = 0;
    virtual void Present() = 0;

    // What has been drawn since the last clear (before Present), for screenshots.
    virtual Bitmap ReadPixels() = 0;
};

}  // namespace engine
