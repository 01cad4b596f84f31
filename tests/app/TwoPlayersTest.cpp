// Two players in one process, each with a data folder of their own, against one embedded store:
// neither sees the other's save, world stage cache, texts or controller registry, nor takes the
// other's presses, typing or releases; and run by the hosts' one frame, neither's quit or share
// capture reaches the other's frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestLayouts.h"
#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "app/SessionFrame.h"
#include "audio/SoundController.h"
#include "core/InputController.h"
#include "core/StageController.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SessionRequests.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PngCodec.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextMaster.h"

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
        ASSERT_EQ(LocalizedTextMaster().CheckLoaded(), "");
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

// The settings window's text field and effects slider, in both sessions at once: each session's
// presses, typing and releases reach its own window and save alone.
class TwoPlayersSettingsTest : public TwoPlayersTest {
protected:
    void SetUp() override {
        TwoPlayersTest::SetUp();
        Frames(30);
        alice->TapTitle();
        bob->TapTitle();
        Frames(60);
        for (Player* p : {alice.get(), bob.get()}) Tap(*p, Find(*p, "BasePage/Setting"));
        Frames(30);
        for (Player* p : {alice.get(), bob.get()}) {
            ASSERT_TRUE(Find(*p, "SettingWindow").activeInHierarchy());
        }
    }
    // The active object whose path ends with `tail` (whole names).
    static engine::GameObject& Find(Player& p, const std::string& tail) {
        std::vector<engine::GameObject*> stack{&p.session->scene().Root()};
        while (!stack.empty()) {
            engine::GameObject* object = stack.back();
            stack.pop_back();
            if (!object->activeInHierarchy()) continue;
            const std::string path = object->Path();
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/')) {
                return *object;
            }
            for (const auto& child : object->children()) stack.push_back(child.get());
        }
        ADD_FAILURE() << "no object at " << tail;
        return p.session->scene().Root();
    }
    // One frame of the player's session with `set` applied to its fresh input.
    static void Input(Player& p, const std::function<void(engine::InputState&)>& set) {
        engine::InputState& in = p.session->scene().input();
        in.BeginFrame();
        set(in);
        p.session->Tick(FRAME);
    }
    static void Press(Player& p, engine::Vec2 at) {
        Input(p, [at](engine::InputState& in) {
            in.pointer = at;
            in.pointerPressed = in.pointerHeld = true;
        });
    }
    static void Release(Player& p, engine::Vec2 at) {
        Input(p, [at](engine::InputState& in) {
            in.pointer = at;
            in.pointerReleased = true;
        });
    }
    static void Tap(Player& p, const engine::GameObject& object) {
        Press(p, ScreenCentre(object));
        Release(p, ScreenCentre(object));
        p.Frame();
    }
    static void Type(Player& p, const std::string& text) {
        Input(p, [&text](engine::InputState& in) { in.text = text; });
    }
    static void Return(Player& p) {
        Input(p, [](engine::InputState& in) { in.editKeysDown = static_cast<uint32_t>(engine::EditKey::RETURN); });
    }
    static engine::InputField& Field(Player& p) {
        return *Find(p, "PlayerName/Field").GetComponent<engine::InputField>();
    }
};

