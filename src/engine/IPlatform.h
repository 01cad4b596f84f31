// What the app loop needs from a platform: the frame's device events, a drawing surface, a
// clock and screenshots. The SDL window and its headless twin implement it.
#pragma once

#include <string>

#include "engine/InputState.h"
#include "engine/render/IGraphicsDevice.h"

namespace engine {

// A frame (the hosts run one, app/SessionFrame): BeginFrame(); the scene's screen set to
// Graphics()' size; input.BeginFrame(); PollEvents(input) (false: quit); scene.Tick(...);
// renderer.Render(scene); EndFrame() presents.
class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Follows the drawing surface's size (Graphics() then draws the game area at it).
    virtual void BeginFrame() = 0;
    // Adds this frame's device events to input (whose one-frame edges the caller has cleared)
    // and follows input.textInputActive; false once the window was closed.
    virtual bool PollEvents(InputState& input) = 0;
    virtual IGraphicsDevice& Graphics() = 0;
    virtual void EndFrame() = 0;
    // Seconds on a monotonic clock (the headless twin: frames × its fixed frame time).
    virtual double Now() const = 0;
    // Writes the frame as a PNG file: the window at the end of this frame, the headless twin at
    // once from what was last drawn. False when it cannot (the window: when it cannot be queued).
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
