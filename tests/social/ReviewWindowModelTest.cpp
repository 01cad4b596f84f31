// The review prompt: its message and label by mode, the store page opened once per second, and
// the milestones that bring it up once each.
#include <gtest/gtest.h>

#include <set>

#include "base/Random.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/WindowFixture.h"
#include "ui/windows/ReviewWindowModel.h"

namespace uiwindows {
namespace {

using MODE = ReviewWindowModel::MODE;

// The helpers read the window through its place in the scene, so a test has to bring the review
// window up before it uses them.
class ReviewWindowTest : public UrlWindowFixture {
protected:
    ReviewWindowModel& Review() const { return *Window(WINDOW::REVIEW).GetComponent<ReviewWindowModel>(); }
    std::string Message() const { return At("ReviewWindow/WindowArea/Message").GetComponent<engine::Text>()->text; }
    std::string Label() const { return At("ReviewWindow/WindowArea/Ok/Label").GetComponent<engine::Text>()->text; }
    std::string T(const std::string& key) const { return game->texts.GetText(key); }
    // Passes through PLAY so that each call is a real change into MENU, even when the game already
    // stands there; the wait then gives the window time to come up.
    void EnterMenu() {
        main->NextPhase(PHASE::PLAY);
        Frame();
        main->NextPhase(PHASE::MENU);
        Frame();
        Wait(0.3f);
    }
};

TEST_F(ReviewWindowTest, TheMessageNamesTheMilestoneAboveTheRequest) {
    // The three milestones put their own line and a blank line above the request. The last row
    // casts 9, which is none of the named modes here, and expects the bare request.
    const struct {
        MODE mode;
        std::string message;
    } cases[] = {
        {MODE::NORMAL, T("review_window_001")},
        {MODE::BASE_80, T("review_window_002") + "\n\n" + T("review_window_001")},
        {MODE::WORLD_30, T("review_window_003") + "\n\n" + T("review_window_001")},
        {MODE::EDIT_UPLOAD, T("review_window_004") + "\n\n" + T("review_window_001")},
        {static_cast<MODE>(9), T("review_window_001")},
    };
    for (const auto& c : cases) {
        game->windows.Show(WINDOW::REVIEW);
        Review().Setup(c.mode);
        EXPECT_EQ(Message(), c.message) << static_cast<int>(c.mode);
        EXPECT_TRUE(At("ReviewWindow/WindowArea/Ok").activeSelf());
    }
}

TEST_F(ReviewWindowTest, TheLabelIsDrawnAnewFromThreeOnEachSetup) {
    const std::set<std::string> labels = {T("review_window_button_001"), T("review_window_button_002"),
                                          T("review_window_button_003")};
    std::set<std::string> seen;
    // A fixed seed makes every run draw the same labels. With even draws, 60 tries would miss one
    // of the three with a chance of about 3 * (2/3)^60, far below one in a billion.
    game->random.Seed(7);
    game->windows.Show(WINDOW::REVIEW);
    for (int i = 0; i < 60; ++i) {
        Review().Setup(MODE::NORMAL);
        EXPECT_EQ(labels.count(Label()), 1u) << Label();
        seen.insert(Label());
    }
    EXPECT_EQ(seen, labels);
}

TEST_F(ReviewWindowTest, OkOpensTheStorePageOncePerSecondAndTheWindowStays) {
    game->windows.Show(WINDOW::REVIEW);
    Review().Setup(MODE::NORMAL);
    Wait(0.3f);
    Tap(At("ReviewWindow/WindowArea/Ok"));
    // The second tap falls half a second after the first, inside the blocked second, so the list
    // still holds one address.
    Wait(0.5f);
    Tap(At("ReviewWindow/WindowArea/Ok"));
    ASSERT_EQ(urls.opened, (std::vector<std::string>{T("url_android_store")}));
    // The close button is blocked for the same second as the label's button.
    EXPECT_FALSE(Interactable(Review().CloseButton()));
    // 0.5 + 0.6 = 1.1 seconds after the first tap the block has run out, and the next tap opens
    // the page again.
    Wait(0.6f);
    EXPECT_TRUE(Interactable(Review().CloseButton()));
    Tap(At("ReviewWindow/WindowArea/Ok"));
    EXPECT_EQ(urls.opened.size(), 2u);
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::REVIEW}));
}

TEST_F(ReviewWindowTest, MenuMilestonesComeOnceEachTheWorldFirst) {
    SaveManager& save = game->save;
    // The edit flag is set first although the world prompt is expected first, so the order cannot
    // come from the order of the flags.
    save.DoneProgressFlag(SaveManager::PROGRESS_REVIEW_EDIT);
    save.DoneProgressFlag(SaveManager::PROGRESS_REVIEW_WORLD);
    for (MODE expected : {MODE::WORLD_30, MODE::EDIT_UPLOAD}) {
        EnterMenu();
        ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::REVIEW}));
        EXPECT_EQ(Review().Mode(), expected);
        // Closes the prompt before the next entry, which expects exactly one open window.
        Escape();
        Wait(0.3f);
    }
    // Both milestones are still marked done, but their READ flags are now set too, so a third
    // entry shows nothing.
    EnterMenu();
    EXPECT_TRUE(Open().empty());
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_WORLD));
    EXPECT_TRUE(save.IsProgressFlag(SaveManager::PROGRESS_READ_REVIEW_EDIT));
}

}  // namespace
}  // namespace uiwindows
