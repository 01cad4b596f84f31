// The script language of the headless driver, against a target that records what it was asked.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptDriver.h"

namespace {

// Stands in for the game: input commands are logged as text in the order they arrive, frames are
// only summed, and the state is fixed. Tests compare the log, the sum and the driver's streams, so
// where a wait fell between two inputs is not visible in the log.
struct RecordingTarget : IScriptTarget {
    std::vector<std::string> calls;
    int frames = 0;
    // Covers the shapes a path can meet: plain values, an array holding one object
    // (pieces/0/number), and a key that itself contains a slash (texts, then
    // PlayCanvas/StageName).
    nlohmann::ordered_json state = {{"phase", "PLAY"},
                                    {"step", 2},
                                    {"pieces", {{{"x", 1}, {"number", -3}}}},
                                    {"texts", {{"PlayCanvas/StageName", "STAGE 3"}}}};

    void Frames(int count) override { frames += count; }
    // Fixes the conversion from seconds to frames: 0.5 s is 30 frames.
    double FrameTime() const override { return 1.0 / 60.0; }
    // The call is logged even when it is refused, and the error is written only on refusal.
    bool Tap(const std::string& path, std::string* error) override {
        calls.push_back("tap " + path);
        if (path == "Missing") *error = "no tappable object at 'Missing'";
        return path != "Missing";
    }
    void TapXY(float x, float y) override {
        calls.push_back("tapxy " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    // int() cuts toward zero, so 5.9 is logged as 5; expected positions have to be cut the same
    // way.
    void Press(float x, float y) override {
        calls.push_back("press " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void Move(float x, float y) override {
        calls.push_back("move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void Release() override { calls.push_back("release"); }
    void Swipe(const std::string& d) override { calls.push_back("swipe " + d); }
    bool Key(const std::string& name, std::string* error) override {
        calls.push_back("key " + name);
        if (name == "f13") *error = "unknown key";
        return name != "f13";
    }
    void Type(const std::string& text) override { calls.push_back("type " + text); }
    // Returns a copy and logs nothing, so reading the state leaves the call list unchanged.
    nlohmann::ordered_json Dump() override { return state; }
    void Focus(bool gained) override { calls.push_back(gained ? "focus gained" : "focus lost"); }
    std::string Fault() const override { return {}; }
    bool Screenshot(const std::string& file, std::string*) override {
        calls.push_back("screenshot " + file);
        return true;
    }
};

struct ScriptRun {
    int status;
    std::string out, err;
};

// Runs a whole script in memory. The tests below pin the status: 0 when all went well, 1 for an
// expectation that does not hold, 2 for a line that cannot be carried out.
ScriptRun RunScript(RecordingTarget& target, const std::string& script) {
    ScriptDriver driver(target);
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = driver.Run(in, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScriptDriverTest, CommandsReachTheTargetInOrder) {
    RecordingTarget target;
    // The comment and the blank line must leave no trace, and "type" has to pass on the rest of
    // its line with the space in it.
    const ScriptRun r = RunScript(target,
                                  "# comment\n\nwait 0.5\nframes 3\ntap PlayCanvas/Buttons/Retry\ntapxy 10 20\n"
                                  "swipe left\nkey escape\ntype ABC 12\nscreenshot a.png\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(target.frames, 30 + 3);
    EXPECT_EQ(target.calls, (std::vector<std::string>{"tap PlayCanvas/Buttons/Retry", "tapxy 10 20", "swipe left",
                                                      "key escape", "type ABC 12", "screenshot a.png"}));
    // parse throws on anything after the first JSON value, so one dump must print exactly one
    // document.
    EXPECT_EQ(nlohmann::ordered_json::parse(r.out), target.state);
}

TEST(ScriptDriverTest, PointerCommandsHoldBetweenPressAndRelease) {
    RecordingTarget target;
    const ScriptRun r =
        RunScript(target, "press 10 20\nmove 30 40\nwait 0.1\nrelease\ndrag 0 0 60 30 0.05\ndrag 5 5 9 9\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // 0.05 s is three frames of 1/60 s: three moves along the line; without a time, 0.3 s.
    std::vector<std::string> expected{"press 10 20", "move 30 40", "release", "press 0 0", "move 20 10",
                                      "move 40 20",  "move 60 30", "release", "press 5 5"};
    // 0.3 s at 60 frames a second gives 18 moves. Cut to whole numbers, moves 1 to 4 read 5, move
    // 5 (6.1) reads 6, move 9 reads 7 and move 18 reads 9.
    for (int i = 1; i <= 18; ++i)
        expected.push_back("move " + std::to_string(int(5 + 4.0f * i / 18)) + " " +
                           std::to_string(int(5 + 4.0f * i / 18)));
    expected.push_back("release");
    EXPECT_EQ(target.calls, expected);
    // Only "wait 0.1" (6 frames) goes through Frames; the 21 drag moves do not add to the sum.
    EXPECT_EQ(target.frames, 6);
}

TEST(ScriptDriverTest, ExpectationsReadDumpPaths) {
    RecordingTarget target;
    EXPECT_EQ(RunScript(target,
                        "expect phase PLAY\nexpect step 2\nexpect pieces/0/number -3\n"
                        "expect texts/PlayCanvas/StageName STAGE 3\n")
                  .status,
              0);
    // A failed expectation must name its line and the value found, here 2 where 3 was expected.
    const ScriptRun wrong = RunScript(target, "expect step 3\nexpect phase PLAY\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("line 1"), std::string::npos);
    EXPECT_NE(wrong.err.find("got 2"), std::string::npos);
    // A path that leads nowhere, by index or by key, counts as a failed expectation (1), not as a
    // malformed line (2).
    EXPECT_EQ(RunScript(target, "expect pieces/5/number 1\n").status, 1);
    EXPECT_EQ(RunScript(target, "expect nothing/here 1\n").status, 1);
}

TEST(ScriptDriverTest, BadLinesStopTheRunWithStatusTwo) {
    // Covers an unknown command, missing, extra, negative and non-numeric arguments, and
    // well-formed lines the target refuses (f13, Missing). "expect step" belongs here because it
    // has no value to compare, unlike a wrong value, which gives 1.
    const char* bad[] = {"jump 3\n",
                         "wait\n",
                         "wait -1\n",
                         "wait soon\n",
                         "tap\n",
                         "tapxy 1\n",
                         "swipe north\n",
                         "key f13\n",
                         "expect step\n",
                         "tap Missing\n",
                         "screenshot\n",
                         "press 1\n",
                         "move 1 2 3\n",
                         "release now\n",
                         "drag 1 2 3\n",
                         "drag 1 2 3 4 soon\n",
                         "drag 1 2 3 4 -1\n"};
    for (const char* line : bad) {
        RecordingTarget target;
        // The dump added after the bad line is the probe: any output would mean the driver had
        // carried on.
        const ScriptRun r = RunScript(target, std::string(line) + "dump\n");
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_TRUE(r.out.empty()) << "the run stops at the bad line: " << line;
    }
}

}  // namespace
