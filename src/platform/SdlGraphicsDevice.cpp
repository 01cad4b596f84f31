// Textured quads, clip rectangles and read-back through SDL_Renderer.
#include "platform/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Screen.h"

namespace {

// Quads, clip rectangles and screen read-back are carried out on an SDL_Renderer. A frame starts
// with Clear, which resets the clips and sets the viewport to the game area; Draw calls follow,
// bounded by the PushClip and PopClip stack, and Present shows the result. Textures are kept in a
// map by id, with a set beside it of those that are plain white. Upright quads are copied
// directly, while turned ones become a polygon that the helpers here cut to the game area,
// interpolating position and texture coordinates at each cut.
SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            a.color,
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// Sutherland-Hodgman against one edge: keep the side where inside(v) holds.
template <class Inside, class Cross>
std::vector<SDL_Vertex> ClipEdge(const std::vector<SDL_Vertex>& in, Inside inside, Cross cross) {
    // Walks the corners in order, the last joining back to the first, so the result is again a
    // closed polygon. Cutting one corner off a square turns 4 points into 5; a polygon wholly
    // outside comes back empty, and an empty one stays empty.
    std::vector<SDL_Vertex> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) out.push_back(a);
        // cross is called just when the two ends lie on different sides, so their coordinates
        // differ and its division cannot be by zero. Lerp keeps a's colour, which is enough
        // because all corners of a quad share one tint.
        if (ia != ib) out.push_back(Lerp(a, b, cross(a, b)));
    }
    return out;
}

// White and fully opaque in every pixel, so sampling it gives the same as no texture at all. An
// empty bitmap does not count.
bool IsPlainWhite(const engine::Bitmap& bitmap) {
    return !bitmap.pixels.empty() &&
           std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](uint32_t p) { return p == 0xFFFFFFFFu; });
}

// Cuts against left, right, top and bottom in turn, each pass working on the result of the one
// before. A convex quad gains at most one corner per pass, so at most 8 come out.
std::vector<SDL_Vertex> ClipToRect(std::vector<SDL_Vertex> p, float w, float h) {
    // How far along a to b the edge is met: from -10 to 30 with the edge at 0 gives 10 / 40 =
    // 0.25.
    auto at = [](float a, float b, float edge) { return (edge - a) / (b - a); };
    p = ClipEdge(
        p, [](const SDL_Vertex& v) { return v.position.x >= 0; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return at(a.position.x, b.position.x, 0); });
    p = ClipEdge(
        p, [w](const SDL_Vertex& v) { return v.position.x <= w; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return at(a.position.x, b.position.x, w); });
    p = ClipEdge(
        p, [](const SDL_Vertex& v) { return v.position.y >= 0; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return at(a.position.y, b.position.y, 0); });
    p = ClipEdge(
        p, [h](const SDL_Vertex& v) { return v.position.y <= h; },
        [&](const SDL_Vertex& a, const SDL_Vertex& b) { return at(a.position.y, b.position.y, h); });
    return p;
}

}  // namespace

