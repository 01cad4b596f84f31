// The window stack through the real event system: order, escape, slides, blockers.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "audio/SeList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "session/Windows.h"
#include "ui/windows/BaseWindowModel.h"
#include "ui/windows/LoadingWindowModel.h"
#include "ui/windows/MessageWindowModel.h"

namespace uiwindows {
namespace {

using Windows = std::vector<WINDOW>;

// Height of the sliding part over its resting place: 0 when the window is fully in, the height of
// the window's root when it waits above the canvas.
float AreaY(const BaseWindowModel& window) { return window.WindowArea().anchoredPosition().y; }

class WindowStackTest : public WindowFixture {};

TEST_F(WindowStackTest, EveryWindowExistsAndStartsHidden) {
    for (WINDOW w : windows->AllWindows()) {
        engine::GameObject* object = windows->GetWindow(w);
        ASSERT_NE(object, nullptr) << windows->WindowName(w);
        EXPECT_FALSE(object->activeSelf()) << windows->WindowName(w);
        auto* model = object->GetComponent<BaseWindowModel>();
        ASSERT_NE(model, nullptr) << windows->WindowName(w);
        EXPECT_NE(model->CloseButton(), nullptr) << windows->WindowName(w);
    }
    EXPECT_FALSE(game->windows.IsShown());
}

// Show only starts a slide, so the waits let each one end: Wait(0.3f) runs 18 frames of 1/60
// second, more than the 12 that a slide of 0.2 seconds takes.
TEST_F(WindowStackTest, WindowsListInOrderOfFirstShowingAndEscapeClosesTheNewest) {
    game->windows.Show(WINDOW::MENU);
    game->windows.Show(WINDOW::AD_PLAY);
    game->windows.Show(WINDOW::MESSAGE);
    Wait(0.3f);
    EXPECT_EQ(Open(), (Windows{WINDOW::MENU, WINDOW::AD_PLAY, WINDOW::MESSAGE}));

    // Shown again while open: set up again, same place in the list.
    game->windows.Show(WINDOW::AD_PLAY);
    EXPECT_EQ(Open(), (Windows{WINDOW::MENU, WINDOW::AD_PLAY, WINDOW::MESSAGE}));
    Wait(0.3f);

    Escape();
    EXPECT_EQ(Open(), (Windows{WINDOW::MENU, WINDOW::AD_PLAY, WINDOW::MESSAGE})) << "listed until its slide ends";
    EXPECT_TRUE(Window(WINDOW::MESSAGE).activeSelf());
    Wait(0.2f);
    EXPECT_EQ(Open(), (Windows{WINDOW::MENU, WINDOW::AD_PLAY}));
    EXPECT_FALSE(Window(WINDOW::MESSAGE).activeSelf());
    Escape();
    Wait(0.2f);
    EXPECT_EQ(Open(), (Windows{WINDOW::MENU}));
    Escape();
    Wait(0.2f);
    EXPECT_TRUE(Open().empty());
    EXPECT_FALSE(game->windows.IsShown());
}

TEST_F(WindowStackTest, TheServiceMessageCarriesItsTextModeAndOkAction) {
    int oks = 0;
    // The count is held in the test and raised by the lambda, so a later value of 1 shows that the
    // tap on Ok ran the action once and not again while the window slid out.
    MessageWindowModel* message = game->windows.Message("hello", MessageMode::ONE, [&oks] { ++oks; });
    ASSERT_EQ(message, Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>());
    EXPECT_EQ(message->Text(), "hello");
    EXPECT_EQ(message->Mode(), MessageMode::ONE);
    EXPECT_EQ(Open(), (Windows{WINDOW::MESSAGE}));
    Wait(0.3f);
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    Wait(0.3f);
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(Open().empty());

    // The fourth argument picks a separate window object, so the result must be the model on
    // MESSAGE2 and not the one that carried the first text. The action is null here.
    MessageWindowModel* second = game->windows.Message("again", MessageMode::TWO, nullptr, WINDOW::MESSAGE2);
    ASSERT_EQ(second, Window(WINDOW::MESSAGE2).GetComponent<MessageWindowModel>());
    EXPECT_EQ(second->Mode(), MessageMode::TWO);
}

// Uses no fixture, since the service is made alone here. The leading :: picks the service class,
// because Windows in this namespace is the alias for a list of WINDOW.
TEST(WindowsServiceTest, WithoutACanvasNothingIsShown) {
    ::Windows windows;
    EXPECT_EQ(windows.Show(WindowId::MENU), nullptr);
    EXPECT_EQ(windows.Message("hello", MessageMode::ONE), nullptr);
    EXPECT_FALSE(windows.IsShown());
    EXPECT_TRUE(windows.Open().empty());
    windows.HideLast();
    windows.HideAll();
}

TEST_F(WindowStackTest, SlidesInFromAboveAndOutWithTheirSounds) {
    auto& window = Show<BaseWindowModel>(WINDOW::HELP);
    const float height = Window(WINDOW::HELP).GetComponent<engine::RectTransform>()->Size().y;
    EXPECT_FLOAT_EQ(height, engine::Canvas::ReferenceHeight(scene->screen())) << "the root covers the canvas";
    EXPECT_FLOAT_EQ(AreaY(window), height);
    // Cleared after Show, so the single sound counted below must come from the frames of the
    // slide.
    devices.audio.effects.clear();
    Wait(0.1f);
    // Wait(0.1f) is 6 of the slide's 12 frames. An ease-out covers 1 - (1 - 0.5)^2 = 0.75 of the
    // way by then, so a quarter of the height is left; the tolerance is 2 percent of the height.
    EXPECT_NEAR(AreaY(window), height * 0.25f, height * 0.02f)
        << "quadratic ease-out: three quarters of the way by half time";
    Wait(0.12f);
    EXPECT_FLOAT_EQ(AreaY(window), 0.0f);
    ASSERT_EQ(devices.audio.effects.size(), 1u);
    EXPECT_EQ(devices.audio.effects[0].id, SeList::ID_004);

    devices.audio.effects.clear();
    devices.haptics.vibrations.clear();
    game->windows.Hide(WINDOW::HELP);
    Wait(0.1f);
    EXPECT_TRUE(Window(WINDOW::HELP).activeSelf());
    ASSERT_EQ(devices.audio.effects.size(), 1u);
    EXPECT_EQ(devices.audio.effects[0].id, SeList::ID_005);
    EXPECT_EQ(devices.haptics.vibrations, (std::vector<int>{5}));
    Wait(0.1f);
    EXPECT_FALSE(Window(WINDOW::HELP).activeSelf());
    EXPECT_FLOAT_EQ(AreaY(window), height);
    EXPECT_TRUE(Open().empty());
}

TEST_F(WindowStackTest, TheCloseButtonIsRefusedWhileTheWindowSlidesInAgain) {
    auto& window = Show<BaseWindowModel>(WINDOW::SETTING);
    engine::GameObject* close = window.CloseButton();
    EXPECT_TRUE(Interactable(close)) << "the first showing keeps the button as the scene made it";
    Wait(0.3f);
    Tap(*close);
    EXPECT_FALSE(Interactable(close));
    Wait(0.2f);
    ASSERT_TRUE(Open().empty());

    game->windows.Show(WINDOW::SETTING);
    Wait(0.1f);
    EXPECT_TRUE(window.IsSliding());
    EXPECT_FALSE(Interactable(close));
    // The tap takes 2 frames between two waits of 6, so 14 frames have passed at the checks below.
    // Had the tap closed the window, its area would be on the way out and not at 0.
    Tap(*close);
    Wait(0.1f);
    EXPECT_FALSE(window.IsSliding());
    EXPECT_FLOAT_EQ(AreaY(window), 0.0f) << "the tap during the slide did nothing";
    EXPECT_TRUE(Interactable(close));
    EXPECT_EQ(Open(), (Windows{WINDOW::SETTING}));
    Tap(*close);
    Wait(0.2f);
    EXPECT_TRUE(Open().empty());
}

TEST_F(WindowStackTest, ShowingAWindowThatIsClosingBringsItBack) {
    auto& window = Show<BaseWindowModel>(WINDOW::LANGUAGE);
    Wait(0.3f);
    Tap(*window.CloseButton());
    // The tap's 2 frames and these 3 leave the slide-out less than half done. The 24 frames after
    // the new Show outlast both that slide and the new one, so a late finish of the old slide
    // would show up.
    Wait(0.05f);
    game->windows.Show(WINDOW::LANGUAGE);
    Wait(0.4f);
    EXPECT_TRUE(Window(WINDOW::LANGUAGE).activeSelf()) << "the old slide-out must not finish the new showing";
    EXPECT_EQ(Open(), (Windows{WINDOW::LANGUAGE}));
    EXPECT_FLOAT_EQ(AreaY(window), 0.0f);
}

TEST_F(WindowStackTest, BlockersStopTheBoardsSwipesAndTheInterfaceBelow) {
    // A button on a lower canvas, where the play screen's buttons are.
    engine::GameObject& lower = scene->CreateObject("Lower");
    lower.AddComponent<engine::Canvas>().sortOrder = 10;
    engine::GameObject& below = scene->CreateObject("Below", &lower);
    below.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0, -600}, {300, 200});
    below.AddComponent<engine::Image>();
    int clicks = 0;
    below.AddComponent<engine::Button>().onClick.Add([&clicks] { ++clicks; });
    Frame();

