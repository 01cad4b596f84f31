// Two players in one process, each with a data folder of their own, against one embedded store:
// neither sees the other's save, world stage cache, texts or controller registry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestLayouts.h"
#include "app/GameSession.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/StageController.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "flow/ControllerManager.h"
#include "flow/MainController.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextMaster.h"
#include "ui/UiController.h"

namespace {

constexpr float FRAME = 1.0f / 60.0f;
using PHASE = MainController::PHASE;

struct Player {
    Player(const std::filesystem::path& folder, const std::string& store) {
        std::filesystem::create_directories(folder);
        GameOptions options;
        options.dataFolder = folder.string();
        options.embeddedStore = store;
        options.waitForBackend = true;
        options.seed = 1;  // the same random sequence: only the folders tell the players apart
        options.screen = {540, 960};
        session = std::make_unique<GameSession>(options);
    }
    GameContext& Ctx() { return session->Context(); }
    void Frame() {
        session->scene().input().BeginFrame();
        session->Tick(FRAME);
    }
    // The first tap on the title: the account is made, then the menu slides in.
    void TapTitle() {
        engine::InputState& in = session->scene().input();
        in.BeginFrame();
        in.pointer = {270, 700};
        in.pointerPressed = in.pointerHeld = true;
        session->Tick(FRAME);
        in.BeginFrame();
        in.pointerHeld = false;
        in.pointerReleased = true;
        session->Tick(FRAME);
    }
    std::unique_ptr<GameSession> session;
};

class TwoPlayersTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) / ("vantile-two-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        ASSERT_EQ(LocalizedTextMaster::CheckLoaded(), "");
        const std::string store = (dir / "shared-online.sqlite").string();
        alice = std::make_unique<Player>(dir / "alice", store);
        bob = std::make_unique<Player>(dir / "bob", store);
    }
    void TearDown() override {
        alice.reset();
        bob.reset();
        std::filesystem::remove_all(dir);
    }
    // Both players' frames, interleaved as one loop would run them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            alice->Frame();
            bob->Frame();
        }
    }

    std::filesystem::path dir;
    std::unique_ptr<Player> alice;
    std::unique_ptr<Player> bob;
};

TEST_F(TwoPlayersTest, NeitherSeesTheOthersSaveCacheTextsOrRegistry) {
    Frames(30);
    alice->TapTitle();
    bob->TapTitle();
    Frames(60);
    SaveManager& aliceSave = alice->Ctx().save;
    SaveManager& bobSave = bob->Ctx().save;
    ASSERT_EQ(alice->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    ASSERT_EQ(bob->Ctx().controllers.Main()->Phase(), PHASE::MENU);

    // Registry: each session's controllers live in its own scene.
    for (Player* p : {alice.get(), bob.get()}) {
        ControllerManager& cm = p->Ctx().controllers;
        for (const engine::Component* c :
             std::vector<const engine::Component*>{cm.Main(), cm.Ui(), cm.Stage(), cm.Sound(), cm.Input()}) {
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(&c->scene(), &p->session->scene());
        }
    }

    // Save: one account each on the shared store, and records stay with their player.
    EXPECT_FALSE(aliceSave.AccountObjectId().empty());
    EXPECT_FALSE(bobSave.AccountObjectId().empty());
    EXPECT_NE(aliceSave.AccountObjectId(), bobSave.AccountObjectId());
    EXPECT_NE(aliceSave.FilePath(), bobSave.FilePath());
    aliceSave.SetBestStepScore(3, 7);
    EXPECT_EQ(bobSave.GetBestStepScore(3), 0);
    bobSave.InitAt((dir / "bob").string());
    EXPECT_EQ(bobSave.GetBestStepScore(3), 0) << "nor in the other's file";

    // Texts: the language is each player's setting.
    alice->Ctx().texts.SetCode(LocalizedManager::CODE::JA);
    EXPECT_EQ(bob->Ctx().texts.GetCode(), LocalizedManager::CODE::EN);

    // Cache: Bob uploads a stage; only Alice's listing brings it into Alice's cache.
    SaveManager::SlotData slot = *bobSave.GetSlotData(0);
    slot.stageName = "BOBS HILL";
    slot.stageData = testlayouts::Layout(42);
    slot.clearStep = testlayouts::CLEAR_STEP;
    slot.clearMoves = testlayouts::CLEAR_MOVES;
    bobSave.SetSlotData(0, slot);
    bool uploaded = false;
    bob->Ctx().connection.UploadEditStage(
        0, [&] { uploaded = true; }, nullptr);
    Frames(5);
    ASSERT_TRUE(uploaded);
    const std::string id = bobSave.GetSlotData(0)->editStageObjId;
    ASSERT_FALSE(id.empty());
    std::vector<std::string> listed;
    alice->Ctx().worldStages.GetWorldStageList(
        WorldPage::NEW, [&](WorldPage, const std::vector<std::string>& ids) { listed = ids; }, nullptr);
    Frames(5);
    EXPECT_EQ(listed, std::vector<std::string>{id});
    ASSERT_NE(alice->Ctx().worldStages.GetWorldStageData(id), nullptr);
    EXPECT_EQ(bob->Ctx().worldStages.GetWorldStageData(id), nullptr);

    // World play records: Alice's mark is hers alone.
    ASSERT_TRUE(alice->Ctx().worldStages.GetWorldStageData(id)->SetMarkState(true));
    EXPECT_EQ(alice->Ctx().worldStages.GetMarkList(), std::vector<std::string>{id});
    EXPECT_TRUE(bob->Ctx().worldStages.GetMarkList().empty());
    EXPECT_EQ(bobSave.WorldPlayDic().count(id), 0u);
}

}  // namespace
