// vantile-tool save: dump and set against a temporary data folder.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "SaveTestSupport.h"

namespace {

struct ToolRun {
    // Stays -1 when the pipe cannot be made, and is -1 again when a signal ends the tool. 127
    // means the tool could not be executed.
    int exitCode = -1;
    std::string out;
};

// Runs the built tool with a time limit; stdout is captured, stderr passes through.
ToolRun RunTool(const std::vector<std::string>& args) {
    ToolRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        // Makes the pipe the child's stdout. Both original descriptors are then closed, so the
        // parent sees the end of output once the tool closes its stdout or exits.
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        alarm(60);  // survives exec: a hung tool dies
        std::vector<char*> argv;
        static std::string binary = VANTILE_BINARY_DIR "/tools/vantile-tool";
        argv.push_back(binary.data());
        // The argument list of execv takes pointers to non-const characters, so it points into
        // this copy, which has to live until the call.
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. Unlike exit, _exit skips the exit handlers and buffered
        // output inherited from the test program, which would otherwise run and appear twice.
        _exit(127);
    }
    // The parent has to drop its write end, or read would wait for ever instead of reporting the
    // end of output.
    close(fds[1]);
    char buf[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits up to 60 seconds for each piece of output. A timeout or an error ends the reading
        // with what has arrived so far.
        if (poll(&p, 1, 60000) <= 0) break;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        run.out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Comes after the reading: a tool with more output than the pipe holds would block on its
    // write, and both processes would then wait for each other.
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveToolTest : public savetest::SaveFixture {
protected:
    // Adds the temporary folder to the call, so the tool and the fixture's store work on the same
    // file.
    ToolRun Tool(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(dir);
        return RunTool(args);
    }
    nlohmann::json Dump() {
        ToolRun run = Tool({"save", "dump"});
        EXPECT_EQ(run.exitCode, 0);
        // With exceptions switched off, broken output gives a discarded value instead of a throw,
        // and the next check then fails with the output in its message.
        nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
        EXPECT_TRUE(doc.is_object()) << run.out;
        return doc;
    }
};

TEST_F(SaveToolTest, DumpOfAFreshFolderShowsNoKeys) {
    EXPECT_EQ(Dump(), nlohmann::json::object());
    EXPECT_FALSE(savetest::FileExists(path));
}

TEST_F(SaveToolTest, DumpShowsExactlyWhatWasSet) {
    struct Case {
        const char* key;
        const char* type;
        const char* value;
        nlohmann::json expected;
    };
    // Each case uses a different type name. The expected values are JSON values, so a number or
    // boolean dumped as text would not match.
    const Case cases[] = {
        {"player_name", "text", "Taro", "Taro"},
        {"unlock_stage_011", "bool", "true", true},
        {"best_step_score_099", "int", "-17", -17},
        {"setting_bgm_value", "float", "0.8", 0.8},
        {"world_play_list", "textlist", R"(["a","b"])", nlohmann::json::array({"a", "b"})},
        {"edit_slot_ary", "textarray", "[]", nlohmann::json::array()},
    };
    nlohmann::json expected = nlohmann::json::object();
    for (const Case& c : cases) {
        EXPECT_EQ(Tool({"save", "set", c.key, c.type, c.value}).exitCode, 0) << c.key;
        expected[c.key] = {{"type", c.type}, {"value", c.expected}};
    }
    // The 0.8 is compared exactly, as a double. A float merely widened to double would come out
    // near 0.80000001 and fail.
    EXPECT_EQ(Dump(), expected);
    // The game reads what the tool wrote.
    EXPECT_TRUE(Load().GetUnlockStage(12));
    // The tool works with raw keys, so index 099 is level 100 here, and the negative score arrives
    // unchanged.
    EXPECT_EQ(game->save.GetBestStepScore(100), -17);
}

TEST_F(SaveToolTest, SessionTokenIsNotPrinted) {
    ASSERT_EQ(Tool({"save", "set", "session_token", "text", "tok-XYZ"}).exitCode, 0);
    ToolRun run = Tool({"save", "dump"});
    EXPECT_EQ(run.out.find("tok-XYZ"), std::string::npos);
    // The key itself has to appear, or an empty dump would satisfy the check above.
    EXPECT_NE(run.out.find("session_token"), std::string::npos);
}

TEST_F(SaveToolTest, BadInputExitsTwoAndWritesNothing) {
    // Among the less plain ones: 99999999999 is beyond 32 bits, 1e99 is beyond the range of a
    // float, and [1] is an array whose element is not a text.
    const std::vector<std::vector<std::string>> bad = {
        {"save", "set", "k", "blob", "1"},          {"save", "set", "k", "int", "1.5"},
        {"save", "set", "k", "int", "99999999999"}, {"save", "set", "k", "int", ""},
        {"save", "set", "k", "bool", "yes"},        {"save", "set", "k", "float", "nan"},
        {"save", "set", "k", "float", "1e99"},      {"save", "set", "k", "textlist", R"({"a":1})"},
        {"save", "set", "k", "textarray", "[1]"},   {"save", "set", "k", "text"},
        {"save", "set", "", "text", "x"},           {"save", "frobnicate"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        EXPECT_EQ(Tool(args).exitCode, 2) << joined;
    }
    // Calls RunTool directly, because Tool would add more arguments after the option, which here
    // has to stand last without its value.
    EXPECT_EQ(RunTool({"save", "dump", "--data-dir"}).exitCode, 2);
    // One check after the loop covers all the cases, since a file made by one of them would still
    // be there.
    EXPECT_FALSE(savetest::FileExists(path));
}

}  // namespace
