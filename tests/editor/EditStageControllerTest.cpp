// The editor's board: drops, the check before play, the recorded clear and damaged slots, on a
// real scene and a real save file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/EditMapChipModel.h"
#include "core/EditStageController.h"
#include "core/rules/Define.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "flow/GameServices.h"
#include "save/SaveManager.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;
using STATE = EditStageController::STATE;

// Drives the stage editor's board in a scene with a camera, a chip factory and a save folder that
// lasts for one test. Most tests write a layout into one slot, let the editor load it, then move,
// change or delete chips and read the result back from the save data. The helpers tick the scene
// once after loading or dropping. Where a test must show whether a change resets the recorded
// clear, it first stores a non-zero step count.
constexpr int SLOT = 4;

class EditStageControllerTest : public testing::Test {
protected:
    std::filesystem::path dir;
    // Declared before scene and so destroyed after it: the chips in the scene are built with this
    // object's context.
    GameServices game{"", 1};
    engine::Scene scene;
    EditStageController* editor = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        dir =
            std::filesystem::path(testing::TempDir()) / ("vantile-editor-" + std::to_string(::getpid()) + "-" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        // The sink captures this, so TearDown must take it away before the fixture is gone.
        base::Log::SetSink([this](base::LogLevel, std::string_view m) { log.emplace_back(m); });
        Save().InitAt(dir.string());
        scene.screen() = {540, 960};
        scene.CreateObject("Camera").AddComponent<engine::Camera>().orthographicSize = 6.4f;
        engine::GameObject& stage = scene.CreateObject("EditStage");
        editor = &stage.AddComponent<EditStageController>();
        editor->Bind({&scene.CreateObject("MapChips", &stage), [this](engine::Scene& s) {
                          auto chip = s.CreateDetached("MapChip");
                          chip->AddComponent<engine::Collider2D>();
                          chip->AddComponent<EditMapChipModel>(game.Context());
                          return chip;
                      }});
        editor->Init(&Save(), SLOT);
    }
    void TearDown() override {
        base::Log::SetSink(nullptr);
        std::filesystem::remove_all(dir);
    }

    SaveManager& Save() { return game.save; }
    SaveManager::SlotData& Slot() { return *Save().GetSlotData(SLOT); }

    // Puts a layout into the slot and loads it onto the board. If an index occurs twice the last
    // entry wins; an index must lie in 0 to 39, as it goes straight into the cell array.
    void StoreLayout(const std::vector<std::pair<int, MapData>>& cells, int clearStep = 0) {
        StageDataModel stage;
        for (const auto& [index, md] : cells) stage.MapDataAry()[static_cast<size_t>(index)] = md;
        SaveManager::SlotData sd = Slot();
        sd.stageData = stage.Encode();
        sd.clearStep = clearStep;
        Save().SetSlotData(SLOT, sd);
        editor->Load();
        scene.Tick(0.0f);
    }
    // Ends a drag of the chip at local (x, y), as the chip does when the pointer comes up.
    void Drop(engine::GameObject* chip, float x, float y) {
        chip->transform().localPosition = {x, y, EditMapChipModel::Z_ORDER_DRAG};
        chip->GetComponent<EditMapChipModel>()->OnMovedAction(chip);
        scene.Tick(0.0f);
    }
    StageDataModel Stored() {
        StageDataModel stage;
        // Read from the save data, not from the chips, so a change that was not written shows up
        // as missing.
        stage.Decode(Slot().stageData);
        return stage;
    }
    int ChipCount() {
        int n = 0;
        // Destroyed chips may still be listed as children, so they are left out.
        for (const auto& child : editor->MapChips().children()) n += child->IsDestroyed() ? 0 : 1;
        return n;
    }
};

const MapData N3(MAP_TYPE::NUMBER, false, 3);
const MapData N4(MAP_TYPE::NUMBER, false, 4);

