// Scene drawing through the graphics device.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/render/IFontService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Adds up the local turns from the object to the root, in degrees: a child at 30 under a parent at
// 15 gives 45. The sum isn't wrapped to one turn, so code that asks whether an angle is upright
// must take it modulo 360.
float WorldRotation(const GameObject& object) {
    float angle = 0.0f;
    for (const GameObject* o = &object; o; o = o->parent()) angle += o->transform().localRotationZ;
    return angle;
}

// Rectangles that don't meet give a width or height of 0 rather than a negative one, which
// _MayShow reads as nothing visible. {0, 0, 100, 50} with {80, 40, 50, 50} gives {80, 40, 20, 10}.
RectI Intersect(RectI a, RectI b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Warns once per missing sprite name, so a typo shows without flooding the log.
void WarnMissingSprite(const std::string& name) {
    // The set lasts as long as the process and is shared between renderers; insert reports false
    // for a name already in it.
    static std::set<std::string> warned;
    if (!warned.insert(name).second) return;
    base::Log::Warning("renderer: no sprite named \"" + name + "\"");
}

}  // namespace

Renderer::Renderer(IGraphicsDevice& device, IFontService* fonts) : _device(device), _fonts(fonts) {}

// Textures go back through the device reference here, so the device must outlive the renderer.
Renderer::~Renderer() { ReleaseTextures(); }

// Entries with id 0 record textures that could not be made, so there is nothing to destroy for
// them. Clearing the maps and _white makes the next draw create each texture afresh, and a second
// call in a row does nothing.
void Renderer::ReleaseTextures() {
    for (const auto& [name, t] : _spriteTextures) {
        if (t.id) _device.DestroyTexture(t.id);
    }
    for (const auto& [key, t] : _textTextures) {
        if (t.id) _device.DestroyTexture(t.id);
    }
    if (_white) _device.DestroyTexture(_white);
    _spriteTextures.clear();
    _textTextures.clear();
    _white = 0;
}

// The shared service is looked up on each call, so one installed after the renderer was built is
// still picked up.
IFontService* Renderer::_Fonts() const { return _fonts ? _fonts : Fonts::Service(); }

// Made on first use; if creation fails _white stays 0, the next call tries again, and _DrawLocal
// skips the quad.
TextureId Renderer::_WhiteTexture() {
    if (_white) return _white;
    Bitmap white(1, 1);
    // Opaque white leaves the tint unchanged when multiplied, so a one-texel texture can fill a
    // rectangle with a plain colour.
    white.pixels[0] = 0xFFFFFFFFu;
    _white = _device.CreateTexture(white);
    return _white;
}

// The pointer leads into the map and holds until the entry is erased by _Evict or ReleaseTextures.
// A texture that could not be made keeps its entry with id 0, which comes back as null.
const Renderer::SpriteTexture* Renderer::_SpriteTexture(const std::string& name, const Sprite& sprite) {
    if (sprite.bitmap.width <= 0 || sprite.bitmap.height <= 0) return nullptr;
    auto it = _spriteTextures.find(name);
    if (it == _spriteTextures.end()) {
        SpriteTexture t{_device.CreateTexture(sprite.bitmap), sprite.version, _frame};
        it = _spriteTextures.emplace(name, t).first;
    } else if (it->second.version != sprite.version) {
        // The id stays the same while the pixels are replaced. Callers take the source rectangle
        // from the sprite's current bitmap, so a changed size is followed too.
        _device.UpdateTexture(it->second.id, sprite.bitmap);
        it->second.version = sprite.version;
    }
    it->second.lastUsed = _frame;
    return it->second.id ? &it->second : nullptr;
}

// Colour is not part of the key: glyphs are white and tinted when drawn, so the same word in red
// and in blue shares one texture. A missing font service is not cached, so text appears once a
// service exists.
const Renderer::TextTexture* Renderer::_TextTexture(const std::string& run, int pixelSize) {
    const auto key = std::make_pair(run, pixelSize);
    auto it = _textTextures.find(key);
    if (it == _textTextures.end()) {
        IFontService* fonts = _Fonts();
        if (!fonts) return nullptr;
        const Bitmap bitmap = fonts->Rasterise(run, pixelSize);
        TextTexture t;
        // A run that rasterises to nothing is still stored, with id 0, so it isn't rasterised
        // again each frame.
        if (bitmap.width > 0 && bitmap.height > 0) {
            t.id = _device.CreateTexture(bitmap);
            t.width = bitmap.width;
            t.height = bitmap.height;
        }
        it = _textTextures.emplace(key, t).first;
    }
    it->second.lastUsed = _frame;
    return it->second.id ? &it->second : nullptr;
}