    // One and a half tiles left from the middle of the screen, as a swipe over the board.
    const engine::Vec2 from{540.0f, 1000.0f};
    // The camera shows 2 × 6.4 units over 1920 pixels, so one unit is 150 pixels and one and a
    // half are 225.
    const engine::Vec2 to{540.0f - 225.0f, 1000.0f};
    // Reads the key bit in two frames in a row and joins the results, so the swipe counts
    // whichever of the two frames reports it. The release ends the gesture before the next call.
    auto swipeBits = [&] {
        int bits = 0;
        Press(from);
        MoveTo(to);
        bits |= input->IsKeyEvent(InputController::KEY_LEFT) ? InputController::KEY_LEFT : 0;
        MoveTo(to);
        bits |= input->IsKeyEvent(InputController::KEY_LEFT) ? InputController::KEY_LEFT : 0;
        Release(to);
        return bits;
    };
    // Asserted first, because a result of 0 under a window proves a block only if the same swipe
    // works without one. The click below serves the button in the same way: clicks must stay at 1
    // from then on.
    ASSERT_EQ(swipeBits(), InputController::KEY_LEFT) << "no window: the board gets the swipe";
    Tap(below);
    ASSERT_EQ(clicks, 1);

    for (WINDOW w : {WINDOW::MENU, WINDOW::LOADING, WINDOW::HELP}) {
        game->windows.Show(w);
        Wait(0.3f);
        EXPECT_EQ(swipeBits(), 0) << windows->WindowName(w);
        Tap(below);
        EXPECT_EQ(clicks, 1) << windows->WindowName(w);
        game->windows.HideLast();
        Wait(0.3f);
        ASSERT_TRUE(Open().empty());
    }
    EXPECT_EQ(swipeBits(), InputController::KEY_LEFT);
}

