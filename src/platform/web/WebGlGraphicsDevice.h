// The graphics device over WebGL: textured quads batched per texture, clips as scissor boxes. As
// on the desktop it draws into the game area, the largest portrait 9:16 rectangle centred in the
// canvas; the clear colour fills the rest, so any page shape keeps the game's layout.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/IGraphicsDevice.h"

namespace platform::web {

class WebGlGraphicsDevice : public engine::IGraphicsDevice {
public:
    // Draws into the current WebGL context; Resize follows the canvas's drawing-buffer size.
    WebGlGraphicsDevice();
    ~WebGlGraphicsDevice() override;
    WebGlGraphicsDevice(const WebGlGraphicsDevice&) = delete;
    WebGlGraphicsDevice& operator=(const WebGlGraphicsDevice&) = delete;

    // False with the reason when the shaders do not build.
    bool Ready(std::string* error) const;
    void Resize(int width, int height);

    // The game area's size: what the engine sees as the screen.
    int Width() const override { return _area.w; }
    int Height() const override { return _area.h; }
    // The game area in canvas pixels (engine::Screen::FitGameArea of the canvas).
    engine::RectI Area() const { return _area; }
    int OutputWidth() const { return _width; }
    int OutputHeight() const { return _height; }
    engine::TextureId CreateTexture(const engine::Bitmap& bitmap) override;
    void UpdateTexture(engine::TextureId texture, const engine::Bitmap& bitmap) override;
    void DestroyTexture(engine::TextureId texture) override;
    void Clear(engine::Color color) override;
    void Draw(const engine::Quad& quad) override;
    void PushClip(engine::RectI rect) override;
    void PopClip() override;
    // Sends the last batch; the browser shows the canvas when the animation frame ends.
    void Present() override;
    // The whole canvas, bars included.
    engine::Bitmap ReadPixels() override;

private:
    struct Texture {
        unsigned handle = 0;
        int width = 0;
        int height = 0;
    };
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
    };
    void _Flush();
    void _ApplyClip();
    void _Upload(Texture& texture, const engine::Bitmap& bitmap);
    void _AreaViewport();

    int _width = 1;
    int _height = 1;
    engine::RectI _area{0, 0, 1, 1};
    unsigned _program = 0;
    unsigned _buffer = 0;
    unsigned _indexBuffer = 0;
    int _screenSizeLocation = -1;
    std::string _error;
    std::unordered_map<engine::TextureId, Texture> _textures;
    engine::TextureId _next = 1;
    engine::TextureId _batchTexture = 0;
    std::vector<Vertex> _batch;
    std::vector<engine::RectI> _clips;
};

}  // namespace platform::web
