// The title screen on the whole game scene: the logo by language, taps, the first-start account
// on real backends (an unreachable one, a vantile-server that refuses it, the embedded one) and the pulse of the tap
// text.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "../server/ServerProcess.h"
#include "app/GameSession.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/MainController.h"
#include "flow/TitleCanvasModel.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "online/backend/EmbeddedBackend.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using PHASE = MainController::PHASE;

// A loopback port that nothing listens on: bound, read back and closed again.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (fd >= 0) ::close(fd);
        return 9;
    }
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

class TitleTest : public GameTest {
protected:
    void StartGame(const std::string& backendUrl = "", int32_t language = 1) {
        GameOptions options = Options();
        options.backendUrl = backendUrl;
        game = std::make_unique<GameSession>(options);
        Ctx().save.SetLanguageCode(language);
    }

    MainController& Main() { return *Ctx().controllers.Main(); }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    TitleCanvasModel& Title() { return *game->scene().FindByPath("TitleCanvas")->GetComponent<TitleCanvasModel>(); }
    // Whether the title's part at `name` (under its content) is shown, found by its path as the dump names it.
    bool Shown(const std::string& name) {
        const engine::GameObject* part = game->scene().FindByPath("TitleCanvas/Content/" + name);
        EXPECT_NE(part, nullptr) << name;
        return part && part->activeSelf();
    }
};

TEST_F(TitleTest, TheLogoFollowsTheLanguage) {
    for (int32_t language : {1, 2}) {
        StartGame("", language);
        Frames(2);
        const bool ja = language == static_cast<int32_t>(LocalizedManager::CODE::JA);
        EXPECT_EQ(Shown("LogoJa"), ja) << language;
        EXPECT_EQ(Shown("LogoEn"), !ja) << language;
        EXPECT_TRUE(Shown("TapToStart"));
        EXPECT_FALSE(Shown("Loading"));
        game.reset();
    }
}

TEST_F(TitleTest, TwoQuickTapsEndTheTitleOnceAndTheMenuRequestsMenu) {
    StartGame();
    Frames(2);
    ASSERT_EQ(Main().Phase(), PHASE::TITLE);
    TapScreen();
    EXPECT_TRUE(Title().IsEndTitle());
    EXPECT_FALSE(Shown("TapToStart"));
    EXPECT_TRUE(Shown("Loading"));
    Frames(1);  // the embedded backend answers in the next frame
    const std::string account = Ctx().save.AccountObjectId();
    EXPECT_FALSE(account.empty());
    Wait(0.2f);
    TapScreen();  // during the hand-over
    EXPECT_EQ(Ctx().save.AccountObjectId(), account) << "no second account";
    Wait(0.8f);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_FALSE(Ui().IsShown(UiController::CANVAS::TITLE));
    EXPECT_TRUE(Ui().IsShown(UiController::CANVAS::MENU));
}

// No server to reach (a plain web host, no network): the first start goes on to the menu without
// an account, which the first online feature makes later.
TEST_F(TitleTest, AnUnreachableServerLetsTheFirstStartPlayOffline) {
    StartGame("http://127.0.0.1:" + std::to_string(ClosedPort()));
    Frames(2);
    TapScreen();
    Wait(1.0f);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    EXPECT_TRUE(Ctx().windows.Open().empty());
    EXPECT_TRUE(Ctx().save.AccountObjectId().empty());
    EXPECT_TRUE(Ui().IsShown(UiController::CANVAS::MENU));
    game.reset();
}

// A server that answers but refuses the account: the title says so and waits for another tap.
TEST_F(TitleTest, ARefusedAccountKeepsTheTitleUntilATapThatMakesIt) {
    servertest::ServerProcess server({"--db", "sqlite:" + (dir / "server.sqlite").string()},
                                     {"VANTILE_APP_ID=title-app", "VANTILE_REST_KEY=title-key"});
    ASSERT_TRUE(server.Started()) << server.ErrorOutput();
    setenv("VANTILE_APP_ID", "title-app", 1);
    setenv("VANTILE_REST_KEY", "not-the-key", 1);
    StartGame("http://127.0.0.1:" + std::to_string(server.Port()));
    unsetenv("VANTILE_APP_ID");
    unsetenv("VANTILE_REST_KEY");
    Frames(2);
    TapScreen();
    Frames(2);
    auto* backend = Ctx().connection.GetBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(backend->WaitIdle(std::chrono::seconds(10)));
    Frames(2);
    EXPECT_EQ(Main().Phase(), PHASE::TITLE);
    EXPECT_TRUE(Ctx().save.AccountObjectId().empty());
    ASSERT_EQ(Ctx().windows.Open(), std::vector<WindowCanvasModel::WINDOW>{WindowCanvasModel::WINDOW::MESSAGE});
    const auto* message = Ui().WindowCanvas().gameObject().GetComponentInChildren<MessageWindowModel>();
    ASSERT_NE(message, nullptr);
    const LocalizedManager& texts = Ctx().texts;
    EXPECT_EQ(message->Text(), texts.GetText("title_002") + "\n\n" + texts.GetText("error_message_001"));
    TapScreen();
    EXPECT_TRUE(Title().IsEndTitle()) << "a tap while the message is up starts nothing";
    // Closed in any way, the message counts as OK: the title waits for another tap.
    Ctx().windows.HideLast();
    Wait(0.3f);
    EXPECT_TRUE(Ctx().windows.Open().empty());
    EXPECT_FALSE(Title().IsEndTitle());
    EXPECT_TRUE(Shown("TapToStart"));
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Ui().IsShown(UiController::CANVAS::TITLE));
    EXPECT_FALSE(Ui().IsShown(UiController::CANVAS::MENU));

    // A backend that takes the account: the next tap makes it and the title ends.
    auto opened = online::EmbeddedBackend::Open((dir / "online.sqlite").string());
    ASSERT_TRUE(opened);
    std::unique_ptr<online::Backend> embedded = std::move(opened.Value());
    Ctx().connection.SetBackend(embedded.get());
    TapScreen();
    embedded->WaitIdle(std::chrono::seconds(5));
    embedded->Poll();
    EXPECT_FALSE(Ctx().save.AccountObjectId().empty());
    Wait(1.0f);
    EXPECT_EQ(Main().Phase(), PHASE::MENU);
    game.reset();
}

TEST(TapToStartViewTest, PulsesBetweenThreeTenthsAndFullOverTwoSeconds) {
    struct Case {
        double t;
        float alpha;
    };
    const Case cases[] = {{0.0, 0.8f}, {0.5, 1.0f}, {1.0, 0.8f}, {1.5, 0.3f}, {2.0, 0.8f}, {0.3, 1.0f}, {3.5, 0.3f}};
    for (const Case& c : cases) EXPECT_NEAR(TapToStartView::AlphaAt(c.t), c.alpha, 1e-4f) << c.t;
}

}  // namespace
