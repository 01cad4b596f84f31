// The whole game on a disk that is already full when it starts: the save is read as it is (a
// cleared stage shows no tutorial), the player is told on the first screen, and a clear of the run
// reaches the save once there is space, by the game's own retries.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "save/SaveFile.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "support/NoSpaceDisk.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PHASE = MainController::PHASE;
using WINDOW = WindowCanvasModel::WINDOW;

class DiskFullGameTest : public GameTest {
protected:
    std::string SavePath() const { return (dir / SaveManager::SAVE_FILE_NAME).string(); }
    static std::string Bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    MainController& Main() { return *Ctx().controllers.Main(); }
    UiController& Ui() { return *Ctx().controllers.Ui(); }

    nospace::NoSpaceDisk disk;
};

TEST_F(DiskFullGameTest, TheSaveIsReadThePlayerToldAndTheRunsClearWrittenOnceThereIsSpace) {
    {
        SaveFile file;
        ASSERT_TRUE(file.Open(SavePath()).ok());
        ASSERT_EQ(file.Write("best_step_score_000", SaveFile::Value::Int(12)), "");
        ASSERT_EQ(file.Write("unlock_stage_001", SaveFile::Value::Bool(true)), "");
    }
    const std::string before = Bytes(SavePath());
    disk.Fill();

    GameOptions options = Options();
    options.startLevel = 1;
    game = std::make_unique<GameSession>(options);
    for (int i = 0; i < 300 && Main().Phase() != PHASE::PLAY; ++i) Frames(1);
    ASSERT_EQ(Main().Phase(), PHASE::PLAY);
    EXPECT_EQ(Ctx().save.SaveState(), SaveManager::SAVE_STATE::DISK_FULL);
    engine::GameObject* best = game->scene().FindByPath("PlayCanvas/NormalMode/Best/Value");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->GetComponent<engine::Text>()->text, "12") << "the cleared stage shows its best";
    ASSERT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{WINDOW::MESSAGE}) << "told on the first screen";
    const auto* message = Ui().WindowCanvas().GetWindow(WINDOW::MESSAGE);
    EXPECT_EQ(message->GetComponent<MessageWindowModel>()->Text(),
              Ctx().texts.GetText("save_disk_full_001") + "\n\n<size=70%>" + SavePath() + "</size>");

    // A better clear in the run.
    Main().SetStepScore(10);
    Main().NextPhase(PHASE::RESULT);
    Wait(1.0f);
    EXPECT_EQ(Ctx().save.GetBestStepScore(1), 10);
    EXPECT_EQ(Ctx().save.SaveState(), SaveManager::SAVE_STATE::DISK_FULL);
    EXPECT_EQ(Bytes(SavePath()), before) << "the file is untouched while the disk is full";

    disk.Free();
    Wait(6.0f);  // the game tries the waiting changes again every few seconds
    EXPECT_EQ(Ctx().save.SaveState(), SaveManager::SAVE_STATE::SAVING);
    game.reset();
    SaveFile file;
    ASSERT_TRUE(file.Open(SavePath()).ok());
    EXPECT_EQ(file.Read("best_step_score_000", SaveFile::TYPE::INT).value.integer, 10);
    EXPECT_TRUE(file.Read("unlock_stage_001", SaveFile::TYPE::BOOL).value.boolean);
}

}  // namespace