namespace platform {
namespace {

// Clamped first, so a value out of range cannot wrap round in the byte; 0.5 gives 127.5 and rounds
// to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    // Geometry drawn without a texture takes the renderer's blend mode, so translucent flat fills
    // depend on this.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The renderer is not destroyed here, but it must outlive this object: destroying it first would
// also free the textures.
SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (const auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
}

// Asked of the renderer at each call rather than stored, so the area follows a change of window
// size.
engine::RectI SdlGraphicsDevice::Area() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return engine::Screen::FitGameArea(w, h);
}

int SdlGraphicsDevice::Width() const { return Area().w; }

int SdlGraphicsDevice::Height() const { return Area().h; }

SDL_Texture* SdlGraphicsDevice::_Make(const engine::Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
    // Our pixels are the bytes R, G, B, A in memory, which SDL calls RGBA32 on any byte order.
    SDL_Texture* t =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    if (!t) {
        base::Log::Warning(std::string("texture: ") + SDL_GetError());
        return nullptr;
    }
    // The pitch is in bytes: four for each pixel, with no padding between rows.
    SDL_UpdateTexture(t, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

engine::TextureId SdlGraphicsDevice::CreateTexture(const engine::Bitmap& bitmap) {
    SDL_Texture* t = _Make(bitmap);
    // 0 stands for failure and is not stored, so a quad carrying it draws nothing.
    if (!t) return 0;
    const engine::TextureId id = _next++;
    _textures[id] = t;
    if (IsPlainWhite(bitmap)) _plainWhite.insert(id);
    return id;
}

void SdlGraphicsDevice::UpdateTexture(engine::TextureId texture, const engine::Bitmap& bitmap) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    if (IsPlainWhite(bitmap)) {
        _plainWhite.insert(texture);
    } else {
        _plainWhite.erase(texture);
    }
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    // The same size lets the pixels be replaced in place. Another size needs a new texture, which
    // is put under the same id so that holders of the id need not change.
    if (w == bitmap.width && h == bitmap.height) {
        SDL_UpdateTexture(it->second, nullptr, bitmap.pixels.data(), bitmap.width * 4);
        return;
    }
    SDL_Texture* fresh = _Make(bitmap);
    if (!fresh) return;
    // The old texture goes only after its replacement has been made.
    SDL_DestroyTexture(it->second);
    it->second = fresh;
}

void SdlGraphicsDevice::DestroyTexture(engine::TextureId texture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
    _plainWhite.erase(texture);
}

void SdlGraphicsDevice::Clear(engine::Color color) {
    // Clips left on the stack by the last frame must not limit this one.
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderClear(_renderer);  // the whole output: the bars take the backdrop colour
    // Set every frame: SDL resets the viewport when the window changes size.
    const engine::RectI area = Area();
    // From here on, drawing and clip coordinates count from the area's top left corner: with
    // area.x at 100, a quad at x 0 appears at output column 100.
    const SDL_Rect viewport{area.x, area.y, area.w, area.h};
    SDL_RenderSetViewport(_renderer, &viewport);
}

void SdlGraphicsDevice::Draw(const engine::Quad& q) {
    // SDL treats an empty clip rectangle as no clipping at all; nothing may show through one.
    if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0)) return;
    auto it = _textures.find(q.texture);
    if (it == _textures.end()) return;
    SDL_Texture* t = it->second;
    // Tint is state of the texture, not of the draw, so it is set each time; otherwise a quad
    // would inherit the tint of the last one using the same texture.
    SDL_SetTextureColorMod(t, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(q.tint.a));
    // Source pixels are whole numbers here. The minimum of 1 keeps a thin slice visible: a width
    // of 0.3 would round to 0 and draw nothing.
    const SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                       std::max(1, static_cast<int>(std::lround(q.source.w))),
                       std::max(1, static_cast<int>(std::lround(q.source.h)))};
    const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
    // SDL wants the pivot relative to the destination: a centre at x 150 in a quad starting at 100
    // becomes 50.
    const SDL_FPoint centre{q.centre.x - q.dest.x, q.centre.y - q.dest.y};
    if (q.angle == 0.0f) {
        int flip = SDL_FLIP_NONE;
        if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
        if (q.flipY) flip |= SDL_FLIP_VERTICAL;
        SDL_RenderCopyExF(_renderer, t, &src, &dst, 0.0, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Turned quads go as two triangles: the software renderer would otherwise rotate the whole
    // destination through a temporary surface, which costs hundreds of milliseconds for the
    // full-screen panels of a transition.
    int tw = 1;
    // The starting values of 1 keep the divisions below defined if the query fails.
    int th = 1;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    // Geometry takes texture coordinates as fractions: a source from 32 with width 64 in a texture
    // 128 wide runs from 0.25 to 0.75. Swapping the ends mirrors the picture.
    float u0 = q.source.x / static_cast<float>(tw);
    float v0 = q.source.y / static_cast<float>(th);
    float u1 = (q.source.x + q.source.w) / static_cast<float>(tw);
    float v1 = (q.source.y + q.source.h) / static_cast<float>(th);
    if (q.flipX) std::swap(u0, u1);
    if (q.flipY) std::swap(v0, v1);
    const double rad = q.angle * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    // The tint is given again per corner because SDL_RenderGeometry ignores the colour and alpha
    // set on the texture.
    const SDL_Color colour{ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b), ToByte(q.tint.a)};
    auto corner = [&](float x, float y, float u, float v) {
        // Clockwise on screen (y down), as SDL_RenderCopyEx turns.
        const float dx = x - q.centre.x;
        const float dy = y - q.centre.y;
        // At 90 degrees c is 0 and sn is 1, so a corner 10 to the right of the centre moves to 10
        // below it.
        return SDL_Vertex{{q.centre.x + dx * c - dy * sn, q.centre.y + dx * sn + dy * c}, colour, {u, v}};
    };
    std::vector<SDL_Vertex> polygon = {corner(dst.x, dst.y, u0, v0), corner(dst.x + dst.w, dst.y, u1, v0),
                                       corner(dst.x + dst.w, dst.y + dst.h, u1, v1),
                                       corner(dst.x, dst.y + dst.h, u0, v1)};
    // The software rasteriser walks a triangle's whole bounding box, so cut the quad to the
    // surface first (a turned full-screen panel is several times the screen's size).
    polygon = ClipToRect(std::move(polygon), static_cast<float>(Width()), static_cast<float>(Height()));
    // Nothing with an area is left, as when the quad lies wholly outside the game area.
    if (polygon.size() < 3) return;
    std::vector<int> indices;
    // A fan from corner 0: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4. This covers the
    // shape exactly because a clipped quad stays convex.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    // Flat fills take the renderer's much faster untextured path.
    SDL_RenderGeometry(_renderer, _plainWhite.count(q.texture) ? nullptr : t, polygon.data(),
                       static_cast<int>(polygon.size()), indices.data(), static_cast<int>(indices.size()));
}

