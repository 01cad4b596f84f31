// The hint whose search runs out of budget in play: the player reads why in a message, the dump
// has no hint left in it (its states stay SEARCHING, READY and UNCLEARABLE), the hint stops
// following the board, asking again runs a new search, and a clear after it is no helped clear.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/GameStateDump.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "session/ControllerManager.h"
#include "session/HintFlow.h"
#include "session/HintRunner.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PHASE = MainController::PHASE;
using WINDOW = WindowCanvasModel::WINDOW;

class HintOutOfBudgetTest : public GameTest {
protected:
    void PlayStage100(const HintSolver::Budget& budget) {
        GameOptions options = Options();
        options.startLevel = 100;
        game = std::make_unique<GameSession>(options);
        Ctx().hints.UseRunner(std::make_unique<SlicedHintRunner>(budget));
        for (int i = 0; i < 300 && Ctx().controllers.Main()->Phase() != PHASE::PLAY; ++i) Frames(1);
        ASSERT_EQ(Ctx().controllers.Main()->Phase(), PHASE::PLAY);
        Wait(1.0f);
        ASSERT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{});
    }
    void AskHint() {
        ASSERT_TRUE(Tap("Menu"));
        Wait(0.5f);
        ASSERT_TRUE(Tap("MenuWindow/WindowArea/PlayMode/Hint"));
        Wait(0.5f);
    }
    std::string MessageText() {
        const auto* message = Ctx().controllers.Ui()->WindowCanvas().GetWindow(WINDOW::MESSAGE);
        return message->GetComponent<MessageWindowModel>()->Text();
    }
};

TEST_F(HintOutOfBudgetTest, TheBudgetsEndIsShownAsAMessageAndTheHintStopsFollowing) {
    HintSolver::Budget noTime;
    noTime.time = std::chrono::milliseconds(0);
    HintSolver::Budget fewBoards;
    fewBoards.maxStates = 64;
    for (const HintSolver::Budget& budget : {noTime, fewBoards}) {
        PlayStage100(budget);
        AskHint();
        ASSERT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{WINDOW::MESSAGE});
        EXPECT_EQ(MessageText(), Ctx().texts.GetText("ui_play_010", true));
        nlohmann::ordered_json state = DumpGameState(game->scene(), Ctx());
        EXPECT_FALSE(state.contains("hint")) << state["hint"];
        EXPECT_EQ(state["windows"], nlohmann::ordered_json::array({"MESSAGE"}));
        EXPECT_FALSE(IsShown("PlayCanvas/Hint"));
        EXPECT_FALSE(Ctx().play.Helped()) << "nothing was shown, so its clear keeps its best";

        // Closed, the message does not come back: the board is not asked about again by itself.
        ASSERT_TRUE(Tap("MessageWindow/WindowArea/OneMode/Ok"));
        Wait(1.0f);
        EXPECT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{});
        EXPECT_FALSE(Ctx().hints.Asked());
        EXPECT_FALSE(DumpGameState(game->scene(), Ctx()).contains("hint"));

        // Asked again, the search runs again and runs out again.
        AskHint();
        EXPECT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{WINDOW::MESSAGE});
        game.reset();
    }
}

}  // namespace
