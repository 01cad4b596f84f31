// The world stages when the server goes away in the middle of a session: every action ends in
// its message or its failed state, and nothing local changes or is lost.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../server/ServerProcess.h"
#include "TestLayouts.h"
#include "editor/UploadWindowModel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/menu/MenuCanvasModel.h"
#include "ui/menu/WorldPageModel.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/StageInfoWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using WINDOW = WindowCanvasModel::WINDOW;
// The same pair goes to the server process and into this process's own environment, so the game's
// keys match the ones the server was started with.
constexpr const char* APP_ID = "offline-app";
constexpr const char* REST_KEY = "offline-key";

// Runs the game against a server in a process of its own, so that a test can kill the server while
// the session plays on.
class WorldOfflineTest : public GameTest {
protected:
    // The order matters: the server must be up before the session is built, since the session's
    // address needs its port, and the tap past the title needs it to make the account.
    void SetUp() override {
        GameTest::SetUp();
        _server = std::make_unique<servertest::ServerProcess>(
            std::vector<std::string>{"--db", "sqlite:" + (dir / "online.sqlite").string(), "--account-rate", "0",
                                     "--network-account-rate", "0", "--server-account-rate", "0", "--write-rate", "0"},
            std::vector<std::string>{std::string("VANTILE_APP_ID=") + APP_ID,
                                     std::string("VANTILE_REST_KEY=") + REST_KEY});
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
        // The game reads its application keys from the environment.
        setenv("VANTILE_APP_ID", APP_ID, 1);
        setenv("VANTILE_REST_KEY", REST_KEY, 1);
        GameOptions options = Options();
        options.backendUrl = "http://127.0.0.1:" + std::to_string(_server->Port());
        game = std::make_unique<GameSession>(options);
        ASSERT_TRUE(TapPastTitle());
        // An account id shows that the session really was online, so what fails later fails
        // because the server went away.
        ASSERT_FALSE(Ctx().save.AccountObjectId().empty());
    }
    // The server object is released last, after the base class has cleaned up.
    void TearDown() override {
        GameTest::TearDown();
        _server.reset();
    }

    UiController& Ui() { return *Ctx().controllers.Ui(); }
    // T must be a component on the root object of window w, because the result is dereferenced
    // without a check.
    template <class T>
    T& Window(WINDOW w) {
        return *Ui().WindowCanvas().GetWindow(w)->GetComponent<T>();
    }
    // The newest message's text, and the window closed again.
    std::string TakeMessage() {
        // Only the window opened last counts: with none open, or another one on top, the result is
        // empty and the caller's comparison with a real text fails. The text is read before the
        // window is hidden, and the wait lets it finish closing.
        const std::vector<WINDOW> open = Ctx().windows.Open();
        if (open.empty() || open.back() != WINDOW::MESSAGE) return "";
        const std::string text = Window<MessageWindowModel>(WINDOW::MESSAGE).Text();
        Ctx().windows.HideLast();
        Wait(0.4f);
        return text;
    }
    static void Click(engine::GameObject* button) { button->GetComponent<engine::Button>()->onClick.Invoke(); }
    // Expected messages are looked up in the session's own language, so the test holds no wording
    // itself.
    std::string Text(const char* key) { return Ctx().texts.GetText(key); }

    std::unique_ptr<servertest::ServerProcess> _server;
};

