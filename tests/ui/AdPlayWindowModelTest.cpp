// The reward window: its texts per mode, confirming and cancelling.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/AdPlayWindowModel.h"
#include "ui/windows/MessageWindowModel.h"

namespace uiwindows {
namespace {

using MODE = AdPlayWindowModel::MODE;

// Shows the reward window once per mode, presses its buttons and compares what the player reads
// and what was granted. Reward shows the window and then gives it the mode and the action; Tap,
// Escape and Wait move the game on, and Open tells which windows are still listed. Expected texts
// come from the game's own table through T, so a check names a key and not a sentence. The grant
// counters live in the tests and are captured by reference by the actions.
std::string TextOf(const engine::GameObject* object) { return object->GetComponent<engine::Text>()->text; }

class AdPlayWindowTest : public WindowFixture {
protected:
    std::string T(const char* key) const { return game->texts.GetText(key); }
    // Show comes before Setup, so the mode and the action belong to this showing. The action may
    // be empty, as in the last test.
    AdPlayWindowModel& Reward(MODE mode, std::function<void()> action) {
        auto& window = Show<AdPlayWindowModel>(WINDOW::AD_PLAY);
        window.Setup(mode, std::move(action));
        return window;
    }
};

TEST_F(AdPlayWindowTest, ConfirmingGrantsOnceShowsTheSuccessAndCloses) {
    const struct {
        MODE mode;
        const char* message;
        const char* success;
    } cases[] = {
        {MODE::UNLOCK_STAGE, "ad_play_window_002", "ad_play_window_message_002"},
        {MODE::UNLOCK_WORLD, "ad_play_window_003", "ad_play_window_message_003"},
        {MODE::UNLOCK_EDIT, "ad_play_window_004", "ad_play_window_message_004"},
    };
    for (const auto& c : cases) {
        int granted = 0;
        Reward(c.mode, [&granted] { ++granted; });
        EXPECT_EQ(TextOf(&At("AdPlayWindow/WindowArea/Message")), T(c.message));
        const auto* confirm = At("AdPlayWindow/WindowArea/Confirm").GetComponent<CommonButtonView>();
        EXPECT_FALSE(confirm->IsGrayout());
        EXPECT_EQ(TextOf(At("AdPlayWindow/WindowArea/Confirm").Find("Label")), T("button_001"));
        Wait(0.3f);
        Tap(At("AdPlayWindow/WindowArea/Confirm"));
        EXPECT_EQ(granted, 1);
        // Both windows are listed right after the tap, because the reward window needs time to
        // close. After one Escape and 0.3 seconds both must be gone.
        EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::AD_PLAY, WINDOW::MESSAGE}))
            << "the reward window is on its way out";
        const auto* message = Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>();
        EXPECT_EQ(message->Text(), T(c.success));
        EXPECT_EQ(message->Mode(), MessageWindowModel::MODE::ONE);
        // The escape key first closes the message, which is the newest window.
        Escape();
        Wait(0.3f);
        EXPECT_TRUE(Open().empty());
        // Counted again once everything is closed: closing the windows must not run the action a
        // second time.
        EXPECT_EQ(granted, 1);
    }
}

TEST_F(AdPlayWindowTest, CancelCloseAndEscapeGrantNothing) {
    // One counter serves all three ways out, so a grant by any of them leaves it above 0 at the
    // end.
    int granted = 0;
    for (int way = 0; way < 3; ++way) {
        auto& window = Reward(MODE::UNLOCK_WORLD, [&granted] { ++granted; });
        Wait(0.3f);
        if (way == 0) Tap(At("AdPlayWindow/WindowArea/Cancel"));
        if (way == 1) Tap(*window.CloseButton());
        if (way == 2) Escape();
        Wait(0.3f);
        EXPECT_TRUE(Open().empty()) << way;
    }
    EXPECT_EQ(granted, 0);
}

TEST_F(AdPlayWindowTest, AModeNumberOfNoModeLooksUpTheEmptyKey) {
    // The casts make numbers that name no mode. EXPECT_STREQ compares the characters, not the
    // pointers.
    EXPECT_STREQ(AdPlayWindowModel::MessageTextKey(static_cast<MODE>(1)), "");
    EXPECT_STREQ(AdPlayWindowModel::SuccessTextKey(static_cast<MODE>(9)), "");
    Reward(static_cast<MODE>(7), {});
    EXPECT_EQ(TextOf(&At("AdPlayWindow/WindowArea/Message")), "");
    Wait(0.3f);
    Tap(At("AdPlayWindow/WindowArea/Confirm"));  // no reward action: only the message and the close
    EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::AD_PLAY, WINDOW::MESSAGE}));
}

}  // namespace
}  // namespace uiwindows
