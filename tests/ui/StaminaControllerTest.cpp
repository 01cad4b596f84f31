// Stamina: unlimited from the first frame, never taken, shown as the infinity sign and "FULL".
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "ui/windows/StaminaController.h"

namespace uiwindows {
namespace {

// Adds nothing to the fixture; the name only groups the tests. Each one gets its own game, save
// folder and scene from SetUp, so a score set in one can't reach the next.
class StaminaTest : public WindowFixture {};

TEST_F(StaminaTest, AFreshSaveHoldsUnlimitedStaminaFromTheFirstFrame) {
    // SetUp has already run three frames on the save in dir, so an untouched save needs a folder
    // of its own. It lies inside dir, which TearDown removes whole.
    const std::string fresh = dir + "/fresh";
    std::filesystem::create_directories(fresh);
    game->save.InitAt(fresh);
    EXPECT_EQ(game->save.StaminaScore(), StaminaController::STAMINA_MAX);
    Frame();
    EXPECT_EQ(game->save.StaminaScore(), StaminaController::STAMINA_BOOST_SCORE);
    // Opening the same folder again reads the score back from storage, so a boost held only in
    // memory would fail here.
    game->save.InitAt(fresh);
    EXPECT_EQ(game->save.StaminaScore(), StaminaController::STAMINA_BOOST_SCORE) << "written to the save";

    StaminaController* stamina = game->controllers.Stamina();
    ASSERT_NE(stamina, nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(stamina->StaminaConsumption());
    Frame();
    EXPECT_EQ(game->save.StaminaScore(), StaminaController::STAMINA_BOOST_SCORE);
    EXPECT_FALSE(game->windows.IsShown());
}

TEST_F(StaminaTest, TheMeterShowsTheInfinitySignAndFull) {
    engine::GameObject& meter = scene->CreateObject("Meter");
    engine::GameObject& score = scene->CreateObject("Score", &meter);
    engine::GameObject& infinity = scene->CreateObject("Infinity", &meter);
    infinity.AddComponent<engine::Image>();
    engine::GameObject& time = scene->CreateObject("Time", &meter);
    auto& model = meter.AddComponent<StaminaAreaModel>(
        game->Context(),
        StaminaAreaModel::Refs{&score.AddComponent<engine::Text>(), &infinity, &time.AddComponent<engine::Text>()});
    Frame();
    EXPECT_FALSE(score.activeSelf());
    EXPECT_TRUE(infinity.activeSelf());
    EXPECT_EQ(time.GetComponent<engine::Text>()->text, "FULL");

    // Another score (before the controller's next frame) shows as a number.
    game->save.SetStaminaScore(3);
    // Called directly, because a whole Frame would let the controller put the boost score back
    // before the text could show 3.
    model.UpdateText();
    EXPECT_TRUE(score.activeSelf());
    EXPECT_FALSE(infinity.activeSelf());
    EXPECT_EQ(score.GetComponent<engine::Text>()->text, "3");
}

}  // namespace
}  // namespace uiwindows
