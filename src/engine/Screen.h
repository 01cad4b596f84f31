// The screen a scene draws on: the game area's size in pixels, which the host sets from its
// platform every frame. Each scene has its own, so two sessions in one process never share one.
#pragma once

#include "engine/render/IGraphicsDevice.h"

namespace engine {

struct Screen {
    int width = 1080;
    int height = 1920;

    // The game area of a device's output: the largest portrait 9:16 rectangle centred in it
    // (bars left and right on a wider output, above and below on a taller one).
    static RectI FitGameArea(int outputWidth, int outputHeight);
    // The size a graphics device draws the game area at.
    static Screen Of(const IGraphicsDevice& graphics) { return {graphics.Width(), graphics.Height()}; }

    friend bool operator==(const Screen&, const Screen&) = default;
};

}  // namespace engine