// Stores the overlap with the clip above it, so an inner clip can never widen an outer one. Inside
// 0, 0, 100, 100 a push of 80, 80, 50, 50 becomes 80, 80, 20, 20.
void SdlGraphicsDevice::PushClip(engine::RectI rect) {
    if (!_clips.empty()) {
        const engine::RectI& top = _clips.back();
        const int x0 = std::max(rect.x, top.x);
        const int y0 = std::max(rect.y, top.y);
        const int x1 = std::min(rect.x + rect.w, top.x + top.w);
        const int y1 = std::min(rect.y + rect.h, top.y + top.h);
        // Clips that do not meet give a size of 0 rather than a negative one, and Draw then skips
        // its quads.
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(rect);
    _ApplyClip();
}

void SdlGraphicsDevice::PopClip() {
    // A pop on an empty stack does nothing; otherwise the enclosing clip comes back into force.
    if (!_clips.empty()) _clips.pop_back();
    _ApplyClip();
}

void SdlGraphicsDevice::_ApplyClip() {
    if (_clips.empty() || _clips.back().w <= 0 || _clips.back().h <= 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);  // empty clips are handled in Draw
        return;
    }
    const engine::RectI& c = _clips.back();
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(_renderer, &r);
}

// SDL leaves the back buffer's contents undefined after this, so ReadPixels belongs before it and
// the next frame starts with Clear.
void SdlGraphicsDevice::Present() { SDL_RenderPresent(_renderer); }

// Returns the whole output, including the bars around the game area, or an empty bitmap on
// failure.
engine::Bitmap SdlGraphicsDevice::ReadPixels() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    engine::Bitmap out(w, h);
    if (out.width <= 0 || out.height <= 0) return {};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(_renderer, &viewport);
    // Without a rectangle SDL reads the current viewport, which would give just the game area
    // while the bitmap is sized for the full output.
    SDL_RenderSetViewport(_renderer, nullptr);
    const int read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4);
    // Viewport and clip are restored before the result is checked, so drawing can go on after a
    // failed read as well.
    SDL_RenderSetViewport(_renderer, &viewport);
    _ApplyClip();
    if (read != 0) {
        base::Log::Warning(std::string("read pixels: ") + SDL_GetError());
        return {};
    }
    return out;
}

}  // namespace platform
