// Every look of the game, drawn in code at start-up into the sprite library.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SpriteLibrary;
}

class Looks {
public:
    // World looks at 150 px per tile × scale, interface looks at 1 px per reference unit × scale
    // (scale 1 suits a screen 1080 px wide). Redrawing replaces the looks and bumps their versions.
    // Returns the names drawn, in drawing order.
    static std::vector<std::string> DrawAll(engine::SpriteLibrary& library, float scale);

    static constexpr float WORLD_PIXELS_PER_UNIT = 150.0f;
    static constexpr float UI_PIXELS_PER_UNIT = 1.0f;
};