// Runs after the frame's drawing, when whatever was used has an age of 0. A text texture last used
// in frame 10 survives frame 130 (age 120) and goes in frame 131.
void Renderer::_Evict() {
    const auto evict = [this](auto& cache, long keepFrames) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (_frame - it->second.lastUsed <= keepFrames) {
                ++it;
                continue;
            }
            if (it->second.id) _device.DestroyTexture(it->second.id);
            // erase returns the next entry, which is why the loop header doesn't advance the
            // iterator itself.
            it = cache.erase(it);
        }
    };
    evict(_textTextures, TEXT_CACHE_FRAMES);
    evict(_spriteTextures, SPRITE_CACHE_FRAMES);
}

// Combines the object's world scale with the view's zoom: scale 2 at 50 pixels per world unit
// makes 100 pixels per local unit. The sign of the scale is kept for mirroring. The angle is
// negated because a Quad turns clockwise.
Renderer::Placement Renderer::_Place(const GameObject& object, Vec2 pivotScreen, float pixelsPerWorldUnit) const {
    const Vec3 s = object.WorldScale();
    return {pivotScreen, {s.x * pixelsPerWorldUnit, s.y * pixelsPerWorldUnit}, -WorldRotation(object)};
}

// Sprites, images and text all reach the device through here, so snapping, culling and counting
// happen in one place. Local y runs up and screen y down, so y1 becomes the top. With the pivot at
// (100, 100) and scale 2, local (-10, -5) to (10, 5) lands on x 80 to 120, y 90 to 110.
void Renderer::_DrawLocal(const Placement& p, float x0, float y0, float x1, float y1, TextureId texture, RectF source,
                          Color tint) {
    // Callers rely on this to drop empty pieces, such as an image filled to 0 or the squeezed-out
    // middle of a nine-slice.
    if (!texture || x1 <= x0 || y1 <= y0) return;
    float left = p.pivot.x + x0 * p.scale.x;
    float right = p.pivot.x + x1 * p.scale.x;
    float top = p.pivot.y - y1 * p.scale.y;
    float bottom = p.pivot.y - y0 * p.scale.y;
    // Whole turns count as upright too, so 720 or -360 is snapped like 0.
    if (std::fmod(p.angle, 360.0f) == 0.0f) {
        // Whole pixels for upright quads, so pieces that share an edge (nine-slice, rows of
        // tiles) meet without a seam.
        left = std::round(left);
        right = std::round(right);
        top = std::round(top);
        bottom = std::round(bottom);
    }
    Quad q;
    q.texture = texture;
    q.source = source;
    // A negative scale swaps the edges, so they are put in order here and the mirroring is left to
    // the flip flags. With pivot 100 and scale -2, local 0 to 10 gives edges 100 and 80: x 80,
    // width 20, flipped.
    q.dest = {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
    // Rounding can close up a thin quad: edges at 10.1 and 10.4 both become 10.
    if (q.dest.w <= 0.0f || q.dest.h <= 0.0f) return;
    q.angle = p.angle;
    // Turning about the object's pivot, not the quad's middle, keeps the pieces of a nine-slice or
    // a line of text together when the object is rotated.
    q.centre = p.pivot;
    q.tint = tint;
    q.flipX = p.scale.x < 0.0f;
    q.flipY = p.scale.y < 0.0f;
    if (!_MayShow(q)) return;
    _device.Draw(q);
    ++_drawCalls;
}

// Compares the quad's bounding box with the innermost clip. It may let through a quad that turns
// out invisible, but should not reject a visible one. _clips must not be empty, which Render
// ensures before drawing.
bool Renderer::_MayShow(const Quad& q) const {
    float x0 = q.dest.x;
    float y0 = q.dest.y;
    float x1 = q.dest.x + q.dest.w;
    float y1 = q.dest.y + q.dest.h;
    if (std::fmod(q.angle, 360.0f) != 0.0f) {
        // The turned corners' bounds; turning either way gives the same, so the sense is moot.
        const float rad = q.angle * 3.14159265f / 180.0f;
        const float c = std::abs(std::cos(rad));
        const float sn = std::abs(std::sin(rad));
        // Takes the farthest reach from the pivot on each axis and bounds a box symmetric about
        // it, so the result can be larger than the quad. A 40 by 10 quad with its corner on the
        // pivot, turned 90 degrees, gets a reach of 10 across and 40 down.
        const float dx = std::max(std::abs(x0 - q.centre.x), std::abs(x1 - q.centre.x));
        const float dy = std::max(std::abs(y0 - q.centre.y), std::abs(y1 - q.centre.y));
        const float rx = dx * c + dy * sn;
        const float ry = dx * sn + dy * c;
        x0 = q.centre.x - rx;
        x1 = q.centre.x + rx;
        y0 = q.centre.y - ry;
        y1 = q.centre.y + ry;
    }
    const RectI clip = _clips.back();
    // Needed because the one-pixel margin below would otherwise give an empty clip a small visible
    // area.
    if (clip.w <= 0 || clip.h <= 0) return false;
    // A pixel of margin: a quad touching the edge is sent, the device decides.
    return x0 < static_cast<float>(clip.x + clip.w + 1) && x1 > static_cast<float>(clip.x - 1) &&
           y0 < static_cast<float>(clip.y + clip.h + 1) && y1 > static_cast<float>(clip.y - 1);
}

// The frame number goes up first because the caches stamp their entries with it.
void Renderer::Render(Scene& scene) {
    ++_frame;
    _drawCalls = 0;
    // Starts each frame from the whole surface, so _MayShow has a clip to test against even for
    // world sprites.
    _clips.assign(1, RectI{0, 0, _device.Width(), _device.Height()});
    const Camera* camera = scene.mainCamera();
    _device.Clear(camera ? camera->backgroundColor : Color{0.0f, 0.0f, 0.0f, 1.0f});
    _DrawWorld(scene, false);

    std::vector<Canvas*> canvases;
    std::vector<const GameObject*> stack{&scene.Root()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        if (auto* canvas = o->GetComponent<Canvas>(); canvas && canvas->enabled()) {
            canvases.push_back(canvas);
            // The search stops at an enabled canvas, so one nested inside it is not listed
            // separately; _DrawTree reaches its objects as part of the outer tree. Below a
            // disabled canvas the search goes on.
            continue;
        }
        // Pushed last to first, so the first child is popped first and the walk follows tree
        // order.
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    // Starting as true turns the front pass off when no front layer is set. With a limit of 10 and
    // canvases at 0, 5 and 10, the front sprites are drawn between 5 and 10.
    bool frontDrawn = !_hasFrontLayer;
    for (Canvas* canvas : canvases) {
        if (!frontDrawn && canvas->sortOrder >= _frontBeforeSortOrder) {
            _DrawWorld(scene, true);
            frontDrawn = true;
        }
        _DrawCanvas(*canvas);
    }
    // Reached when no canvas was at or above the limit: the front sprites then go over them all.
    if (!frontDrawn) _DrawWorld(scene, true);
    _Evict();
}

// Walks the tree and keeps the sprites that belong to the requested pass. With a front layer set,
// Render calls this twice and each sprite falls into just one of the passes.
void Renderer::_DrawWorld(Scene& scene, bool front) {
    const Camera* camera = scene.mainCamera();
    if (!camera) return;
    struct Item {
        const SpriteRenderer* sprite;
        float z;
    };
    std::vector<Item> items;
    std::vector<const GameObject*> stack{&scene.Root()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Stops at a canvas even if it is disabled, so sprites beneath one don't show up as world
        // sprites.
        if (!o->activeInHierarchy() || o->IsDestroyed() || o->GetComponent<Canvas>()) continue;
        for (const auto& c : o->components()) {
            if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()); sprite && sprite->enabled()) {
                const float z = o->WorldPosition().z;
                // Smaller z is nearer. With _frontZ at -5, a sprite at -6 belongs to the front
                // pass and one at 0 to the back; without a front layer everything is in the back
                // pass.
                const bool inFront = _hasFrontLayer && z <= _frontZ;
                if (inFront == front) items.push_back({sprite, z});
            }
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z > b.z; });
    // orthographicSize is half the visible height in world units: a surface 1920 pixels high with
    // size 5 gives 192 pixels per unit.
    const float ppu = static_cast<float>(_device.Height()) / (2.0f * camera->orthographicSize);
    for (const Item& item : items) _DrawSprite(*item.sprite, ppu, *camera);
}