TEST_F(EditStageControllerTest, DropsGoToTheNearestFreeTileOrLeaveTheBoard) {
    struct Case {
        const char* what;
        std::vector<int> occupied;  // cells holding a block besides the dropped chip
        int from;                   // the dropped chip's cell, -1 for a chip pulled off the belt
        float x, y;
        int to;  // -1: the chip is gone
    };
    // Cell 22 is centred at (0, 0.5) and cell 17 at (0, -0.5). From (0.1, 0.1) the squared
    // distances are 0.17 and 0.37, so 22 wins, and 17 follows when it is taken. (0.5, 0) is
    // equally far from cells 17, 18, 22 and 23, and the lowest index is chosen. The limits lie
    // half a tile outside the board's edge and themselves count as outside: x = 2.99 still lands,
    // x = 3 does not.
    const Case cases[] = {
        {"nearest tile above the centre", {}, 0, 0.1f, 0.1f, 22},
        {"that tile taken: the one below", {22}, 0, 0.1f, 0.1f, 17},
        {"halfway between two free tiles: the lower index", {}, 0, 0.5f, 0.0f, 17},
        {"just inside the right edge", {}, 0, 2.99f, 0.0f, 19},
        {"on the right limit: deleted", {}, 0, 3.0f, 0.0f, -1},
        {"on the bottom limit: deleted", {}, 0, 0.0f, -4.5f, -1},
        {"a new chip off the board: destroyed", {}, -1, 5.0f, 0.0f, -1},
        {"a new chip on a free tile", {}, -1, -2.0f, -3.5f, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, MapData>> cells;
        for (int index : c.occupied) cells.push_back({index, MapData(MAP_TYPE::BLOCK)});
        if (c.from >= 0) cells.push_back({c.from, N3});
        StoreLayout(cells, 7);
        // AddEditMapChip with -1 gives a chip that is not on the board yet; the drop puts it there
        // or destroys it.
        engine::GameObject* chip = c.from >= 0 ? editor->ChipAt(c.from) : editor->AddEditMapChip(N3, {}, -1, false);
        ASSERT_NE(chip, nullptr) << c.what;
        Drop(chip, c.x, c.y);
        const StageDataModel stored = Stored();
        int found = -1;
        for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
            if (stored.MapDataAry()[static_cast<size_t>(i)].IsSame(&N3)) found = i;
        }
        EXPECT_EQ(found, c.to) << c.what;
        EXPECT_EQ(ChipCount(), static_cast<int>(c.occupied.size()) + (c.to >= 0 ? 1 : 0)) << c.what;
        EXPECT_EQ(Slot().clearStep, 0) << c.what << ": every saved change drops the recorded clear";
        if (c.to >= 0) {
            EXPECT_EQ(editor->ChipAt(c.to), chip) << c.what;
        }
    }
}

TEST_F(EditStageControllerTest, ABoardThatIsFullDestroysANewChip) {
    std::vector<std::pair<int, MapData>> cells;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) cells.push_back({i, MapData(MAP_TYPE::BLOCK)});
    StoreLayout(cells, 5);
    Drop(editor->AddEditMapChip(N3, {}, -1, false), 0.0f, 0.0f);
    EXPECT_EQ(ChipCount(), Define::STAGE_CELL_NUM);
    // The clear is reset even though the layout itself is unchanged.
    EXPECT_EQ(Slot().clearStep, 0);
}

TEST_F(EditStageControllerTest, BackOnItsOwnTileWritesNothing) {
    StoreLayout({{12, N3}, {13, N4}}, 9);
    const std::string before = Slot().stageData;
    Drop(editor->ChipAt(12), 0.1f, -1.4f);  // nearer its own tile (0, -1.5) than any free one
    EXPECT_EQ(Slot().stageData, before);
    EXPECT_EQ(Slot().clearStep, 9);
    // Cell 13 is 0.4 away and its own cell 12 is 0.6 away. The chip's own tile counts as free, so
    // it wins over cell 18 at about 1.08.
    Drop(editor->ChipAt(12), 0.6f, -1.5f);  // nearest is cell 13 at (1, -1.5), taken: it goes back
    EXPECT_EQ(Slot().clearStep, 9);
    Drop(editor->ChipAt(12), 0.0f, 0.5f);
    EXPECT_EQ(Stored().MapDataAry()[22].number, 3);
    EXPECT_EQ(Stored().MapDataAry()[12].type, MAP_TYPE::NONE);
    EXPECT_EQ(Slot().clearStep, 0);
}

