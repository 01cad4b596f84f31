// Memory and frame time of the game in a real SDL window (540 x 960; run under Xvfb by
// tour.sh): a headless-style script tours the screens through the game's own frame
// (SessionFrame, at a fixed 60 Hz step) while every frame is timed (update, draw, present) and
// the private memory (RssAnon) is read after it.
// usage: bench_tour SCRIPT DATA_DIR
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "app/ScriptDriver.h"
#include "app/SessionFrame.h"
#include "audio/synth/Sound.h"
#include "engine/GameObject.h"
#include "engine/InputState.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "platform/SdlWindowPlatform.h"

namespace {

using Clock = std::chrono::steady_clock;

// A field of /proc/self/status in kB (0 when missing).
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The colon belongs to the prefix, so a field cannot match a longer name that starts the same
    // way. For a line such as "VmRSS:   2048 kB", stol skips the blanks, reads 2048 and stops
    // before the unit.
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    }
    return 0;
}

// Matches whole path parts only: "Menu/Retry" ends with "Retry", but "Menu/NoRetry" does not,
// because the character before the tail has to be a slash. Equal lengths are accepted first, which
// keeps the index of that character from going below zero.
bool EndsWithPath(const std::string& path, const std::string& tail) {
    if (tail.size() > path.size()) return false;
    if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

// The window's frame loop at a fixed 60 Hz step, with the script's input put in each frame.
class WindowTour : public IScriptTarget {
public:
    // The sounds are synthesised outside _Frame, so their cost is in no frame time. The one frame
    // run here lets the scene update before the script's first command looks for objects in it; it
    // is also the first of the warm-up frames.
    WindowTour(platform::SdlWindowPlatform& window, const GameOptions& options)
        : _session(options), _frame(window, _session, {1.0 / 60.0, true}) {
        audio::synth::Sound::SynthesizeAll(_session.scene().audio());
        _Frame();
    }

    void Frames(int count) override {
        for (int i = 0; i < count; ++i) _Frame();
    }
    double FrameTime() const override { return 1.0 / 60.0; }
    // When several tappable objects match, the last one in the order of TappableObjects is taken.
    // A tap that finds nothing runs no frame and leaves its reason in error; one that succeeds
    // runs two frames through TapXY.
    bool Tap(const std::string& path, std::string* error) override {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* object : TappableObjects(_session.scene())) {
            if (EndsWithPath(object->Path(), path)) found = object;
        }
        if (!found) {
            *error = "no tappable object at '" + path + "'";
            return false;
        }
        const engine::Vec2 at = ScreenCentre(*found);
        TapXY(at.x, at.y);
        return true;
    }
    // The press and the release need a frame each, so that the game sees the pointer go down
    // before it sees it come up.
    void TapXY(float x, float y) override {
        Press(x, y);
        Release();
    }
    void Press(float x, float y) override {
        _Frame([x, y](engine::InputState& in) {
            in.pointer = {x, y};
            in.pointerPressed = true;
            in.pointerHeld = true;
        });
    }
    // Only the position is set; the pressed, held and released flags stay as the frame delivers
    // them.
    void Move(float x, float y) override {
        _Frame([x, y](engine::InputState& in) { in.pointer = {x, y}; });
    }
    void Release() override {
        _Frame([](engine::InputState& in) {
            in.pointerHeld = false;
            in.pointerReleased = true;
        });
    }
    void Swipe(const std::string&) override { _Frame(); }
    // A key takes three frames: one with its down bit, one with its up bit and one with neither,
    // which gives the game a frame to react before the next command. An unknown name runs no frame
    // and returns false with the list of names.
    bool Key(const std::string& name, std::string* error) override {
        static const std::pair<const char*, engine::Key> keys[] = {{"escape", engine::Key::ESCAPE},
                                                                   {"left", engine::Key::LEFT},
                                                                   {"right", engine::Key::RIGHT},
                                                                   {"up", engine::Key::UP},
                                                                   {"down", engine::Key::DOWN}};
        for (const auto& [keyName, key] : keys) {
            if (name != keyName) continue;
            // The key's value serves as a bit mask and is OR-ed in, so other keys already set in
            // that frame's input are kept.
            const auto bit = static_cast<uint32_t>(key);
            _Frame([bit](engine::InputState& in) { in.keysDown |= bit; });
            _Frame([bit](engine::InputState& in) { in.keysUp |= bit; });
            _Frame();
            return true;
        }
        *error = "the tour knows the keys escape, left, right, up and down";
        return false;
    }
    void Type(const std::string& text) override {
        _Frame([text](engine::InputState& in) { in.text = text; });
    }
    nlohmann::ordered_json Dump() override { return DumpGameState(_session.scene(), _session.Context()); }
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "the tour takes no screenshots";
        return false;
    }
    // Sets both flags on each call, so exactly one of them is true in the injected frame.
    void Focus(bool gained) override {
        _Frame([gained](engine::InputState& in) {
            in.focusGained = gained;
            in.focusLost = !gained;
        });
    }
    std::string Fault() const override { return _session.Fault(); }

    void Leave() { _session.Leave(); }
    long PeakRssAnonKb() const { return _peakRssAnon; }
    long PeakRssKb() const { return _peakRss; }
    double SlowestFrameMs() const { return _slowest * 1000.0; }
    double MeanFrameMs() const { return _frames ? _total / _frames * 1000.0 : 0.0; }
    long FrameCount() const { return _frames; }

private:
    // Script input, waiting and the constructor's first frame all come through here, so no frame
    // of the tour escapes the figures. The inject function is handed to the frame to fill in that
    // frame's input; when it is empty, the frame runs without script input.
    void _Frame(const std::function<void(engine::InputState&)>& inject = {}) {
        const auto start = Clock::now();
        _frame.Run(inject);
        // The clock stops before the reads of /proc below, which keeps their cost out of the frame
        // time.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The first frames build the interface and upload every look: start-up, not a frame.
        if (++_frames > WARM_UP_FRAMES) {
            _slowest = std::max(_slowest, seconds);
            _total += seconds;
        }
        // The peaks take in the warm-up frames as well, unlike the slowest frame, so memory that
        // is used only during start-up still shows.
        _peakRssAnon = std::max(_peakRssAnon, StatusKb("RssAnon"));
        _peakRss = std::max(_peakRss, StatusKb("VmRSS"));
    }

    // The counter is raised before it is compared, so frames 1 to 5 are left out and frame 6 is
    // the first one timed.
    static constexpr long WARM_UP_FRAMES = 5;
    // The session has to be declared before the frame: members are built in this order and the
    // frame is given the session. Destruction runs the other way, so the frame goes first.
    GameSession _session;
    SessionFrame _frame;
    long _frames = 0;
    double _slowest = 0.0;
    double _total = 0.0;
    long _peakRssAnon = 0;
    long _peakRss = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_tour SCRIPT DATA_DIR\n");
        return 2;
    }
    // Opened before the window is created, so a wrong path ends the program at once. Exit code 2
    // stands for bad arguments or an unreadable script, 1 for a window that could not be made.
    std::ifstream script(argv[1]);
    if (!script) {
        std::fprintf(stderr, "bench_tour: cannot read %s\n", argv[1]);
        return 2;
    }
    engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
    platform::SdlWindowPlatform::Options options;
    options.windowHeight = 960;
    // With vsync on, presenting would wait for the display and that wait would be counted as frame
    // time.
    options.vsync = false;
    std::string error;
    auto window = platform::SdlWindowPlatform::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "bench_tour: %s\n", error.c_str());
        return 1;
    }
    window->InstallServices();
    GameOptions game;
    game.dataFolder = argv[2];
    game.seed = 1;
    game.screen = engine::Screen::Of(window->Graphics());
    // The looks are drawn for a width of 1080, so a 540 pixel wide screen gives 0.5 and a 1080
    // wide one 1.0. Narrower screens stay at 0.5.
    game.looksScale = std::max(0.5f, static_cast<float>(game.screen.width) / 1080.0f);
    // Read after the window and its services are up but before the session exists, so the
    // difference from the peak is what the game itself adds.
    const long startRssAnon = StatusKb("RssAnon");
    WindowTour tour(*window, game);
    std::ostringstream dumps;
    // State dumps go into a string that is not printed, which leaves the JSON line alone on
    // standard output. Script errors go to standard error.
    const int rc = ScriptDriver(tour).Run(script, dumps, std::cerr);
    // Called before the result is checked, so the session is left in the same way after a failed
    // script.
    tour.Leave();
    if (rc != 0) return rc;
    std::printf(
        "{\"frames\":%ld,\"rss_anon_before_game_mb\":%.1f,\"peak_rss_anon_mb\":%.1f,\"peak_rss_mb\":%.1f,"
        "\"mean_frame_ms\":%.2f,\"slowest_frame_ms\":%.2f}\n",
        tour.FrameCount(), startRssAnon / 1024.0, tour.PeakRssAnonKb() / 1024.0, tour.PeakRssKb() / 1024.0,
        tour.MeanFrameMs(), tour.SlowestFrameMs());
    return 0;
}