// For a sprite inside a canvas. Position and zoom come from the canvas's view, and the canvas's
// own scale arrives through the object's world scale, so size counts in interface units.
void Renderer::_DrawSprite(const SpriteRenderer& renderer, const Canvas& canvas) {
    const GameObject& object = renderer.gameObject();
    _DrawSpriteAt(renderer,
                  _Place(object, canvas.WorldToScreen(object.WorldPosition().xy()), canvas.ScreenPixelsPerWorldUnit()));
}

void Renderer::_DrawSprite(const SpriteRenderer& renderer, float pixelsPerWorldUnit, const Camera& camera) {
    const GameObject& object = renderer.gameObject();
    _DrawSpriteAt(renderer, _Place(object, camera.WorldToScreen(object.WorldPosition().xy()), pixelsPerWorldUnit));
}

// An empty sprite name means a plain rectangle in the renderer's colour; a name that isn't found
// draws nothing and is logged.
void Renderer::_DrawSpriteAt(const SpriteRenderer& renderer, const Placement& p) {
    if (renderer.color.a <= 0.0f) return;
    const Sprite* sprite =
        renderer.sprite.empty() ? nullptr : renderer.gameObject().scene().sprites().Find(renderer.sprite);
    if (!renderer.sprite.empty() && !sprite) {
        WarnMissingSprite(renderer.sprite);
        return;
    }
    const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // The pivot is a fraction of the size. Pivot (0.5, 0) with size 4 by 2 gives x from -2 to 2
    // and y from 0 to 2, so the sprite stands on its object's position.
    const float x0 = -pivot.x * renderer.size.x;
    const float y0 = -pivot.y * renderer.size.y;
    if (!sprite) {
        _DrawLocal(p, x0, y0, x0 + renderer.size.x, y0 + renderer.size.y, _WhiteTexture(), {0, 0, 1, 1},
                   renderer.color);
        return;
    }
    const SpriteTexture* t = _SpriteTexture(renderer.sprite, *sprite);
    if (!t) return;
    const RectF source{0, 0, static_cast<float>(sprite->bitmap.width), static_cast<float>(sprite->bitmap.height)};
    _DrawLocal(p, x0, y0, x0 + renderer.size.x, y0 + renderer.size.y, t->id, source, renderer.color);
}

