// The headless game as a program: the same script gives the same output every time, and taps
// only what a finger could.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/SilentPeer.h"

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

// The game from the title (no arguments) or as the arguments start it.
GameRun RunGame(const std::string& script, const std::string& args = "--level 1") {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("vantile-headless-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    { std::ofstream(dir / "script.txt") << script; }
    const std::string command = std::string("SDL_AUDIODRIVER=dummy timeout 60 ") + VANTILE_BINARY_DIR +
                                "/src/app/vantile --headless " + args + " --seed 7 --data-dir " +
                                (dir / "data").string() + " --script " + (dir / "script.txt").string() + " 2>" +
                                (dir / "err.txt").string();
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    size_t n;
    while (pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    if (pipe) {
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream err(dir / "err.txt");
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    err.close();
    std::filesystem::remove_all(dir);
    return run;
}

TEST(HeadlessRunTest, SameScriptSameDump) {
    const std::string script = "wait 2\nswipe up\nwait 0.1\ndump\nswipe left\nwait 0.3\ndump\nwait 1\ndump\n";
    const std::string first = RunGame(script).out;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(RunGame(script).out, first);
}

// The title's first tap, then the menu's stage page.
const std::string TO_MENU = "wait 1\ntapxy 270 700\nwait 1\nexpect phase MENU\n";

// `tap` presses where a finger would, and refuses by name what no finger can reach there.
TEST(HeadlessRunTest, TapRefusesWhatNoFingerCanReach) {
    const struct {
        std::string args, script, error;
    } cases[] = {
        {"--level 1", "wait 2\nexpect windows [\"HELP\"]\ntap Retry\n",
         "script line 3: tap 'Retry': its centre (105, 875) is covered by 'WindowCanvas/HelpWindow'"},
        {"", TO_MENU + "tap Stage21\n",
         "script line 5: tap 'Stage21': its centre (109, 783) is outside the visible area of "
         "'MenuCanvas/Content/MainArea/BasePage/StageScroll'"},
        {"", TO_MENU + "tap Slot1\n", "script line 5: tap 'Slot1': its centre (1200, 208) is off screen"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(c.script, c.args);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// What a player does first (closing the window, scrolling the list) makes the tap possible, and
// the dump lists only what a finger can reach at that moment.
TEST(HeadlessRunTest, ClosingAndScrollingFreeTheTap) {
    const GameRun help = RunGame("wait 2\ndump\ntap Ok\nwait 0.5\nexpect windows []\ntap Retry\n");
    EXPECT_EQ(help.status, 0) << help.err;
    const nlohmann::json dump = nlohmann::json::parse(help.out);
    std::vector<std::string> paths;
    for (const auto& tap : dump["tappable"]) paths.push_back(tap["path"]);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "PlayCanvas/Buttons/Retry"), 0);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "WindowCanvas/HelpWindow/WindowArea/SingleMode/Ok"), 1);

    const GameRun scrolled = RunGame(TO_MENU + "drag 270 700 270 500 0.5\nwait 1\ntap Stage21\n", "");
    EXPECT_EQ(scrolled.status, 0) << scrolled.err;
}

// A run waits for every backend answer; one that never comes ends the script with an error
// instead of a game that runs on without it.
TEST(HeadlessRunTest, AStalledBackendEndsTheScript) {
    SilentPeer server;
    const GameRun run = RunGame(TO_MENU + "wait 1\n", "--backend http://127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the backend did not answer within 5 s"), std::string::npos) << run.err;
}

// A stage link's code is checked before the game starts: six letters or digits, else the
// reason and status 2 with nothing run (the script would fail at its first line).
TEST(HeadlessRunTest, ALinkedStageCodeIsCheckedBeforeTheGameStarts) {
    const struct {
        std::string args, error;
    } cases[] = {
        {"--stage ABC12", "--stage needs a world stage's code: 6 letters or digits (A-Z, a-z, 0-9), not 'ABC12'"},
        {"--stage ABC1234", "not 'ABC1234'"},
        {"--stage AB-12c", "not 'AB-12c'"},
        {"--stage 'AB 12c'", "not 'AB 12c'"},
        {"--stage ABC123 --level 2", "only one of --level, --edit and --stage can be used"},
        {"--edit 1 --stage ABC123", "only one of --level, --edit and --stage can be used"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame("expect phase NONE\n", c.args);
        EXPECT_EQ(run.status, 2) << c.args;
        EXPECT_EQ(run.err.rfind("vantile: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("script line"), std::string::npos) << "no script ran: " << run.err;
    }
}

}  // namespace
