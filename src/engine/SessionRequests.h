// What a game session asks of the host that runs its frames: to end, or to keep a picture of a
// frame. Each session owns its own, so one session's requests never reach another's host.
#pragma once

#include <optional>
#include <string>

namespace engine {

class SessionRequests {
public:
    // Ends the session after the current frame: the host's frame then says so.
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }

    // Asks for the screen of this frame as a PNG file; the frame writes it once it is drawn (a
    // later request in the same frame replaces an earlier one).
    void RequestScreenCapture(const std::string& path) { _capture = path; }
    // The frame's side: the path asked for since the last call, if any.
    std::optional<std::string> TakeScreenCaptureRequest() {
        std::optional<std::string> taken;
        taken.swap(_capture);
        return taken;
    }

private:
    bool _quit = false;
    std::optional<std::string> _capture;
};

}  // namespace engine
