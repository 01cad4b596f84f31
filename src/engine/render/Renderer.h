// Draws a scene through a graphics device: world sprites under the main camera, far to near,
// then the canvases by sort order, each in tree order.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/IGraphicsDevice.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class IFontService;
class Image;
class Scene;
class SpriteRenderer;
class Text;
struct Rect;
struct Sprite;

// Order of a frame's drawing:
// 1. Clear with the main camera's background colour (black without a camera).
// 2. World SpriteRenderers (objects not under a canvas) by world z, larger z (farther) first;
//    equal z in tree order. Nothing of the world is drawn without a main camera.
// 3. Active canvases by ascending sortOrder (ties in tree order); inside a canvas, objects in
//    tree order (a parent before its children, siblings in order), their Images and Texts in
//    component order (a SpriteRenderer there is drawn in that order too, `size` in interface
//    units). An object with a RectMask clips what is under it to its rectangle.
// Textures of sprites are made on first use, remade when the sprite's version changes and dropped
// after SPRITE_CACHE_FRAMES frames unused (a closed window's or a left screen's looks); text
// textures are cached by (run, pixel size) and dropped after TEXT_CACHE_FRAMES unused frames.
// A quad wholly outside the surface or the clip rectangles around it is not sent to the device:
// a scroll list's rows out of view and looks off screen cost no draw (software GL keeps state
// for every texture switch of a frame).
class Renderer {
public:
    static constexpr long TEXT_CACHE_FRAMES = 120;
    static constexpr long SPRITE_CACHE_FRAMES = 300;

    // fonts: null takes Fonts::Service() at each frame.
    explicit Renderer(IGraphicsDevice& device, IFontService* fonts = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame; the platform presents it.
    void Render(Scene& scene);
    // World sprites whose z is at or in front of frontZ (a dragged piece) are drawn over the
    // canvases whose sort order is below beforeSortOrder, and under the others. Off until set.
    void SetFrontLayer(float frontZ, int beforeSortOrder) {
        _frontZ = frontZ;
        _frontBeforeSortOrder = beforeSortOrder;
        _hasFrontLayer = true;
    }
    // Drops every texture (for example when the device was recreated).
    void ReleaseTextures();

    size_t CachedTextTextures() const { return _textTextures.size(); }
    size_t CachedSpriteTextures() const { return _spriteTextures.size(); }
    size_t DrawCallsLastFrame() const { return _drawCalls; }

private:
    struct SpriteTexture {
        TextureId id = 0;
        unsigned version = 0;
        long lastUsed = 0;
    };
    struct TextTexture {
        TextureId id = 0;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    // How an object's local rectangle lands on the screen.
    struct Placement {
        Vec2 pivot;  // screen pixels
        Vec2 scale;  // screen pixels per local unit, signed
        float angle = 0.0f;
    };

    IFontService* _Fonts() const;
    TextureId _WhiteTexture();
    const SpriteTexture* _SpriteTexture(const std::string& name, const Sprite& sprite);
    const TextTexture* _TextTexture(const std::string& run, int pixelSize);
    Placement _Place(const GameObject& object, Vec2 pivotScreen, float pixelsPerWorldUnit) const;
    void _DrawLocal(const Placement& p, float x0, float y0, float x1, float y1, TextureId texture, RectF source,
                    Color tint);
    // The world's sprites behind the front layer (front false) or in it (front true).
    void _DrawWorld(Scene& scene, bool front);
    void _DrawCanvas(Canvas& canvas);
    void _DrawTree(const GameObject& object, const Canvas& canvas);
    void _DrawImage(const Image& image, const Canvas& canvas);
    void _DrawText(const Text& text, const Canvas& canvas);
    void _DrawSprite(const SpriteRenderer& sprite, float pixelsPerWorldUnit, const Camera& camera);
    void _DrawSprite(const SpriteRenderer& sprite, const Canvas& canvas);
    void _DrawSpriteAt(const SpriteRenderer& sprite, const Placement& p);
    void _DrawSliced(const Placement& p, const Rect& r, const Sprite& sprite, float borderScale, TextureId texture,
                     Color tint);
    void _Evict();
    // Whether any of the quad's pixels can land inside the current clip.
    bool _MayShow(const Quad& q) const;

    IGraphicsDevice& _device;
    IFontService* _fonts;
    TextureId _white = 0;
    std::map<std::string, SpriteTexture> _spriteTextures;
    std::map<std::pair<std::string, int>, TextTexture> _textTextures;
    // While drawing: the surface, then the device's clip rectangles, each within the one before.
    std::vector<RectI> _clips;
    long _frame = 0;
    size_t _drawCalls = 0;
    bool _hasFrontLayer = false;
    float _frontZ = 0.0f;
    int _frontBeforeSortOrder = 0;
};

}  // namespace engine
