// vantile-tool hint: actions played by the real board, then the hint from where they leave it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolRunner.h"
#include "core/rules/StageDataModel.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Runs the hint command and returns its JSON, checking the exit status on the way. Output that
// does not parse becomes a discarded value instead of an exception, so the failed status check is
// still reported. Status 0 covers boards without a clear too, 1 means the state budget ran out,
// and 2 means refused input.
nlohmann::json Hint(const std::string& args, int status = 0) {
    const ToolResult r = RunTool("hint " + args);
    EXPECT_EQ(r.status, status) << args << ": " << r.err;
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(HintToolTest, FollowingTheHintShortensTheClearAndAnUndoKeepsTheStep) {
    const auto start = Hint("--level 95");
    ASSERT_EQ(start["state"], "READY");
    EXPECT_EQ(start["remainingSteps"], 12);
    const std::string first = start["action"];
    const auto next = Hint("--level 95 --moves " + first);
    EXPECT_EQ(next["remainingSteps"], 11);
    EXPECT_EQ(next["stepsTaken"], 1);
    // Off the clear and back by undo: the start's clear again, with the undone step counted.
    const std::string other = first == "L" ? "R" : "L";
    const auto back = Hint("--level 95 --moves " + other + "B");
    EXPECT_EQ(back["remainingSteps"], 12);
    EXPECT_EQ(back["stepsTaken"], 1);
}

TEST(HintToolTest, UnclearableBoardsBudgetAndBadInput) {
    StageDataModel stage;
    // The only piece is a -1 with nothing to merge with, so no move can change its number.
    stage.MapDataAry()[12] = MapData(MAP_TYPE::NUMBER, false, -1);
    const auto lone = Hint("--layout " + stage.Encode());
    EXPECT_EQ(lone["state"], "UNCLEARABLE");
    EXPECT_EQ(lone["reason"], "no-clear");
    // Running out of states exits with 1, while stopping at the step cap below exits with 0; both
    // name their reason.
    EXPECT_EQ(Hint("--level 95 --max-states 100", 1)["reason"], "states");
    EXPECT_EQ(Hint("--level 3 --step-cap 2")["reason"], "step-cap");
    EXPECT_EQ(RunTool("hint --level 1 --moves S").status, 2);
    EXPECT_EQ(RunTool("hint --level 1 --moves LLL").status, 2) << "a cleared board takes no hint";
    EXPECT_EQ(RunTool("hint --level 101").status, 2);
    EXPECT_EQ(RunTool("hint --layout !!!").status, 2);
}

}  // namespace