void Renderer::_DrawCanvas(Canvas& canvas) {
    // The camera or screen may have changed since the canvas's own update, and the drawing below
    // uses the view stored by this call.
    canvas.Layout();
    _DrawTree(canvas.gameObject(), canvas);
}

// activeSelf is enough here: Render checked the canvas object's ancestors, and the recursion
// doesn't enter an inactive object.
void Renderer::_DrawTree(const GameObject& object, const Canvas& canvas) {
    if (!object.activeSelf() || object.IsDestroyed()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(c.get())) {
            _DrawImage(*image, canvas);
        } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
            _DrawText(*text, canvas);
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            _DrawSprite(*sprite, canvas);
        }
    }
    bool clipped = false;
    // The clip begins after the object's own components are drawn, so a mask limits its children
    // but not its own image.
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        if (const auto* rt = object.GetComponent<RectTransform>()) {
            const RectF r = rt->ScreenRect();
            // Rounds outward so partly covered pixels stay visible: x 10.3 with width 20.4 becomes
            // 10 to 31.
            const int x0 = static_cast<int>(std::floor(r.x));
            const int y0 = static_cast<int>(std::floor(r.y));
            const int x1 = static_cast<int>(std::ceil(r.x + r.w));
            const int y1 = static_cast<int>(std::ceil(r.y + r.h));
            const RectI rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            // The device intersects nested clips itself and gets the plain rectangle, while _clips
            // stores the intersection for _MayShow. The two stacks must be pushed and popped
            // together.
            _device.PushClip(rect);
            _clips.push_back(Intersect(_clips.back(), rect));
            clipped = true;
        }
    }
    for (const auto& child : object.children()) _DrawTree(*child, canvas);
    if (clipped) {
        _device.PopClip();
        _clips.pop_back();
    }
}