TEST_F(TwoPlayersSettingsTest, EachNameFieldEditsInItsOwnSession) {
    const std::string aliceName = alice->Ctx().save.PlayerName();
    const std::string bobName = bob->Ctx().save.PlayerName();
    // Both fields in edit at once.
    Tap(*alice, Find(*alice, "PlayerName/Field"));
    Tap(*bob, Find(*bob, "PlayerName/Field"));
    ASSERT_TRUE(Field(*alice).isFocused());
    ASSERT_TRUE(Field(*bob).isFocused());
    Type(*alice, "A");
    Type(*bob, "X");

    Return(*bob);
    EXPECT_FALSE(Field(*bob).isFocused());
    EXPECT_FALSE(bob->session->scene().input().textInputActive);
    EXPECT_TRUE(Field(*alice).isFocused()) << "Bob's return ended Alice's edit";
    EXPECT_TRUE(alice->session->scene().input().textInputActive);
    EXPECT_EQ(bob->Ctx().save.PlayerName(), bobName + "X");
    EXPECT_EQ(alice->Ctx().save.PlayerName(), aliceName);

    Tap(*alice, Find(*alice, "PlayerNameNote"));  // elsewhere in her window: her edit ends
    EXPECT_FALSE(Field(*alice).isFocused());
    EXPECT_EQ(alice->Ctx().save.PlayerName(), aliceName + "A");

    // A second edit in each, typed into the field of its own session.
    Tap(*alice, Find(*alice, "PlayerName/Field"));
    Tap(*bob, Find(*bob, "PlayerName/Field"));
    EXPECT_TRUE(Field(*alice).isFocused());
    EXPECT_TRUE(Field(*bob).isFocused()) << "Bob's field did not take a second edit";
    Type(*bob, "Y");
    Type(*alice, "B");
    Return(*alice);
    Return(*bob);
    EXPECT_EQ(alice->Ctx().save.PlayerName(), aliceName + "AB");
    EXPECT_EQ(bob->Ctx().save.PlayerName(), bobName + "XY");
}

TEST_F(TwoPlayersSettingsTest, EachEffectsSliderStoresOnItsOwnRelease) {
    const float before = alice->Ctx().save.SeValue();
    ASSERT_EQ(bob->Ctx().save.SeValue(), before);
    Player* players[] = {alice.get(), bob.get()};
    engine::Vec2 at[2];
    for (int i = 0; i < 2; ++i) {
        at[i] = ScreenCentre(Find(*players[i], "Effects/Slider"));
        at[i].x -= 40.0f * static_cast<float>(i);  // two other values
    }
    // Both fingers down, neither moving: a press moves the value but stores nothing yet.
    Press(*alice, at[0]);
    Press(*bob, at[1]);
    Frames(3);
    for (Player* p : players) {
        const engine::Slider& slider = *Find(*p, "Effects/Slider").GetComponent<engine::Slider>();
        EXPECT_NE(slider.value(), before);
        EXPECT_EQ(p->Ctx().save.SeValue(), before) << "stored while the finger is still on the slider";
    }
    Release(*alice, at[0]);
    Frames(2);
    const float aliceValue = Find(*alice, "Effects/Slider").GetComponent<engine::Slider>()->value();
    EXPECT_EQ(alice->Ctx().save.SeValue(), aliceValue);
    EXPECT_EQ(bob->Ctx().save.SeValue(), before) << "Alice's release stored Bob's value";
    Release(*bob, at[1]);
    Frames(2);
    const float bobValue = Find(*bob, "Effects/Slider").GetComponent<engine::Slider>()->value();
    EXPECT_EQ(bob->Ctx().save.SeValue(), bobValue);
    EXPECT_NE(aliceValue, bobValue);
    EXPECT_EQ(alice->Ctx().save.SeValue(), aliceValue);
}

// A player's session run by the hosts' one frame on a headless platform of its own, whose size
// shows whose screen a picture is of.
struct Host {
    Host(GameSession& played, int width, int height) : session(played) {
        platform::HeadlessPlatform::Options options;
        options.width = width;
        options.height = height;
        options.loadFont = false;
        std::string error;
        platform = platform::HeadlessPlatform::Create(options, error);
        EXPECT_TRUE(platform) << error;
        frame = std::make_unique<SessionFrame>(*platform, played, SessionFrame::Options{FRAME, false});
    }
    bool Run(const std::function<void(engine::InputState&)>& inject = {}) { return frame->Run(inject); }
    // The escape key, as a script's "key escape" gives it: down, up, and the frame that reads it.
    bool Escape() {
        constexpr auto ESCAPE = static_cast<uint32_t>(engine::Key::ESCAPE);
        return Run([](engine::InputState& in) { in.keysDown |= ESCAPE; }) &&
               Run([](engine::InputState& in) { in.keysUp |= ESCAPE; }) && Run();
    }
    // A press and a release on the one tappable object whose path ends so.
    bool Tap(const std::string& tail) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* o : TappableObjects(session.scene())) {
            const std::string path = o->Path();
            if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0)
                found = o;
        }
        EXPECT_NE(found, nullptr) << "nothing tappable at " << tail;
        if (!found) return false;
        const engine::Vec2 at = ScreenCentre(*found);
        return Run([at](engine::InputState& in) {
                   in.pointer = at;
                   in.pointerPressed = in.pointerHeld = true;
               }) &&
               Run([at](engine::InputState& in) {
                   in.pointer = at;
                   in.pointerHeld = false;
                   in.pointerReleased = true;
               });
    }
    GameSession& session;
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<SessionFrame> frame;
};

