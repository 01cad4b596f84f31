// The editor in the whole game: a composed slot survives a restart exactly, and bad slot data
// opens repaired without touching the rest of the save.
#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "core/EditMapChipModel.h"
#include "core/EditStageController.h"
#include "core/StageController.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/MainController.h"
#include "save/SaveFile.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "support/GameTest.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MapData = StageDataModel::MapData;

// Runs the whole game against a real save file and checks what the editor reads from one slot and
// writes back to it. Start opens a session straight in the editor on this slot, and Place puts a
// chip on the board as a drop would. The first test composes, closes the session and opens another
// on the same save; the second writes damaged data with SaveFile before the session starts. Both
// therefore depend on finishing with the file before the next reader opens it.
constexpr int SLOT = 6;

class EditorGameTest : public GameTest {
protected:
    void Start() {
        GameOptions options = Options();
        options.startEditSlot = SLOT;
        game = std::make_unique<GameSession>(options);
        // Stops at the first frame in the edit phase, or gives up after 300 frames; the assertion
        // below tells the two apart.
        for (int i = 0; i < 300 && Main().Phase() != MainController::PHASE::EDIT; ++i) Frames(1);
        ASSERT_EQ(Main().Phase(), MainController::PHASE::EDIT);
    }
    MainController& Main() { return *Ctx().controllers.Main(); }
    StageController& Stage() { return *Ctx().controllers.Stage(); }
    // A chip from the belt dropped at local (x, y) of the board.
    void Place(const MapData& md, float x, float y) {
        engine::GameObject* chip = Stage().AddEditMapChip(md, {}, -1, false);
        ASSERT_NE(chip, nullptr);
        chip->transform().localPosition = {x, y, 0.0f};
        // The position is set first, since the move action is what makes the board take the chip
        // at its new place.
        chip->GetComponent<EditMapChipModel>()->OnMovedAction(chip);
        Frames(1);
    }
};

// A field later added to the slot data is covered by the restart test once it is compared here
// too.
bool SameSlot(const SaveManager::SlotData& a, const SaveManager::SlotData& b) {
    return a.editStageObjId == b.editStageObjId && a.code == b.code && a.stageName == b.stageName &&
           a.editorName == b.editorName && a.stageData == b.stageData && a.clearStep == b.clearStep;
}

TEST_F(EditorGameTest, AComposedSlotSurvivesARestartExactly) {
    Start();
    // Cells count from the bottom left, five to a row: index = (y + 3.5) * 5 + (x + 2). These
    // three drops land in cells 0, 23 (4 * 5 + 3) and 39 (7 * 5 + 4), the ones checked after the
    // restart.
    Place(MapData(MAP_TYPE::NUMBER, true, -7), -2.0f, -3.5f);
    Place(MapData(MAP_TYPE::BLOCK, true), 1.0f, 0.5f);
    Place(MapData(MAP_TYPE::ZERO), 2.0f, 3.5f);
    // Recorded after the last drop, because changing the board sets the slot's clear step back to
    // 0.
    Ctx().play.RecordClear(Define::STAGE_TEST_PLAY_LEVEL, 11, "DDDDDDDDDDD");
    // The slot and the cells are copied, as the session that holds them is destroyed before the
    // comparison.
    const SaveManager::SlotData before = *Ctx().save.GetSlotData(SLOT);
    const StageDataModel cells = Stage().EditStage()->Stage();
    EXPECT_EQ(before.clearStep, 11);
    game.reset();

    Start();
    const SaveManager::SlotData& after = *Ctx().save.GetSlotData(SLOT);
    EXPECT_TRUE(SameSlot(before, after)) << before.code << " " << after.code;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        EXPECT_TRUE(Stage().EditStage()->Stage().MapDataAry()[i].IsSame(&cells.MapDataAry()[i])) << "cell " << i;
    }
    EXPECT_NE(Stage().EditStage()->ChipAt(0), nullptr);
    EXPECT_NE(Stage().EditStage()->ChipAt(23), nullptr);
    EXPECT_NE(Stage().EditStage()->ChipAt(39), nullptr);
}

TEST_F(EditorGameTest, BadSlotDataOpensRepairedAndKeepsTheRestOfTheSave) {
    {
        // One slot with a layout that is no layout, a template list with junk, and a best step.
        std::vector<std::string> slots;
        for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i) {
            slots.push_back(i == SLOT ? "{\"code\":\"AB12cd\",\"stageName\":\"KEEP ME\",\"stageData\":\"%%% not a "
                                        "layout\",\"clearStep\":4}"
                                      : "{\"code\":\"XY34ef\",\"stageName\":\"MY STAGE\",\"stageData\":\"" +
                                            StageDataModel::GetNullDataString() + "\",\"clearStep\":0}");
        }
        // The block ends this object's life before the game opens the same path.
        SaveFile file;
        ASSERT_TRUE(file.Open((dir / SaveManager::SAVE_FILE_NAME).string()).ok());
        ASSERT_EQ(file.Write("edit_slot_ary", SaveFile::Value::TextArray(slots)), "");
        // Four entries, of which the first and last are usable: "junk" is not JSON and 99 is not a
        // known type, so two templates remain.
        ASSERT_EQ(file.Write("edit_template_list",
                             SaveFile::Value::TextList({"{\"type\":1,\"isLock\":false,\"number\":5}", "junk",
                                                        "{\"type\":99}", "{\"type\":2,\"isLock\":true,\"number\":0}"})),
                  "");
        ASSERT_EQ(file.Write("best_step_score_000", SaveFile::Value::Int(12)), "");
    }
    Start();
    EditStageController& editor = *Stage().EditStage();
    for (const auto& cell : editor.Stage().MapDataAry()) EXPECT_EQ(cell.type, MAP_TYPE::NONE);
    SaveManager& live = Ctx().save;
    EXPECT_EQ(live.TemplateList().size(), 2u) << "the junk templates are skipped, the good ones kept";
    // Levels count from 1 and the save keys from 0, so level 1 reads best_step_score_000.
    EXPECT_EQ(live.GetBestStepScore(1), 12);
    EXPECT_EQ(live.GetSlotData(SLOT)->stageName, "KEEP ME");
    EXPECT_EQ(live.GetSlotData(SLOT)->code, "AB12cd");
    EXPECT_EQ(live.GetSlotData(SLOT + 1)->code, "XY34ef");
    // Composing on the repaired slot writes a good layout.
    Place(MapData(MAP_TYPE::NUMBER, false, 2), 0.0f, 0.5f);
    StageDataModel stored;
    EXPECT_TRUE(stored.Decode(live.GetSlotData(SLOT)->stageData).ok());
    // The drop at (0, 0.5) is cell 4 * 5 + 2 = 22.
    EXPECT_EQ(stored.MapDataAry()[22].number, 2);
}

}  // namespace
