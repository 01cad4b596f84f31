// One run of the game: the scene with every controller and canvas, and the frame it runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "flow/GameServices.h"

namespace online {
class Backend;
}

struct GameOptions {
    int startLevel = 0;       // a built-in stage to enter right after start-up; 0: the title
    int startEditSlot = -1;   // an edit slot (0-29) to open the editor on right after start-up; -1: none
    std::string stageCode;    // a linked world stage, opened once the title has led to the menu; empty: none
    std::string pageAddress;  // the page's own address (a browser), the base of stage links when the server names none
    std::string backendUrl;   // empty: the embedded backend in the data folder
    bool waitForBackend = false;   // scripted runs: every answer arrives in the next frame, or Fault() says why not
    std::string dataFolder;        // the player's save and embedded backend; empty: DataFolder::Resolve()
    std::string embeddedStore;     // the embedded backend's file; empty: "online.sqlite" in the data folder
    std::optional<uint64_t> seed;  // the random source's seed; none: the device's entropy
    float looksScale = 0.0f;       // the looks drawn into the scene at this scale (Looks::DrawAll); 0: none
    engine::Screen screen;         // the scene's screen while it is built; each frame then sets it
};

class GameSession {
public:
    explicit GameSession(const GameOptions& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& scene() { return _scene; }
    // This player's save, texts, registry, backend access and world stage cache.
    GameContext& Context() { return _services.Context(); }
    online::Backend* Backend() const { return _backend.get(); }
    // Input of this frame is in scene().input(); advances the game by deltaSeconds of real time.
    void Tick(float deltaSeconds);
    // Empty while the game can go on; once a waited-for backend has not answered within
    // BACKEND_WAIT, what stalled, so a script ends with that error instead of running on.
    const std::string& Fault() const { return _fault; }
    static constexpr std::chrono::seconds BACKEND_WAIT{5};
    // The player closes the game: it leaves the foreground for good, so the reminders are
    // scheduled as when it goes to the background.
    void Leave();

private:
    void _OpenBackend(const GameOptions& options);

    // Declared first, so it outlives the backend's pending answers and the scene's components.
    GameServices _services;
    std::unique_ptr<online::Backend> _backend;
    bool _waitForBackend = false;
    std::string _fault;
    engine::Scene _scene;
};
