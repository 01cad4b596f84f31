// Draws filled and stroked paths into a straight-alpha RGBA bitmap, with a transform stack.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/assets/Bitmap.h"
#include "engine/raster/CoverageMask.h"
#include "engine/raster/Paint.h"
#include "engine/raster/Path.h"
#include "engine/raster/Pixel.h"
#include "engine/raster/Stroker.h"

namespace engine::raster {

enum class Composite {
    SOURCE_OVER,      // paint over what is there
    DESTINATION_OUT,  // erase where the shape covers (cut-outs)
};

class Canvas {
public:
    explicit Canvas(Bitmap& target);

    int Width() const { return _target.width; }
    int Height() const { return _target.height; }

    // Transform, alpha and composite are saved and restored together.
    void Save();
    void Restore();
    void Translate(float x, float y) { _state.transform = _state.transform * Affine::Translation(x, y); }
    void Scale(float sx, float sy) { _state.transform = _state.transform * Affine::Scaling(sx, sy); }
    void Scale(float s) { Scale(s, s); }
    void Rotate(float radians) { _state.transform = _state.transform * Affine::Rotation(radians); }
    void Concat(const Affine& m) { _state.transform = _state.transform * m; }
    void SetTransform(const Affine& m) { _state.transform = m; }
    const Affine& Transform() const { return _state.transform; }
    // Multiplies the alpha of everything drawn until restored.
    void SetAlpha(float alpha) { _state.alpha = alpha; }
    float Alpha() const { return _state.alpha; }
    void SetComposite(Composite op) { _state.composite = op; }
    // Limits drawing to the inside of `path` (anti-aliased), within any clip already set.
    void Clip(const Path& path, FillRule rule = FillRule::NONZERO);

    void Clear(Rgba color = {});
    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NONZERO);
    void Stroke(const Path& path, const Paint& paint, const StrokeStyle& style);
    // A soft shadow or glow: the shape's coverage blurred by `blur` (drawing units), moved by
    // (dx, dy) (drawing units), painted in `color`.
    void FillBlurred(const Path& path, Rgba color, float blur, float dx = 0.0f, float dy = 0.0f);
    void StrokeBlurred(const Path& path, Rgba color, const StrokeStyle& style, float blur);

    // Paints `paint` through an already computed coverage mask.
    void FillMask(const CoverageMask& mask, const Paint& paint);

private:
    struct State {
        Affine transform;
        float alpha = 1.0f;
        Composite composite = Composite::SOURCE_OVER;
        std::shared_ptr<const CoverageMask> clip;
    };
    // A tenth of a pixel: curves look round and shapes do not visibly shrink.
    float _Tolerance() const { return 0.1f; }
    PixelRect _Clip() const { return {0, 0, _target.width, _target.height}; }
    void _Blurred(const std::vector<Polyline>& polygons, FillRule rule, Rgba color, float blur, float dx, float dy);

    Bitmap& _target;
    State _state;
    std::vector<State> _stack;
    CoverageMask _mask;
};

// Copies `src` over `dst` with its top-left at (x, y), source-over, clipped to `dst`.
void DrawBitmap(Bitmap& dst, const Bitmap& src, int x, int y, float alpha = 1.0f);

}  // namespace engine::raster
