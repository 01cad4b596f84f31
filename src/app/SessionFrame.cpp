// The one frame of every host.
#include "app/SessionFrame.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/scene/SceneParts.h"
#include "engine/IPlatform.h"
#include "engine/Screen.h"
#include "engine/SessionRequests.h"
#include "engine/render/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

// _last starts at the platform's time here, so the first frame's step counts from construction and
// not from zero.
SessionFrame::SessionFrame(engine::IPlatform& platform, GameSession& session, const Options& options)
    : _platform(platform),
      _session(session),
      _options(options),
      _renderer(std::make_unique<engine::Renderer>(platform.Graphics())),
      _last(platform.Now()) {
    scene_parts::ConfigureRenderer(*_renderer);
}

SessionFrame::~SessionFrame() = default;

bool SessionFrame::Run(const std::function<void(engine::InputState&)>& inject) {
    engine::Scene& scene = _session.scene();
    _platform.BeginFrame();
    scene.screen() = engine::Screen::Of(_platform.Graphics());
    engine::InputState& input = scene.input();
    input.BeginFrame();
    if (inject) inject(input);
    // PollEvents runs first, so the platform's events are read even when the session has already
    // asked to quit. Leaving here skips EndFrame and keeps _last as it was.
    if (!_platform.PollEvents(input) || _session.Context().requests.QuitRequested()) return false;
    const double now = _platform.Now();
    // Without a fixed step, 0.03 s since the last frame gives 0.03, a 2 s stall gives 0.1, and a
    // clock that went back gives 0.
    const double step = _options.fixedStep > 0.0 ? _options.fixedStep : std::clamp(now - _last, 0.0, MAX_STEP);
    _last = now;
    const auto start = Clock::now();
    _session.Tick(static_cast<float>(step));
    _updateSeconds += Since(start);
    // Taken after the tick, so a capture asked for during this tick is drawn and saved in the same
    // frame, before EndFrame.
    const std::optional<std::string> capture = _session.Context().requests.TakeScreenCaptureRequest();
    if (_options.drawEveryFrame || capture) Draw();
    if (capture) _platform.SaveScreenshot(*capture);
    _platform.EndFrame();
    return true;
}

void SessionFrame::Draw() {
    const auto start = Clock::now();
    _renderer->Render(_session.scene());
    _drawSeconds += Since(start);
}
