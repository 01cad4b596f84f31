// An interface picture: a sprite from the SpriteLibrary (or a plain colour) over the object's
// rectangle, tinted by its colour.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
public:
    enum class Type {
        SIMPLE,  // the sprite stretched over the rectangle
        SLICED,  // nine-slice: the sprite's borders keep their size, the middle stretches
        FILLED,  // only fillAmount of the rectangle, from the fill origin
    };
    enum class FillMethod { HORIZONTAL, VERTICAL };

    std::string sprite;  // a SpriteLibrary name; empty draws the plain colour
    Type type = Type::SIMPLE;
    // SIMPLE only: keep the sprite's aspect, centred in the rectangle.
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::HORIZONTAL;
    bool fillFromEnd = false;  // right or top instead of left or bottom
    float fillAmount = 1.0f;
    // Nine-slice borders are the sprite's border pixels divided by its pixelsPerUnit, times this.
    float borderScale = 1.0f;

    // The sprite drawn now, or null for a plain colour (or a name the library does not know).
    const Sprite* FindSprite() const;
    // Sizes the rectangle to the sprite's bitmap over its pixelsPerUnit.
    void SetNativeSize();
};

}  // namespace engine
