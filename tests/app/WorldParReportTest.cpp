// The stage information window's par, crown and Report button in the real game scene on the
// embedded backend: what they show for the stage's par and the player's best, that Report is
// offered only for another player's stage, and the message of a report that fails.
#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "engine/GameObject.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/StageInfoWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using WINDOW = WindowCanvasModel::WINDOW;
constexpr const char* WINDOW_AREA = "WindowCanvas/StageInfoWindow/WindowArea/";

class WorldParReportTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game = std::make_unique<GameSession>(Options());
        ASSERT_TRUE(TapPastTitle());
        ASSERT_FALSE(Ctx().save.AccountObjectId().empty());
    }
    // A stage record as the backend answers it, put in the world stage cache with the player's best.
    void CacheStage(const std::string& id, const std::string& account, int32_t par, int32_t best) {
        ConnectionManager::EditStage::Fields f;
        f.objectId = id;
        f.account = account;
        f.code = "PAR" + std::to_string(par);
        f.stageName = "STAGE";
        f.editorName = "MAKER";
        f.stageData = testlayouts::Layout(800);
        f.clearStep = testlayouts::CLEAR_STEP;
        f.par = par;
        Ctx().worldStages.AddWorldStageData(ConnectionManager::EditStage(f));
        Ctx().worldStages.AddWorldPlayData(id).clearStep = best;
    }
    StageInfoWindowModel& ShowInfo(const std::string& id) {
        Ctx().windows.Show(WINDOW::STAGE_INFO);
        auto& info =
            *Ctx().controllers.Ui()->WindowCanvas().GetWindow(WINDOW::STAGE_INFO)->GetComponent<StageInfoWindowModel>();
        info.SetupSelectMode(id, false);
        Wait(0.4f);
        return info;
    }
    void CloseAll() {
        Ctx().windows.HideAll();
        Wait(0.4f);
    }
};

TEST_F(WorldParReportTest, ParIsShownOrADashAndTheCrownMarksABestAtPar) {
    struct Case {
        int32_t par, best;
        const char* shownPar;
        bool crown;
    } cases[] = {
        {0, 0, "-", false},  // the server has not solved it (or gave up)
        {0, 4, "-", false},  // an unknown par crowns no best
        {3, 0, "3", false},  // not cleared
        {3, 4, "3", false},  // cleared above par
        {3, 3, "3", true},   // cleared at par
    };
    for (const Case& c : cases) {
        const std::string id = "s" + std::to_string(c.par) + "b" + std::to_string(c.best);
        CacheStage(id, "someoneElse", c.par, c.best);
        StageInfoWindowModel& info = ShowInfo(id);
        EXPECT_EQ(info.GetShown().par, c.shownPar) << id;
        EXPECT_EQ(info.IsCrownShown(), c.crown) << id;
        CloseAll();
    }
}

TEST_F(WorldParReportTest, AParFoundWhileTheWindowIsOpenShowsInPlace) {
    CacheStage("later", "someoneElse", 0, 2);
    StageInfoWindowModel& info = ShowInfo("later");
    ASSERT_EQ(info.GetShown().par, "-");
    CacheStage("later", "someoneElse", 2, 2);  // a reload brings the par the server stored since
    EXPECT_EQ(info.GetShown().par, "2");
    EXPECT_TRUE(info.IsCrownShown());
}

TEST_F(WorldParReportTest, ReportIsOfferedOnlyForAnotherPlayersStageAndAFailedReportSaysSo) {
    CacheStage("mine", Ctx().save.AccountObjectId(), 0, 0);
    EXPECT_FALSE(ShowInfo("mine").IsReportShown()) << "no report of one's own stage";
    EXPECT_FALSE(IsShown(std::string(WINDOW_AREA) + "Report"));
    CloseAll();

    // The embedded store holds no such stage, so the report is refused.
    CacheStage("gone", "someoneElse", 0, 0);
    EXPECT_TRUE(ShowInfo("gone").IsReportShown());
    ASSERT_TRUE(Tap(std::string(WINDOW_AREA) + "Report"));
    Wait(0.4f);
    ASSERT_EQ(Ctx().windows.Open(), (std::vector<WINDOW>{WINDOW::STAGE_INFO, WINDOW::MESSAGE}));
    ASSERT_TRUE(Tap("MessageWindow/WindowArea/TwoMode/Ok"));
    Wait(1.0f);
    ASSERT_EQ(Ctx().windows.Open(), (std::vector<WINDOW>{WINDOW::STAGE_INFO, WINDOW::MESSAGE}));
    const auto& message =
        *Ctx().controllers.Ui()->WindowCanvas().GetWindow(WINDOW::MESSAGE)->GetComponent<MessageWindowModel>();
    EXPECT_EQ(message.Text(),
              Ctx().texts.GetText("stageInfo_report_003") + "\n\n" + Ctx().texts.GetText("error_message_001"));
}

}  // namespace