TEST_F(TwoPlayersTest, OnePlayersQuitEndsOnlyThatPlayersFrames) {
    Frames(30);
    alice->TapTitle();
    bob->TapTitle();
    Frames(60);
    ASSERT_EQ(alice->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    ASSERT_EQ(bob->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    Host aliceHost(*alice->session, 540, 960);
    Host bobHost(*bob->session, 540, 960);
    // Alice asks to quit on the menu's first page and says OK.
    ASSERT_TRUE(aliceHost.Escape());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(aliceHost.Run() && bobHost.Run());
    ASSERT_TRUE(aliceHost.Tap("MessageWindow/WindowArea/OneMode/Ok"));
    EXPECT_FALSE(aliceHost.Run()) << "Alice's game ends";
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(bobHost.Run()) << "Bob's goes on, frame " << i;
    EXPECT_EQ(bob->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    EXPECT_FALSE(bob->Ctx().requests.QuitRequested());

    // Then Bob quits too; Alice's frames stay ended.
    ASSERT_TRUE(bobHost.Escape());
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(bobHost.Run());
    ASSERT_TRUE(bobHost.Tap("MessageWindow/WindowArea/OneMode/Ok"));
    EXPECT_FALSE(bobHost.Run());
    EXPECT_FALSE(aliceHost.Run());
}

TEST_F(TwoPlayersTest, EachPlayersShareCapturesThatPlayersOwnScreen) {
    Frames(30);
    alice->TapTitle();
    bob->TapTitle();
    Frames(60);
    ASSERT_EQ(alice->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    ASSERT_EQ(bob->Ctx().controllers.Main()->Phase(), PHASE::MENU);
    Host aliceHost(*alice->session, 540, 960);
    Host bobHost(*bob->session, 360, 640);
    const std::string alicePicture = alice->Ctx().save.Folder() + "/ss.png";
    const std::string bobPicture = bob->Ctx().save.Folder() + "/ss.png";
    const auto widthOf = [](const std::string& path) {
        engine::Bitmap picture;
        std::string error;
        return platform::ReadPng(path, picture, error) ? picture.width : 0;
    };
    // Bob's frame runs first in every round, so it would take a request that were anyone's.
    const auto rounds = [&](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(bobHost.Run() && aliceHost.Run());
    };
    rounds(10);

    // Alice shares her progress: her frame writes her screen into her folder, and Bob's takes nothing.
    ASSERT_TRUE(aliceHost.Tap("BasePage/Share"));
    EXPECT_EQ(widthOf(alicePicture), 540);
    EXPECT_FALSE(std::filesystem::exists(bobPicture));
    rounds(40);  // the share follows once the picture is there

    // A request standing between frames waits for its own session's frame.
    std::filesystem::remove(alicePicture);
    alice->Ctx().requests.RequestScreenCapture(alicePicture);
    ASSERT_TRUE(bobHost.Run());
    EXPECT_FALSE(std::filesystem::exists(alicePicture)) << "Bob's frame took Alice's capture";
    ASSERT_TRUE(aliceHost.Run());
    EXPECT_EQ(widthOf(alicePicture), 540);

    // Bob shares: his own, smaller screen, in his folder.
    std::filesystem::remove(alicePicture);
    ASSERT_TRUE(bobHost.Tap("BasePage/Share"));
    EXPECT_EQ(widthOf(bobPicture), 360);
    EXPECT_FALSE(std::filesystem::exists(alicePicture));
    rounds(40);
}

}  // namespace