TEST_F(WindowStackTest, TheLoadingWindowIsThereAtOnceAndEscapeClosesItAtOnce) {
    devices.audio.effects.clear();
    auto& loading = Show<LoadingWindowModel>(WINDOW::LOADING);
    EXPECT_TRUE(Window(WINDOW::LOADING).activeSelf());
    EXPECT_FALSE(loading.IsSliding());
    EXPECT_FALSE(Interactable(loading.CloseButton()));
    Wait(0.5f);
    EXPECT_TRUE(devices.audio.effects.empty()) << "no slide, no sound";
    const float turned = Window(WINDOW::LOADING).Find("WindowArea")->Find("Icon")->transform().localRotationZ;
    EXPECT_LT(turned, 0.0f) << "the icon turns clockwise";

    // Loading is still open from above, so the second Show only sets it up again and it keeps its
    // earlier place in the list. Escape therefore closes the message first.
    game->windows.Show(WINDOW::MESSAGE);
    game->windows.Show(WINDOW::LOADING);  // drawn over the message, listed before it
    Wait(0.3f);
    EXPECT_EQ(Open(), (Windows{WINDOW::LOADING, WINDOW::MESSAGE}));
    Escape();
    Wait(0.2f);
    EXPECT_EQ(Open(), (Windows{WINDOW::LOADING})) << "the message went first";
    Escape();
    EXPECT_TRUE(Open().empty()) << "closed in the same frame, although its close button is disabled";
    EXPECT_FALSE(Window(WINDOW::LOADING).activeSelf());
}

TEST_F(WindowStackTest, HideAllClosesEveryActiveWindow) {
    for (WINDOW w : {WINDOW::ACCOUNT, WINDOW::ACCOUNT_DELETE, WINDOW::MESSAGE, WINDOW::LOADING}) game->windows.Show(w);
    Wait(0.3f);
    game->windows.HideAll();
    Wait(0.2f);
    EXPECT_TRUE(Open().empty());
    // Goes over all the windows, not just the four that were shown, so a window opened by mistake
    // is caught too.
    for (WINDOW w : windows->AllWindows()) EXPECT_FALSE(Window(w).activeSelf()) << windows->WindowName(w);
}

}  // namespace
}  // namespace uiwindows
