// Size of the drawing surface in pixels, set by the platform layer.
#pragma once

namespace engine {

struct Screen {
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine
