// vantile: the game in a window, or headless driven by a script.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "app/HeadlessHost.h"
#include "app/ScriptDriver.h"
#include "app/SessionFrame.h"
#include "app/ThreadHintRunner.h"
#include "audio/synth/Sound.h"
#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlWindowPlatform.h"
#include "save/DataFolder.h"
#include "session/HintFlow.h"
#include "text_rules/TextRules.h"
#include "texts/HelpMaster.h"
#include "texts/LocalizedTextMaster.h"

namespace {

// Reads the command line, checks the text and help tables, then plays the game in a window or runs
// a script without one. Parse fills a CommandLine; each run function copies its GameOptions and
// completes them with the screen of the platform it has just created, so the platform comes before
// the session or host. Bad arguments, an unreadable script or a failed headless platform exit with
// 2, a broken table or failed window with 1, and a script run with the driver's own result.
const char* USAGE =
    "usage: vantile [--data-dir DIR] [--level N | --edit N | --stage CODE] [--backend URL | --backend sqlite:PATH]\n"
    "       vantile --headless [--data-dir DIR] [--size WxH] [--seed N] [--level N | --edit N | --stage CODE]\n"
    "               --script FILE\n";

// Beside the save, so a --data-dir run keeps its own window too.
constexpr const char* WINDOW_PLACEMENT_FILE = "window.json";

// SIGUSR1 asks the game in a window for the state dump a script's `dump` prints, written beside
// the save at the next frame, so a test that plays the window can wait on the game's state.
constexpr const char* STATE_DUMP_FILE = "state-dump.json";
// A signal handler may do very little, so it only sets this flag, of a type that can be written
// there; the frame loop does the file work.
volatile std::sig_atomic_t stateDumpAsked = 0;
void AskStateDump(int) { stateDumpAsked = 1; }

// Whole or not at all: written aside, then renamed over the last one.
void WriteStateDump(GameSession& session) {
    const std::string path = session.Context().save.Folder() + "/" + STATE_DUMP_FILE;
    {
        // The inner scope closes the stream, which flushes it, before the rename makes the file
        // visible under its final name.
        std::ofstream out(path + ".tmp");
        out << DumpGameState(session.scene(), session.Context()).dump(1) << "\n";
    }
    std::error_code error;
    // The error_code form reports a failure instead of throwing, so a dump that cannot be put in
    // place costs a warning and not the running game.
    std::filesystem::rename(path + ".tmp", path, error);
    if (error) base::Log::Warning("state dump not written: " + error.message());
}

// RunWindow reads only the game options; the script, size, seed and drawing choice matter to
// RunHeadless alone.
struct CommandLine {
    bool headless = false;
    std::string script;
    int width = 540;
    int height = 960;
    unsigned seed = 1;
    bool drawEveryFrame = false;
    GameOptions game;
};

// Accepts a decimal number only when the whole text is used and it lies in lo to hi: "12a" fails
// because parsing stops at the 'a'. A number too large for long comes back as the largest long and
// fails the range test. *out is written only on success.
bool ParseInt(const std::string& text, int lo, int hi, int* out) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

bool Parse(std::vector<std::string> args, CommandLine* cl, std::string* error) {
    // Must come before the loop, which has no case for --data-dir and would report it as
    // unexpected.
    const DataFolder::ArgResult dataDir = DataFolder::TakeDataDirArg(args);
    if (!dataDir.ok()) {
        *error = dataDir.error;
        return false;
    }
    cl->game.dataFolder = dataDir.dir ? *dataDir.dir : DataFolder::Resolve();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last matches no case, so a trailing --seed ends
        // as an unexpected argument.
        const bool hasValue = i + 1 < args.size();
        if (a == "--headless") {
            cl->headless = true;
        } else if (a == "--draw-every-frame") {
            cl->drawEveryFrame = true;
        } else if (a == "--backend" && hasValue) {
            // "sqlite:PATH" opens the embedded backend on that store, so players can share one.
            const std::string backend = args[++i];
            // rfind with position 0 tests only the start of the text. The 7 below is the length of
            // "sqlite:", so "sqlite:a.db" leaves "a.db".
            if (backend.rfind("sqlite:", 0) == 0) {
                cl->game.embeddedStore = backend.substr(7);
            } else {
                cl->game.backendUrl = backend;
            }
        } else if (a == "--script" && hasValue) {
            cl->script = args[++i];
        } else if (a == "--level" && hasValue) {
            if (!ParseInt(args[++i], 1, Define::STAGE_MAX_LEVEL, &cl->game.startLevel)) {
                *error = "--level needs a stage from 1 to " + std::to_string(Define::STAGE_MAX_LEVEL);
                return false;
            }
        } else if (a == "--edit" && hasValue) {
            int shown = 0;
            if (!ParseInt(args[++i], 1, Define::EDIT_SLOT_NUM, &shown)) {
                *error = "--edit needs a slot from 1 to " + std::to_string(Define::EDIT_SLOT_NUM);
                return false;
            }
            // Slots are counted from 1 on the command line and from 0 in the options: --edit 1
            // gives slot 0.
            cl->game.startEditSlot = shown - 1;
        } else if (a == "--stage" && hasValue) {
            cl->game.stageCode = args[++i];
            if (!Proc::IsStageCode(cl->game.stageCode)) {
                *error = "--stage needs a world stage's code: " + std::to_string(Define::EDIT_STAGE_CODE_LENGTH) +
                         " letters or digits (A-Z, a-z, 0-9), not '" + cl->game.stageCode + "'";
                return false;
            }
        } else if (a == "--seed" && hasValue) {
            int seed = 0;
            if (!ParseInt(args[++i], 0, 1 << 30, &seed)) {
                *error = "--seed needs a non-negative number";
                return false;
            }
            cl->seed = static_cast<unsigned>(seed);
        } else if (a == "--size" && hasValue) {
            const std::string size = args[++i];
            const size_t x = size.find('x');
            // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a number. The width must be 90 to 4096 and the height 160 to
            // 8192.
            if (x == std::string::npos || !ParseInt(size.substr(0, x), 90, 4096, &cl->width) ||
                !ParseInt(size.substr(x + 1), 160, 8192, &cl->height)) {
                *error = "--size needs WIDTHxHEIGHT, e.g. 540x960";
                return false;
            }
        } else {
            *error = "unexpected argument '" + a + "'";
            return false;
        }
    }
    // Each test adds 0 or 1, so --level 3 with --edit 1 makes 2 and is refused; this is checked
    // after the loop so the order of the options does not matter.
    if ((cl->game.startLevel > 0) + (cl->game.startEditSlot >= 0) + !cl->game.stageCode.empty() > 1) {
        *error = "only one of --level, --edit and --stage can be used";
        return false;
    }
    if (cl->headless && cl->script.empty()) {
        *error = "--headless needs --script FILE";
        return false;
    }
    return true;
}

std::string ResourceDir() {
    const char* env = std::getenv("VANTILE_RESOURCES");
    // A variable that is set but empty counts as unset and falls back to the directory built into
    // the program.
    return env && *env ? env : VANTILE_RESOURCE_DIR;
}

int RunHeadless(const CommandLine& cl) {
    std::ifstream script(cl.script);
    if (!script) {
        std::fprintf(stderr, "vantile: cannot read the script '%s'\n", cl.script.c_str());
        return 2;
    }
    platform::HeadlessPlatform::Options options;
    options.width = cl.width;
    options.height = cl.height;
    std::string error;
    auto headless = platform::HeadlessPlatform::Create(options, error);
    if (!headless) {
        std::fprintf(stderr, "vantile: %s\n", error.c_str());
        return 2;
    }
    headless->InstallServices();
    GameOptions game = cl.game;
    game.waitForBackend = true;
    game.seed = cl.seed;
    game.screen = engine::Screen::Of(headless->Graphics());
    // The default width of 540 gives a scale of 0.5. Unlike the window, this has no lower limit,
    // so smaller sizes scale down further.
    game.looksScale = static_cast<float>(game.screen.width) / 1080.0f;  // the game area's width
    HeadlessHost host(*headless, game, cl.drawEveryFrame);
    ScriptDriver driver(host);
    return driver.Run(script, std::cout, std::cerr);
}

int RunWindow(const CommandLine& cl) {
    std::signal(SIGUSR1, AskStateDump);  // before the window shows, so a test may ask at once
    std::string error;
    const std::string placementFile = cl.game.dataFolder + "/" + WINDOW_PLACEMENT_FILE;
    platform::SdlWindowPlatform::Options options;
    options.reminders = true;
    options.placement = platform::WindowPlacement::Load(placementFile);
    auto window = platform::SdlWindowPlatform::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "vantile: %s\n", error.c_str());
        return 1;
    }
    window->InstallServices();
    GameOptions game = cl.game;
    game.screen = engine::Screen::Of(window->Graphics());
    // Never below 0.5: a screen 400 wide would give about 0.37 and is raised to 0.5.
    game.looksScale = std::max(0.5f, static_cast<float>(game.screen.width) / 1080.0f);
    GameSession session(game);
    // The window's hints search on a worker thread; headless runs keep the slices, frame by frame.
    session.Context().hints.UseRunner(std::make_unique<ThreadHintRunner>());
    audio::synth::Sound::SynthesizeAll(session.scene().audio());
    // Default frame options: time follows the platform's clock and every frame is drawn.
    SessionFrame frame(*window, session, {});
    while (frame.Run()) {
        if (!stateDumpAsked) continue;
        // Cleared before the dump is written, so a signal that arrives during the writing asks for
        // another dump on the next frame.
        stateDumpAsked = 0;
        WriteStateDump(session);
    }
    session.Leave();
    error = DataFolder::Ensure(cl.game.dataFolder);
    // Saved only when the data folder could be ensured. Either failure ends in the same warning
    // and leaves the exit code at 0.
    if (error.empty()) window->Placement().Save(placementFile, error);
    if (!error.empty()) base::Log::Warning("window placement not kept: " + error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    std::string error;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), &cl, &error)) {
        std::fprintf(stderr, "vantile: %s\n%s", error.c_str(), USAGE);
        return 2;
    }
    // Set before the two tables below are built, so that they are looked up under this root.
    engine::Resources::SetRoot(ResourceDir());
    // A broken text or help table would show an empty game; say so and stop instead. The session
    // reads its own tables; these are read only for this check.
    for (const std::string& problem : {LocalizedTextMaster().CheckLoaded(), HelpMaster().CheckLoaded()}) {
        if (problem.empty()) continue;
        std::fprintf(stderr, "vantile: %s\n", problem.c_str());
        return 1;
    }
    return cl.headless ? RunHeadless(cl) : RunWindow(cl);
}
