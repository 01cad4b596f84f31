// The headless game as a program: the same script gives the same output every time.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

std::string RunGame(const std::string& script) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("vantile-headless-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    { std::ofstream(dir / "script.txt") << script; }
    const std::string command = std::string("SDL_AUDIODRIVER=dummy timeout 60 ") + VANTILE_BINARY_DIR +
                                "/src/app/vantile --headless --level 1 --seed 7 --data-dir " + (dir / "data").string() +
                                " --script " + (dir / "script.txt").string() + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer;
    size_t n;
    while (pipe && (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    if (pipe) pclose(pipe);
    std::filesystem::remove_all(dir);
    return out;
}

TEST(HeadlessRunTest, SameScriptSameDump) {
    const std::string script = "wait 2\nswipe up\nwait 0.1\ndump\nswipe left\nwait 0.3\ndump\nwait 1\ndump\n";
    const std::string first = RunGame(script);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(RunGame(script), first);
}

}  // namespace
