// vantile-tool play: the board's documented move examples, run as a program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolRunner.h"
#include "core/rules/StageDataModel.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

std::string Layout(std::initializer_list<std::pair<int, MapData>> cells) {
    StageDataModel stage;
    for (const auto& [index, cell] : cells) stage.MapDataAry()[static_cast<size_t>(index)] = cell;
    return stage.Encode();
}

nlohmann::ordered_json Play(const std::string& layout, const std::string& moves, bool minus = false) {
    const ToolResult r = RunTool("play --layout " + layout + (minus ? " --minus" : "") + " --moves " + moves);
    EXPECT_EQ(r.status, 0) << moves;
    return nlohmann::ordered_json::parse(r.out, nullptr, false);
}

constexpr int Row3(int x) { return 15 + x; }

TEST(PlayToolTest, RowMergesAtTheWallAndCountsOneStep) {
    const auto j = Play(Layout({{Row3(0), MapData(MAP_TYPE::NUMBER, false, 2)},
                                {Row3(1), MapData(MAP_TYPE::NUMBER, false, 3)},
                                {Row3(3), MapData(MAP_TYPE::NUMBER, false, -4)}}),
                        "L");
    EXPECT_EQ(j["step"], 1);
    EXPECT_EQ(j["stepScore"], 1);
    EXPECT_EQ(j["cleared"], false);
    EXPECT_EQ(
        j["pieces"].dump(),
        R"([{"x":0,"y":3,"number":5,"lock":false,"block":false},{"x":2,"y":3,"number":-4,"lock":false,"block":false}])");
}

TEST(PlayToolTest, UndoAndMinusModeAndClear) {
    const std::string layout = Layout({{Row3(2), MapData(MAP_TYPE::NUMBER, true, -2)},
                                       {Row3(3), MapData(MAP_TYPE::NUMBER, false, 3)},
                                       {Row3(4), MapData(MAP_TYPE::NUMBER, false, -1)}});
    // Plus: -2 + 3 = 1 stays locked; -1 slides behind it.
    auto j = Play(layout, "L");
    EXPECT_EQ(j["pieces"][0].dump(), R"({"x":2,"y":3,"number":1,"lock":true,"block":false})");
    // Undo brings both back; the step score keeps the undone move.
    j = Play(layout, "LB");
    EXPECT_EQ(j["step"], 0);
    EXPECT_EQ(j["stepScore"], 1);
    EXPECT_EQ(j["pieces"].size(), 3u);
    // Minus: -2 x 3 = -6, then -6 x -1 = 6 clears; later actions change nothing.
    j = Play(layout, "LLRB", true);
    EXPECT_EQ(j["isPlus"], false);
    EXPECT_EQ(j["cleared"], true);
    EXPECT_EQ(j["step"], 2);
    EXPECT_EQ(j["pieces"].dump(), R"([{"x":2,"y":3,"number":6,"lock":true,"block":false}])");
    // S switches modes mid-stage without counting a step: -2 x 3 = -6, then -6 + -1 = -7.
    j = Play(layout, "SLSL");
    EXPECT_EQ(j["isPlus"], true);
    EXPECT_EQ(j["cleared"], false);
    EXPECT_EQ(j["stepScore"], 2);
    EXPECT_EQ(j["pieces"][0]["number"], -7);
}

TEST(PlayToolTest, BlocksAndSwitchBlocks) {
    // A block slides into the tile ahead and the number behind follows it.
    auto j = Play(Layout({{Row3(1), MapData(MAP_TYPE::BLOCK)}, {Row3(2), MapData(MAP_TYPE::NUMBER, false, 4)}}), "L");
    EXPECT_EQ(
        j["pieces"].dump(),
        R"([{"x":0,"y":3,"number":0,"lock":false,"block":true},{"x":1,"y":3,"number":4,"lock":false,"block":false}])");
    // The switch arms under the piece, walls up once it leaves, and undo takes it back to ON.
    const std::string layout = Layout({{0, MapData(MAP_TYPE::SWITCH)}, {1, MapData(MAP_TYPE::NUMBER, false, -3)}});
    j = Play(layout, "LR");
    EXPECT_EQ(j["traps"].dump(), R"([{"x":0,"y":0,"type":"SWITCH","state":"BLOCK"}])");
    j = Play(layout, "LRL");
    EXPECT_EQ(j["pieces"][0]["x"], 1) << "the wall stops the piece";
    EXPECT_EQ(j["step"], 2);
    j = Play(layout, "LRB");
    EXPECT_EQ(j["traps"][0]["state"], "ON");
}

TEST(PlayToolTest, BadArgumentsExitTwo) {
    const std::string layout = Layout({});
    const char* bad[] = {
        "play", "play --layout", "play --moves L", "play --layout @@@@ --moves L", "play --layout AAAA --moves L",
    };
    for (const char* args : bad) EXPECT_EQ(RunTool(args).status, 2) << args;
    EXPECT_EQ(RunTool("play --layout " + layout + " --moves LX").status, 2);
    EXPECT_EQ(RunTool("play --layout " + layout + " --moves L --colour").status, 2);
}

}  // namespace
