// One run of the game: the scene with every controller and canvas, and the frame it runs.
#pragma once

#include <memory>
#include <string>

#include "engine/Scene.h"

namespace engine {
class IPlatform;
class Renderer;
}

struct GameOptions {
    int startLevel = 0;  // a built-in stage to enter right after start-up; 0: the title
};

class GameSession {
public:
    explicit GameSession(const GameOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& scene() { return _scene; }
    // Input of this frame is in scene().input(); advances the game by deltaSeconds of real time.
    void Tick(float deltaSeconds);

private:
    engine::Scene _scene;
};
