// Frame time of the headless game, update and draw apart: a stage being played and a result
// burst (100 particles), at 1080 x 1920.
#include <cstdio>

#include "app/HeadlessHost.h"
#include "engine/Resources.h"
#include "flow/MainController.h"
#include "platform/HeadlessPlatform.h"
#include "session/ControllerManager.h"

namespace {

struct Sample {
    double update = 0.0;
    double draw = 0.0;
};

Sample Measure(HeadlessHost& host, int frames) {
    const double u0 = host.UpdateSeconds();
    const double d0 = host.DrawSeconds();
    host.Frames(frames);
    return {(host.UpdateSeconds() - u0) / frames * 1000.0, (host.DrawSeconds() - d0) / frames * 1000.0};
}

}  // namespace

int main(int argc, char** argv) {
    const char* dataDir = argc > 1 ? argv[1] : "/tmp/vantile-bench-frames";
    engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
    platform::HeadlessPlatform::Options options;
    options.width = 1080;
    options.height = 1920;
    std::string error;
    auto headless = platform::HeadlessPlatform::Create(options, error);
    if (!headless) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    headless->InstallServices();
    GameOptions game;
    game.startLevel = 10;
    game.waitForBackend = true;
    game.dataFolder = dataDir;
    game.seed = 1;
    game.looksScale = 1.0f;
    HeadlessHost host(*headless, game, true);
    host.Frames(150);  // through the transition into play
    const Sample play = Measure(host, 300);
    // A transition: the two turning panels cover the screen.
    host.Tap("Retry", &error);
    host.Frames(20);
    const Sample transition = Measure(host, 40);
    host.Frames(120);
    // A result burst: the count rolls, the ring grows, 100 particles fly.
    host.Key("space", &error);
    for (const char* d : {"left", "up", "right", "down"}) host.Swipe(d);
    host.Frames(30);
    auto& main = *host.Session().Context().controllers.Main();
    main.SetStepScore(12);
    main.NextPhase(MainController::PHASE::RESULT);
    host.Frames(60);  // up to the burst at 1.05 s
    const Sample burst = Measure(host, 60);
    std::printf(
        "{\"play\":{\"update_ms\":%.3f,\"draw_ms\":%.3f},\"transition\":{\"update_ms\":%.3f,\"draw_ms\":%.3f},"
        "\"burst\":{\"update_ms\":%.3f,\"draw_ms\":%.3f}}\n",
        play.update, play.draw, transition.update, transition.draw, burst.update, burst.draw);
    return 0;
}
