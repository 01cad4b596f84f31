// The graphics device over an SDL2 renderer (a window's, or a software one on a surface). It
// draws into the game area, the largest portrait 9:16 rectangle centred in the output; the
// clear colour fills the rest, so any window shape keeps the game's layout.
#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/IGraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlGraphicsDevice : public engine::IGraphicsDevice {
public:
    // The renderer stays the caller's; textures made here are freed with the device.
    explicit SdlGraphicsDevice(SDL_Renderer* renderer);
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    // The game area's size: what the engine sees as the screen.
    int Width() const override;
    int Height() const override;
    // The game area in output pixels (engine::Screen::FitGameArea of the output).
    engine::RectI Area() const;
    engine::TextureId CreateTexture(const engine::Bitmap& bitmap) override;
    void UpdateTexture(engine::TextureId texture, const engine::Bitmap& bitmap) override;
    void DestroyTexture(engine::TextureId texture) override;
    void Clear(engine::Color color) override;
    void Draw(const engine::Quad& quad) override;
    void PushClip(engine::RectI rect) override;
    void PopClip() override;
    void Present() override;
    // The whole output, bars included.
    engine::Bitmap ReadPixels() override;

    size_t TextureCount() const { return _textures.size(); }

private:
    SDL_Texture* _Make(const engine::Bitmap& bitmap);
    void _ApplyClip();

    SDL_Renderer* _renderer;
    std::unordered_map<engine::TextureId, SDL_Texture*> _textures;
    // Textures that are plain white: a tinted draw of one is a flat colour fill.
    std::unordered_set<engine::TextureId> _plainWhite;
    engine::TextureId _next = 1;
    std::vector<engine::RectI> _clips;
};

}  // namespace platform