void Renderer::_DrawImage(const Image& image, const Canvas& canvas) {
    if (image.color.a <= 0.0f) return;
    const RectTransform* rt = image.rectTransform();
    if (!rt) return;
    const Sprite* sprite = image.FindSprite();
    if (!image.sprite.empty() && !sprite) {
        WarnMissingSprite(image.sprite);
        return;
    }
    const GameObject& object = image.gameObject();
    const Placement p =
        _Place(object, canvas.WorldToScreen(object.WorldPosition().xy()), canvas.ScreenPixelsPerWorldUnit());
    // A working copy in local units, which the fill and aspect cases below shrink before it is
    // drawn.
    Rect r = rt->rect();
    TextureId texture = _WhiteTexture();
    RectF source{0, 0, 1, 1};
    if (sprite) {
        const SpriteTexture* t = _SpriteTexture(image.sprite, *sprite);
        if (!t) return;
        texture = t->id;
        source = {0, 0, static_cast<float>(sprite->bitmap.width), static_cast<float>(sprite->bitmap.height)};
    }
    switch (image.type) {
        case Image::Type::SLICED:
            // Without a sprite there are no borders to slice, so the image falls through to a
            // plain rectangle.
            if (sprite) {
                _DrawSliced(p, r, *sprite, image.borderScale, texture, image.color);
                return;
            }
            break;
        case Image::Type::FILLED: {
            const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
            // The rectangle and the source shrink by the same fraction, so the picture is cut off
            // rather than squeezed. At 0.25, a 200-unit image with a 64-texel sprite shows 50
            // units and 16 texels; from the end, these start at 150 and 48.
            if (image.fillMethod == Image::FillMethod::HORIZONTAL) {
                const float w = r.width * amount;
                const float sw = source.w * amount;
                if (image.fillFromEnd) {
                    r.x = r.xMax() - w;
                    source.x += source.w - sw;
                }
                r.width = w;
                source.w = sw;
            } else {
                const float h = r.height * amount;
                const float sh = source.h * amount;
                // Texel rows run from the top; the bottom of the picture is the end of the rows.
                if (image.fillFromEnd) {
                    r.y = r.yMax() - h;
                } else {
                    // Filling from the bottom keeps the last rows: at 0.3 of a 50-texel sprite, 15
                    // rows are shown starting at row 35.
                    source.y += source.h - sh;
                }
                r.height = h;
                source.h = sh;
            }
            break;
        }
        case Image::Type::SIMPLE:
            if (sprite && image.preserveAspect && sprite->bitmap.height > 0 && r.height > 0.0f) {
                const float aspect =
                    static_cast<float>(sprite->bitmap.width) / static_cast<float>(sprite->bitmap.height);
                // Fits the sprite inside the rectangle and centres it. A 100 by 50 sprite in a 300
                // by 100 rectangle becomes 200 wide, moved in by 50; in a 100 by 100 one it
                // becomes 50 high, moved up by 25.
                if (r.width / r.height > aspect) {
                    const float w = r.height * aspect;
                    r.x += (r.width - w) * 0.5f;
                    r.width = w;
                } else {
                    const float h = r.width / aspect;
                    r.y += (r.height - h) * 0.5f;
                    r.height = h;
                }
            }
            break;
    }
    _DrawLocal(p, r.x, r.y, r.xMax(), r.yMax(), texture, source, image.color);
}

