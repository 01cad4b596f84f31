// Stage construction from layouts and from the built-in board resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "core/BuiltinStages.h"
#include "core/MainStageController.h"
#include "core/NumberCharacterModel.h"
#include "core/StageController.h"
#include "engine/Resources.h"
#include "flow/BoardSession.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Cell indexes turn into tiles by dividing by the row width of 5: 7 is (2, 1), 12 is (2, 2) and 39
// is (4, 7), the last tile. Numbers and blocks end up in the piece list and the switch in the trap
// list, while cell 20 appears in neither.
TEST(StageControllerTest, LayoutCellsBecomePiecesOnTheirTiles) {
    StageDataModel stage;
    stage.MapDataAry()[7] = MapData(MAP_TYPE::NUMBER, false, 5);
    stage.MapDataAry()[12] = MapData(MAP_TYPE::BLOCK, true);
    stage.MapDataAry()[20] = MapData(static_cast<MAP_TYPE>(42));  // no such type: skipped
    stage.MapDataAry()[39] = MapData(MAP_TYPE::SWITCH);
    BoardSession session;
    session.Start(stage);
    EXPECT_EQ(
        session.ToJson()["pieces"].dump(),
        R"([{"x":2,"y":1,"number":5,"lock":false,"block":false},{"x":2,"y":2,"number":0,"lock":true,"block":true}])");
    EXPECT_EQ(session.ToJson()["traps"].dump(), R"([{"x":4,"y":7,"type":"SWITCH","state":"OFF"}])");
    // One swipe in each direction, so the block had a chance to leave its tile every way.
    for (char c : std::string("LURD")) session.Apply(c);
    EXPECT_EQ(session.Board()->PieceAt(1).TilePos(), (Define::Tile{2, 2})) << "a locked block never moves";
}

TEST(StageControllerTest, CellsTheGameCannotUseAreLoggedOncePerLayout) {
    std::vector<std::string> log;
    // Keeps only the messages about the layout, so other log lines cannot upset the count below.
    base::Log::SetSink([&](base::LogLevel, std::string_view m) {
        if (m.find("stage layout") != std::string_view::npos) log.emplace_back(m);
    });
    StageDataModel stage;
    stage.MapDataAry()[0] = MapData(MAP_TYPE::NUMBER, false, -124);
    stage.MapDataAry()[6] = MapData(static_cast<MAP_TYPE>(6));
    BoardSession session;
    session.Start(stage);
    // The same layout again must not add a second message, which is why the log is expected to
    // hold exactly one.
    session.Start(stage);  // a retry
    // Taken out before the assertions: the sink refers to the local log, and a failed ASSERT
    // leaves the test early, which would otherwise leave the sink pointing at a dead variable.
    base::Log::SetSink(nullptr);
    ASSERT_EQ(session.Board()->PieceCount(), 1u) << "the unknown cell stays an empty tile";
    EXPECT_EQ(session.Board()->PieceAt(0).Number(), -124) << "copied without clamping";
    ASSERT_EQ(log.size(), 1u);
    // Both faulty cells share one message, in cell order.
    EXPECT_NE(log[0].find("cell 0: magnitude 124 is above 100; cell 6: unknown type 6"), std::string::npos) << log[0];
}

// The handle turns false once its object is destroyed. It is checked right after the second Start,
// so the old board must be gone by the time that call returns.
TEST(StageControllerTest, ANewBoardReplacesTheOldOneAtTheEndOfTheFrame) {
    BoardSession session;
    StageDataModel one;
    one.MapDataAry()[0] = MapData(MAP_TYPE::NUMBER, false, 1);
    session.Start(one);
    engine::ObjectHandle first(&session.Board()->gameObject());
    session.Start(StageDataModel());
    EXPECT_FALSE(first);
    EXPECT_EQ(session.Board()->PieceCount(), 0u);
}

// Writes a small stage list to a temporary folder, lets a session read it, and then asks for
// levels that are empty, present and absent.
TEST(StageControllerTest, BuiltInBoardsComeFromTheStageList) {
    // The process id keeps test programs running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vantile-stages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Stages");
    StageDataModel stage;
    stage.MapDataAry()[0] = MapData(MAP_TYPE::NUMBER, false, -2);
    stage.MapDataAry()[1] = MapData(MAP_TYPE::NUMBER, false, 3);
    {
        std::ofstream out(dir / "Stages" / "main_stages.txt");
        // Holds a comment, a valid entry for level 7 and a line that cannot be read, which must
        // not spoil the entry before it.
        out << "# level layout\n7 " << stage.Encode() << "\nnot a line\n";
    }
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(dir.string());
    // The list is read while the session is constructed. That is why the root can be restored and
    // the folder deleted before the first CreateStage call, and why the root has to be set before
    // this line.
    BoardSession session;
    engine::Resources::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);

    session.Stage().CreateStage(0);
    session.Frames(1);
    ASSERT_NE(session.Board(), nullptr);
    EXPECT_EQ(session.Board()->PieceCount(), 0u) << "level 0 is the empty board";

    session.Stage().CreateStage(7);
    // A frame is run after each stage that is expected to exist before its board is inspected.
    session.Frames(1);
    ASSERT_NE(session.Board(), nullptr);
    ASSERT_EQ(session.Board()->PieceCount(), 2u);
    EXPECT_EQ(session.Board()->PieceAt(0).Number(), -2);
    EXPECT_EQ(session.Board()->PieceAt(1).TilePos(), (Define::Tile{1, 0}));

    session.Stage().CreateStage(8);  // not in the list: logged, no board, no crash
    EXPECT_EQ(session.Board(), nullptr);
}

// Levels 0 and 101 fall outside the range from 1 to 100, and "x y" has no level number, so three
// entries remain. They keep the order of the text, 1, 100, 50, and are not sorted by level.
TEST(BuiltinStagesTest, ParseSkipsCommentsAndBadLinesAndReadsPar) {
    const auto stages = BuiltinStageList::Parse("# c\n\n1 AAAA 7\n0 AAAA\n101 AAAA\nx y\n100 BBBB\n50 CCCC x\n");
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].level, 1);
    EXPECT_EQ(stages[0].layout, "AAAA");
    EXPECT_EQ(stages[0].par, 7);
    EXPECT_EQ(stages[1].level, 100);
    EXPECT_EQ(stages[1].par, 0);  // no par given
    EXPECT_EQ(stages[2].par, 0);  // an unreadable par counts as none
}

}  // namespace