TEST_F(EditStageControllerTest, TheCheckBeforePlayCountsNumbersOnly) {
    const MapData minus5(MAP_TYPE::NUMBER, false, -5);
    const MapData zero(MAP_TYPE::NUMBER, true, 0);
    struct Case {
        std::vector<std::pair<int, MapData>> cells;
        STATE state;
    };
    // Only cells of type NUMBER count: a block, a ZERO and a BOLT together give the same result as
    // an empty board. A NUMBER holding 0 is not a ZERO cell: beside N3 it makes the board
    // playable, while adding a ZERO cell to N3 and N4 leaves NG_STEP.
    const Case cases[] = {
        {{}, STATE::NG_NUMBER},
        {{{0, minus5}}, STATE::NG_NUMBER},
        {{{0, N3}, {1, N4}}, STATE::NG_STEP},
        {{{0, N3}, {1, zero}}, STATE::OK_PLAY},
        {{{0, MapData(MAP_TYPE::BLOCK)}, {1, MapData(MAP_TYPE::ZERO)}, {2, MapData(MAP_TYPE::BOLT)}}, STATE::NG_NUMBER},
        {{{0, N3}, {1, N4}, {2, MapData(MAP_TYPE::ZERO)}}, STATE::NG_STEP},
    };
    for (const Case& c : cases) {
        StoreLayout(c.cells);
        EXPECT_EQ(editor->CheckStageBeforePlay(), c.state) << c.cells.size() << " cells";
    }
}

TEST_F(EditStageControllerTest, TheFewestStepsOfClearedTestPlaysStayUntilTheNextChange) {
    StoreLayout({{0, N3}, {1, MapData(MAP_TYPE::NUMBER, false, -3)}});
    game.play.SetSlotId(SLOT);
    // 12 is stored, 9 replaces it and 15 leaves it alone. Each move string is as long as its step
    // count, so its length tells which clear it came from.
    for (int steps : {12, 9, 15})
        game.play.RecordClear(Define::STAGE_TEST_PLAY_LEVEL, steps, std::string(static_cast<size_t>(steps), 'D'));
    EXPECT_EQ(Slot().clearStep, 9);
    EXPECT_EQ(Slot().clearMoves, std::string(9, 'D')) << "the moves of the best clear";
    // Opening the folder again makes the next checks see what reached the file, not what was still
    // in memory.
    Save().InitAt(dir.string());
    EXPECT_EQ(Slot().clearStep, 9) << "the record is in the file";
    EXPECT_EQ(Slot().clearMoves, std::string(9, 'D'));
    editor->ClearAllMapChip();
    scene.Tick(0.0f);
    EXPECT_EQ(Slot().clearStep, 0);
    EXPECT_EQ(Slot().clearMoves, "");
    EXPECT_EQ(Slot().stageData, StageDataModel::GetNullDataString());
    EXPECT_EQ(ChipCount(), 0);
}

