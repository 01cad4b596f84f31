// Game time (scaled) and real time (unscaled) as the scene advances them.
#pragma once

namespace engine {

struct GameTime {
    static constexpr float FIXED_DELTA_TIME = 0.02f;

    double time = 0.0;       // game time in seconds, follows timeScale
    double realtime = 0.0;   // unscaled time in seconds since the scene started
    float deltaTime = 0.0f;  // game time of this frame
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    long frameCount = 0;
};

}  // namespace engine