// Draws a three by three grid: corners keep their border size, edges stretch along one axis and
// the middle along both. Borders are stored as left, bottom, right, top, in texels.
void Renderer::_DrawSliced(const Placement& p, const Rect& r, const Sprite& sprite, float borderScale,
                           TextureId texture, Color tint) {
    const float ppu = sprite.pixelsPerUnit > 0.0f ? sprite.pixelsPerUnit : 1.0f;
    // Borders in local units, shrunk together when the rectangle is smaller than they are.
    float l = sprite.border[0] / ppu * borderScale;
    float b = sprite.border[1] / ppu * borderScale;
    float rr = sprite.border[2] / ppu * borderScale;
    float t = sprite.border[3] / ppu * borderScale;
    // Shrinks both borders by one factor so they keep their proportion and the grid lines don't
    // cross: 30 and 10 in a width of 20 become 15 and 5.
    if (l + rr > r.width && l + rr > 0.0f) {
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0.0f) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const float W = static_cast<float>(sprite.bitmap.width);
    const float H = static_cast<float>(sprite.bitmap.height);
    // Neighbouring pieces read the same grid values, so their shared edges round to the same
    // pixel.
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // Texture cuts stay at the full border even when the drawn borders were shrunk, so corners are
    // scaled down, not cropped.
    const float us[4] = {0.0f, sprite.border[0], W - sprite.border[2], W};
    // Texel rows from the top: the bottom border is at the end.
    const float vs[4] = {H, H - sprite.border[1], sprite.border[3], 0.0f};
    for (int yi = 0; yi < 3; ++yi) {
        for (int xi = 0; xi < 3; ++xi) {
            // Rows go from the bottom up while vs falls, so the source's top is the next entry.
            // With H 60, a bottom border of 10 and a top one of 20, the lowest row takes texels 50
            // to 60.
            const RectF source{us[xi], vs[yi + 1], us[xi + 1] - us[xi], vs[yi] - vs[yi + 1]};
            if (source.w <= 0.0f || source.h <= 0.0f) continue;
            _DrawLocal(p, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], texture, source, tint);
        }
    }
}

// Places runs in interface units but rasterises them at screen pixel size. Dividing texture sizes
// by ppu cancels the placement's scale, so on an unscaled object one texel covers about one pixel.
void Renderer::_DrawText(const Text& text, const Canvas& canvas) {
    if (text.color.a <= 0.0f || text.text.empty()) return;
    const RectTransform* rt = text.rectTransform();
    IFontService* fonts = _Fonts();
    if (!rt || !fonts) return;
    const GameObject& object = text.gameObject();
    const Placement p =
        _Place(object, canvas.WorldToScreen(object.WorldPosition().xy()), canvas.ScreenPixelsPerWorldUnit());
    const TextLayout& layout = text.Layout();
    const Rect r = rt->rect();
    const Vec2 block = text.BlockOffset();
    const float ppu = Canvas::PixelsPerUnit(canvas.scene().screen());
    if (ppu <= 0.0f) return;
    for (const TextLayout::Line& line : layout.lines) {
        const float lineX = r.x + text.LineOffset(line);
        // Local y runs up while the block offset and line baselines are measured down from the
        // top: yMax 50, offset 10 and baseline 20 give 20.
        const float baseline = r.yMax() - block.y - line.baseline;
        for (const TextLayout::Run& run : line.runs) {
            const int px = FontPixelSize(run.size, ppu);
            const TextTexture* t = _TextTexture(run.text, px);
            if (!t) continue;
            // The bitmap's baseline lies ascent pixels below its top, so adding the ascent finds
            // the top edge and runs of different sizes share a baseline.
            const float ascent = fonts->Metrics(px).ascent / ppu;
            const float x0 = lineX + run.x;
            const float y1 = baseline + ascent;
            const float w = static_cast<float>(t->width) / ppu;
            const float h = static_cast<float>(t->height) / ppu;
            Color tint = text.color;
            // The run's own colour replaces the text's, but the alphas multiply, so fading the
            // whole text fades coloured runs too: 0.5 and 0.5 give 0.25.
            if (run.hasColor) tint = {run.color.r, run.color.g, run.color.b, run.color.a * text.color.a};
            _DrawLocal(p, x0, y1 - h, x0 + w, y1, t->id,
                       {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)}, tint);
        }
    }
}

}  // namespace engine
