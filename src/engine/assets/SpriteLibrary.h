// Named looks drawn at start-up. A sprite is a bitmap with the size it covers in world units
// (or reference interface units) and its pivot; world sprites and interface images name one.
#pragma once

#include <map>
#include <string>

#include "engine/Math.h"
#include "engine/assets/Bitmap.h"

namespace engine {

struct Sprite {
    Bitmap bitmap;
    float pixelsPerUnit = 100.0f;  // bitmap pixels per world unit (or per interface unit)
    Vec2 pivot{0.5f, 0.5f};        // 0..1 from the bottom-left
    // Nine-slice borders in bitmap pixels (left, bottom, right, top); zero for plain stretching.
    float border[4] = {0, 0, 0, 0};
    unsigned version = 0;  // bumped when the bitmap is redrawn, so textures refresh
};

// Each scene owns one (Scene::sprites()); the game session draws its looks into it.
class SpriteLibrary {
public:
    void Add(const std::string& name, Sprite sprite);
    const Sprite* Find(const std::string& name) const;
    const std::map<std::string, Sprite>& All() const { return _sprites; }
    void Clear() { _sprites.clear(); }

    // Bitmap pixels per reference interface unit of the interface looks drawn here, so a look
    // drawn later (a help picture) matches them.
    float uiPixelsPerUnit = 1.0f;

private:
    std::map<std::string, Sprite> _sprites;
};

}  // namespace engine