TEST_F(WorldOfflineTest, EveryWorldActionEndsInItsMessageAndNothingLocalChanges) {
    SaveManager& save = Ctx().save;
    // One stage uploaded, one slot ready to upload, the uploaded stage in the cache.
    for (int slot : {0, 1}) {
        // A copy is changed and then stored whole, so the slot's other fields stay as they were.
        // Slot 0 gets Layout(100) and slot 1 gets Layout(101).
        SaveManager::SlotData sd = *save.GetSlotData(slot);
        sd.stageData = testlayouts::Layout(100 + slot);
        sd.clearStep = testlayouts::CLEAR_STEP;
        sd.clearMoves = testlayouts::CLEAR_MOVES;
        save.SetSlotData(slot, sd);
    }
    // No failure callback is given, so a failed upload shows only as a flag that is still false
    // after the three frames.
    bool uploaded = false;
    Ctx().connection.UploadEditStage(
        0, [&] { uploaded = true; }, nullptr);
    Frames(3);
    ASSERT_TRUE(uploaded);
    const std::string id = save.GetSlotData(0)->editStageObjId;
    bool fetched = false;
    // This brings the stage into the cache; without it the lookup below would have nothing to
    // return.
    Ctx().connection.GetWorldStageData(
        id, [&] { fetched = true; }, nullptr);
    Frames(3);
    ASSERT_TRUE(fetched);
    WorldStageDataManager::WorldStageData* wd = Ctx().worldStages.GetWorldStageData(id);
    ASSERT_NE(wd, nullptr);
    // Gives the play record something to lose: this clear step is compared again at the end.
    wd->SetClearStep(3);
    Frames(3);
    // Joins the uploaded slot's online id and the waiting slot's layout, so that one comparison at
    // the end covers both slots.
    const std::string slotsBefore = save.GetSlotData(0)->editStageObjId + save.GetSlotData(1)->stageData;
    // Copied by value, so that a later change to the live record cannot change the expected one
    // too.
    const SaveManager::WorldPlayData playBefore = *Ctx().worldStages.GetWorldPlayData(id);

    _server->Kill();

    // Like: the button comes back, the stage stays unliked.
    Ctx().windows.Show(WINDOW::STAGE_INFO);
    // This reference is used again for the withdrawal below, where the same window is set up in
    // its other mode.
    auto& info = Window<StageInfoWindowModel>(WINDOW::STAGE_INFO);
    info.SetupClearMode(id, true);
    Wait(0.4f);
    TapPath("WindowCanvas/StageInfoWindow/WindowArea/ClearMode/Like");
    Wait(1.0f);
    // The failed like is checked in each place it could have left a trace: the window, the button,
    // the play record and the cached stage's count.
    EXPECT_FALSE(info.IsLikeShown());
    EXPECT_TRUE(game->scene()
                    .FindByPath("WindowCanvas/StageInfoWindow/WindowArea/ClearMode/Like")
                    ->GetComponent<engine::Button>()
                    ->interactable)
        << "the like can be asked again";
    EXPECT_FALSE(Ctx().worldStages.GetWorldPlayData(id)->isLike);
    EXPECT_EQ(wd->LikeNum(), 0);
    Ctx().windows.Hide(WINDOW::STAGE_INFO);
    Wait(0.4f);

    // World lists and the search: each tab shows its notice.
    WorldPageModel& page = Ui().MenuCanvas()->WorldPage();
    for (WorldPage tab : {WorldPage::RECOMMEND, WorldPage::NEW}) {
        // The tab starts from an empty id list and is then made to ask the server. The failure has
        // to end the loading state as well as show the notice, or the tab would seem to wait for
        // ever.
        page.SetupWorldPage(tab, {});
        page.ForceReloadList(tab, std::nullopt, 0.1f);
        Wait(0.5f);
        EXPECT_TRUE(page.IsNotice(tab)) << WorldPageModel::PageName(tab);
        EXPECT_FALSE(page.IsLoading(tab)) << WorldPageModel::PageName(tab);
        EXPECT_TRUE(page.Rows(tab).empty()) << WorldPageModel::PageName(tab);
    }

    // Upload: the failure message with the connection advice; the slot is not uploaded.
    Ctx().play.SetSlotId(1);
    Ctx().windows.Show(WINDOW::UPLOAD);
    Wait(0.4f);
    Tap(*Window<UploadWindowModel>(WINDOW::UPLOAD).gameObject().Find("WindowArea")->Find("Upload"));
    Wait(0.4f);
    // The upload is confirmed in a message first, and this tap on its OK lets it go ahead.
    TapPath("WindowCanvas/MessageWindow/WindowArea/TwoMode/Ok");
    Wait(1.0f);
    // Reading the message also closes it, which is why the upload window is the only one left in
    // the check of open windows below.
    EXPECT_EQ(TakeMessage(), Text("edit_message_007") + "\n\n" + Text("error_message_001"));
    EXPECT_TRUE(save.GetSlotData(1)->editStageObjId.empty());
    EXPECT_EQ(Ctx().windows.Open(), std::vector<WINDOW>{WINDOW::UPLOAD}) << "the upload window stays for another try";
    Ctx().windows.HideAll();
    Wait(0.4f);

    // Withdrawing: its message; the slot keeps its stage.
    Ctx().windows.Show(WINDOW::STAGE_INFO);
    // Slot 0 holds the uploaded stage. Its counts are asked for while the server is down, so the
    // window can show only a dash.
    info.SetupMyStageMode(0);
    Wait(1.0f);
    EXPECT_EQ(info.GetShown().tryNum, "-") << "the counts stay unknown";
    TapPath("WindowCanvas/StageInfoWindow/WindowArea/MyStageMode/Delete");
    Wait(0.4f);
    TapPath("WindowCanvas/MessageWindow/WindowArea/TwoMode/Ok");
    Wait(1.0f);
    EXPECT_EQ(TakeMessage(), Text("stageInfo_message_003") + "\n\n" + Text("error_message_001"));
    // The id must survive a failed withdrawal, since it is the slot's only link to the stage
    // online.
    EXPECT_EQ(save.GetSlotData(0)->editStageObjId, id);

    // Nothing local changed, in memory or in the file.
    save.InitAt(dir.string());
    EXPECT_EQ(save.GetSlotData(0)->editStageObjId + save.GetSlotData(1)->stageData, slotsBefore);
    // The record is looked up afresh after the reload, and null here would mean that it was lost.
    const SaveManager::WorldPlayData* playAfter = Ctx().worldStages.GetWorldPlayData(id);
    ASSERT_NE(playAfter, nullptr);
    EXPECT_EQ(playAfter->isLike, playBefore.isLike);
    EXPECT_EQ(playAfter->clearStep, playBefore.clearStep);
    EXPECT_EQ(playAfter->isMark, playBefore.isMark);
}

}  // namespace
