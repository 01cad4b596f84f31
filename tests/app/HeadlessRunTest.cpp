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

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

GameRun RunGame(const std::string& script) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("vantile-headless-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    { std::ofstream(dir / "script.txt") << script; }
    const std::string command = std::string("SDL_AUDIODRIVER=dummy timeout 60 ") + VANTILE_BINARY_DIR +
                                "/src/app/vantile --headless --level 1 --seed 7 --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string() + " 2>" + (dir / "err.txt").string();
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

// `tap` presses where a finger would: a button under stage 1's help window is refused by name,
// and the dump lists only what a finger can reach.
TEST(HeadlessRunTest, TapRefusesAButtonUnderAWindow) {
    const GameRun covered = RunGame("wait 2\nexpect windows [\"HELP\"]\ndump\ntap Retry\n");
    EXPECT_EQ(covered.status, 2);
    EXPECT_NE(covered.err.find("script line 4: tap 'Retry': its centre (105, 875) is covered by "
                               "'WindowCanvas/HelpWindow'"),
              std::string::npos)
        << covered.err;
    const nlohmann::json dump = nlohmann::json::parse(covered.out);
    std::vector<std::string> paths;
    for (const auto& tap : dump["tappable"]) paths.push_back(tap["path"]);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "PlayCanvas/Buttons/Retry"), 0);
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "WindowCanvas/HelpWindow/WindowArea/SingleMode/Ok"), 1);

    const GameRun closed = RunGame("wait 2\ntap Ok\nwait 0.5\nexpect windows []\ntap Retry\nwait 0.3\n");
    EXPECT_EQ(closed.status, 0) << closed.err;
}

}  // namespace
