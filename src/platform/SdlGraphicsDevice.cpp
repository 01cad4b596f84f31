// Textured quads, clip rectangles and read-back through SDL_Renderer.
#include "platform/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace platform {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (const auto& [id, texture] : _textures) SDL_DestroyTexture(texture);
}

int SdlGraphicsDevice::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlGraphicsDevice::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

SDL_Texture* SdlGraphicsDevice::_Make(const engine::Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
    // Our pixels are the bytes R, G, B, A in memory, which SDL calls RGBA32 on any byte order.
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                       bitmap.height);
    if (!t) {
        engine::Log::Warning(std::string("texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

engine::TextureId SdlGraphicsDevice::CreateTexture(const engine::Bitmap& bitmap) {
    SDL_Texture* t = _Make(bitmap);
    if (!t) return 0;
    const engine::TextureId id = _next++;
    _textures[id] = t;
    return id;
}

void SdlGraphicsDevice::UpdateTexture(engine::TextureId texture, const engine::Bitmap& bitmap) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    int w = 0, h = 0;
    SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
    if (w == bitmap.width && h == bitmap.height) {
        SDL_UpdateTexture(it->second, nullptr, bitmap.pixels.data(), bitmap.width * 4);
        return;
    }
    SDL_Texture* fresh = _Make(bitmap);
    if (!fresh) return;
    SDL_DestroyTexture(it->second);
    it->second = fresh;
}

void SdlGraphicsDevice::DestroyTexture(engine::TextureId texture) {
    auto it = _textures.find(texture);
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
}

void SdlGraphicsDevice::Clear(engine::Color color) {
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(_renderer);
}

void SdlGraphicsDevice::Draw(const engine::Quad& q) {
    // SDL treats an empty clip rectangle as no clipping at all; nothing may show through one.
    if (!_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0)) return;
    auto it = _textures.find(q.texture);
    if (it == _textures.end()) return;
    SDL_Texture* t = it->second;
    SDL_SetTextureColorMod(t, ToByte(q.tint.r), ToByte(q.tint.g), ToByte(q.tint.b));
    SDL_SetTextureAlphaMod(t, ToByte(q.tint.a));
    const SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                       std::max(1, static_cast<int>(std::lround(q.source.w))),
                       std::max(1, static_cast<int>(std::lround(q.source.h)))};
    const SDL_FRect dst{q.dest.x, q.dest.y, q.dest.w, q.dest.h};
    const SDL_FPoint centre{q.centre.x - q.dest.x, q.centre.y - q.dest.y};
    int flip = SDL_FLIP_NONE;
    if (q.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (q.flipY) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(_renderer, t, &src, &dst, q.angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlGraphicsDevice::PushClip(engine::RectI rect) {
    if (!_clips.empty()) {
        const engine::RectI& top = _clips.back();
        const int x0 = std::max(rect.x, top.x);
        const int y0 = std::max(rect.y, top.y);
        const int x1 = std::min(rect.x + rect.w, top.x + top.w);
        const int y1 = std::min(rect.y + rect.h, top.y + top.h);
        rect = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    _clips.push_back(rect);
    _ApplyClip();
}

void SdlGraphicsDevice::PopClip() {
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

void SdlGraphicsDevice::Present() { SDL_RenderPresent(_renderer); }

engine::Bitmap SdlGraphicsDevice::ReadPixels() {
    engine::Bitmap out(Width(), Height());
    if (out.width <= 0 || out.height <= 0) return {};
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), out.width * 4) != 0) {
        engine::Log::Warning(std::string("read pixels: ") + SDL_GetError());
        return {};
    }
    _ApplyClip();
    return out;
}

}  // namespace platform
