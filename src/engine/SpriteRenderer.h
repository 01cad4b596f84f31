// A world sprite: which look to draw and its tint; the renderer draws by z, far first.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // name of a look drawn at start-up
    Color color;
    Vec2 size{1.0f, 1.0f};
};

}  // namespace engine
