// The frame every host runs a session with: begin, poll input, tick the session, draw, take a
// capture, present. The window, the headless script host and the page differ only in when they
// run it, what they inject and how they step the game's time.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class IPlatform;
struct InputState;
class Renderer;
}  // namespace engine
class GameSession;

class SessionFrame {
public:
    struct Options {
        // Seconds each frame advances the game (a script's fixed step); 0: the platform's clock
        // since the last frame, at most MAX_STEP so a stall does not fast-forward the game.
        double fixedStep = 0.0;
        // False: draw only when the session asks for a capture (a script that looks at no pixels).
        bool drawEveryFrame = true;
    };
    static constexpr double MAX_STEP = 0.1;

    // The platform and the session must outlive the frame.
    SessionFrame(engine::IPlatform& platform, GameSession& session, const Options& options);
    ~SessionFrame();
    SessionFrame(const SessionFrame&) = delete;
    SessionFrame& operator=(const SessionFrame&) = delete;

    // One frame; `inject` adds input before the platform's own (a script's pointer and keys).
    // False, with nothing ticked, once the window is closed or the session has asked to quit.
    bool Run(const std::function<void(engine::InputState&)>& inject = {});
    // Draws the session now, between frames (a script's screenshot).
    void Draw();

    // Seconds spent ticking and drawing so far (for the frame benchmark).
    double UpdateSeconds() const { return _updateSeconds; }
    double DrawSeconds() const { return _drawSeconds; }

private:
    engine::IPlatform& _platform;
    GameSession& _session;
    Options _options;
    std::unique_ptr<engine::Renderer> _renderer;
    double _last = 0.0;
    double _updateSeconds = 0.0;
    double _drawSeconds = 0.0;
};
