// Canvas: paths to coverage to pixels.
#include "engine/raster/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::raster {

namespace {

// Draws paths into a bitmap by turning them into per-pixel coverage and blending a paint through
// it. Fill, Stroke and the blurred variants flatten the path with the current transform, build the
// shared scratch mask and end in FillMask, which applies clip, alpha and composite mode. The
// scratch mask is overwritten by each of these draws, while a clip gets a mask of its own. Save
// and Restore stack the whole drawing state.
float ClipAt(const CoverageMask& clip, int x, int y) {
    const PixelRect& r = clip.Rect();
    if (x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1) return 0.0f;
    return clip.At(x, y);
}

uint32_t EraseOut(uint32_t dst, float amount) {
    if (amount <= 0.0f) return dst;
    const float a = static_cast<float>(dst >> 24) / 255.0f * (1.0f - std::min(amount, 1.0f));
    // Only alpha changes, the colour bits stay: alpha 200 erased by 0.25 becomes 150.
    return (dst & 0x00ffffffu) | (static_cast<uint32_t>(a * 255.0f + 0.5f) << 24);
}

}  // namespace

Canvas::Canvas(Bitmap& target) : _target(target) {}

void Canvas::Save() { _stack.push_back(_state); }

void Canvas::Restore() {
    // A Restore without a matching Save leaves the state as it is.
    if (_stack.empty()) return;
    _state = _stack.back();
    _stack.pop_back();
}

void Canvas::Clip(const Path& path, FillRule rule) {
    // A fresh mask, because states saved on the stack may still share the old one.
    auto mask = std::make_shared<CoverageMask>();
    mask->Build(path.Flatten(_state.transform, _Tolerance()), _Clip(), rule);
    if (_state.clip) {
        const PixelRect r = mask->Rect();
        std::vector<float>& v = mask->Values();
        size_t i = 0;
        for (int y = r.y0; y < r.y1; ++y) {
            // Clips intersect by multiplying: two edges of 0.5 leave 0.25, and pixels outside the
            // older clip drop to 0.
            for (int x = r.x0; x < r.x1; ++x, ++i) v[i] *= ClipAt(*_state.clip, x, y);
        }
    }
    _state.clip = std::move(mask);
}

void Canvas::Clear(Rgba color) { std::fill(_target.pixels.begin(), _target.pixels.end(), Pack(color)); }

void Canvas::Fill(const Path& path, const Paint& paint, FillRule rule) {
    _mask.Build(path.Flatten(_state.transform, _Tolerance()), _Clip(), rule);
    FillMask(_mask, paint);
}

void Canvas::Stroke(const Path& path, const Paint& paint, const StrokeStyle& style) {
    StrokeStyle device = style;
    device.width = style.width * _state.transform.MeanScale();
    _mask.Build(StrokeOutlines(path.Flatten(_state.transform, _Tolerance()), device, _Tolerance()), _Clip(),
                FillRule::NONZERO);
    FillMask(_mask, paint);
}

void Canvas::FillMask(const CoverageMask& mask, const Paint& paint) {
    const PixelRect r = mask.Rect();
    if (r.Empty()) return;
    const float globalAlpha = _state.alpha;
    const bool solid = paint.Kind() == Paint::KIND::SOLID;
    const Rgba solidColor = paint.Color();
    // Fully covered pixels of an opaque solid fill are simply its colour.
    const bool opaqueSolid =
        solid && solidColor.a >= 1.0f && globalAlpha >= 1.0f && _state.composite == Composite::SOURCE_OVER;
    const uint32_t packedSolid = Pack(solidColor);
    const Affine toUser = _state.transform.Inverse();
    const std::vector<float>& cov = mask.Values();
    const CoverageMask* clip = _state.clip.get();
    size_t i = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        uint32_t* row = &_target.At(0, y);
        for (int x = r.x0; x < r.x1; ++x, ++i) {
            float c = cov[i];
            if (c <= 0.0f) continue;
            if (clip) c *= ClipAt(*clip, x, y);
            if (c <= 0.0f) continue;
            if (opaqueSolid && c >= 1.0f) {
                row[x] = packedSolid;
                continue;
            }
            const Rgba color =
                solid ? solidColor
                      : paint.At(toUser.Apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
            if (_state.composite == Composite::DESTINATION_OUT) {
                row[x] = EraseOut(row[x], color.a * c * globalAlpha);
            } else {
                row[x] = BlendOver(row[x], color, c * globalAlpha);
            }
        }
    }
}

void Canvas::_Blurred(const std::vector<Polyline>& polygons, FillRule rule, Rgba color, float blur, float dx,
                      float dy) {
    const float scale = _state.transform.MeanScale();
    const float radius = blur * scale;
    std::vector<Polyline> moved = polygons;
    // Offsets are in drawing units; turn them into a device shift through the linear part.
    const Affine& m = _state.transform;
    const Point shift{m.a * dx + m.c * dy, m.b * dx + m.d * dy};
    for (Polyline& p : moved) {
        for (Point& q : p.points) q = q + shift;
    }
    PixelRect region = Bounds(moved, {-1 << 20, -1 << 20, 1 << 20, 1 << 20});
    const int pad = static_cast<int>(std::ceil(radius * 1.6f)) + 1;
    region.x0 = std::max(0, region.x0 - pad);
    region.y0 = std::max(0, region.y0 - pad);
    region.x1 = std::min(_target.width, region.x1 + pad);
    region.y1 = std::min(_target.height, region.y1 + pad);
    _mask.BuildIn(moved, region, rule);
    _mask.Blur(radius);
    FillMask(_mask, Paint(color));
}

void Canvas::FillBlurred(const Path& path, Rgba color, float blur, float dx, float dy) {
    _Blurred(path.Flatten(_state.transform, _Tolerance()), FillRule::NONZERO, color, blur, dx, dy);
}

void Canvas::StrokeBlurred(const Path& path, Rgba color, const StrokeStyle& style, float blur) {
    StrokeStyle device = style;
    device.width = style.width * _state.transform.MeanScale();
    _Blurred(StrokeOutlines(path.Flatten(_state.transform, _Tolerance()), device, _Tolerance()), FillRule::NONZERO,
             color, blur, 0.0f, 0.0f);
}

void DrawBitmap(Bitmap& dst, const Bitmap& src, int x, int y, float alpha) {
    // Trims to the overlap of both bitmaps: with x = -3, drawing starts at column 0 from source
    // column 3.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + src.width), y1 = std::min(dst.height, y + src.height);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const uint32_t s = src.At(px - x, py - y);
            if ((s >> 24) == 0) continue;
            dst.At(px, py) = BlendOver(dst.At(px, py), Unpack(s), alpha);
        }
    }
}

}  // namespace engine::raster