TEST_F(EditStageControllerTest, ChangesAndDeletesReachOnlyChipsOnTheBoard) {
    StoreLayout({{5, N3}});
    engine::GameObject* chip = editor->ChipAt(5);
    auto* model = chip->GetComponent<EditMapChipModel>();
    // SetNumber limits the value to the range -100 to 100 and changes only the chip; the slot
    // follows when OnChangedMapChip is called.
    model->SetNumber(250);
    EXPECT_EQ(model->MapData().number, 100);
    model->SetNumber(-101);
    EXPECT_EQ(model->MapData().number, -100);
    EXPECT_EQ(Stored().MapDataAry()[5].number, 3) << "a change waits for its commit";
    editor->OnChangedMapChip(chip);
    EXPECT_EQ(Stored().MapDataAry()[5].number, -100);
    // For a chip that is not on the board, and for null, these calls do nothing. The loose chip is
    // one of the two counted below and the one left at the end.
    engine::GameObject* loose = editor->AddEditMapChip(N4, {}, -1, false);
    editor->DeleteMapChip(loose);
    editor->OnChangedMapChip(loose);
    editor->DeleteMapChip(nullptr);
    scene.Tick(0.0f);
    EXPECT_EQ(ChipCount(), 2) << "a chip that is not on the board stays";
    editor->DeleteMapChip(chip);
    scene.Tick(0.0f);
    EXPECT_EQ(Stored().MapDataAry()[5].type, MAP_TYPE::NONE);
    EXPECT_EQ(ChipCount(), 1);
}

TEST_F(EditStageControllerTest, ADamagedLayoutOpensWithWhatCanBeReadAndALogLine) {
    StageDataModel stage;
    stage.MapDataAry()[0] = N3;
    stage.MapDataAry()[39] = N4;
    const std::string good = stage.Encode();
    struct Case {
        std::string layout;
        int chips;
    };
    // Eight Base64 characters are six bytes, or three cells: N3 in cell 0 and two empty ones, so
    // one chip appears and N4 in cell 39 is lost. The empty string comes last, so its load must
    // also clear that chip away.
    const Case cases[] = {{"not base64 at all!", 0}, {good.substr(0, 8), 1}, {"", 0}};
    for (const Case& c : cases) {
        SaveManager::SlotData sd = Slot();
        sd.stageData = c.layout;
        Save().SetSlotData(SLOT, sd);
        log.clear();
        editor->Load();
        scene.Tick(0.0f);
        EXPECT_EQ(ChipCount(), c.chips) << c.layout;
        ASSERT_FALSE(log.empty()) << c.layout;
        // The log counts slots from 1, so index 4 appears as slot 5.
        EXPECT_NE(log.back().find("slot 5"), std::string::npos) << log.back();
        EXPECT_EQ(Save().GetSlotData(SLOT + 1)->stageData, StageDataModel::GetNullDataString())
            << "other slots are kept";
    }
}

TEST_F(EditStageControllerTest, AHeldPressDragsAndAQuickTapDoesNot) {
    StoreLayout({{17, N3}});
    engine::GameObject* chip = editor->ChipAt(17);
    auto* model = chip->GetComponent<EditMapChipModel>();
    const engine::Vec2 at = scene.mainCamera()->WorldToScreen({0.0f, -0.5f});
    engine::InputState& in = scene.input();
    // The pointer state is set after BeginFrame and before Tick, so the tick sees exactly these
    // values.
    auto frame = [&](bool press, bool held, bool release, engine::Vec2 p) {
        in.BeginFrame();
        in.pointer = p;
        in.pointerPressed = press;
        in.pointerHeld = held;
        in.pointerReleased = release;
        scene.Tick(1.0f / 60.0f);
    };
    // Down for two frames and shifted by 3 pixels: too short and too small to become a drag.
    frame(true, true, false, at);
    frame(false, true, false, at + engine::Vec2{3.0f, 0.0f});
    frame(false, false, true, at);
    EXPECT_FALSE(model->IsDrag());
    EXPECT_EQ(editor->ChipAt(17), chip) << "a tap moves nothing";
    frame(true, true, false, at);
    // The press frame and 20 held ones make 21/60 = 0.35 seconds without movement, enough to start
    // a drag.
    for (int i = 0; i < 20; ++i) frame(false, true, false, at);
    EXPECT_TRUE(model->IsDrag()) << "held still for a third of a second";
    const engine::Vec2 right = scene.mainCamera()->WorldToScreen({2.0f, -0.5f});
    frame(false, true, false, right);
    frame(false, false, true, right);
    EXPECT_FALSE(model->IsDrag());
    EXPECT_EQ(editor->ChipAt(19), chip);
}

}  // namespace
