// The share button: the texts it builds from the save and the stage, the screenshot it asks for,
// the share sheet it hands them to, and what the player is told.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/PlatformServices.h"
#include "engine/ui/Button.h"
#include "texts/LocalizedManager.h"
#include "ui/ShareButtonModel.h"
#include "ui/WindowFixture.h"
#include "ui/windows/MessageWindowModel.h"

namespace uiwindows {
namespace {

using MODE = ShareButtonModel::MODE;
using engine::ShareOutcome;

// The share sheet this machine lacks: records what it was given and answers as told.
struct RecordingShareSheet : engine::IShareSheet {
    // Holds its own copies of the strings, so a test can read them long after the call has
    // returned.
    struct Call {
        std::string text, url, imagePath;
    };
    std::vector<Call> calls;
    ShareOutcome outcome = ShareOutcome::COPIED;
    // The call is recorded before the answer is given, so a share that reports FAILED still leaves
    // its entry in calls.
    ShareOutcome Share(const std::string& text, const std::string& url, const std::string& imagePath) override {
        calls.push_back({text, url, imagePath});
        return outcome;
    }
};

class ShareButtonTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        engine::PlatformServices::SetShareSheet(&sheet);
        Make(MODE::PROGRESS);
    }
    // A share button of `mode` in place of the last one.
    void Make(MODE mode) {
        if (share) scene->Destroy(&share->gameObject());
        engine::GameObject& object = scene->CreateObject("Share");
        object.AddComponent<engine::Button>();
        share = &object.AddComponent<ShareButtonModel>(game->Context(), mode);
    }
    void TearDown() override {
        engine::PlatformServices::SetShareSheet(nullptr);
        WindowFixture::TearDown();
    }
    // A click, as the button's listeners get it; the frame loop writes the capture when asked
    // and `writeCapture` is set.
    void Click(bool writeCapture = true) {
        share->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
        capture = game->requests.TakeScreenCaptureRequest();
        if (capture && writeCapture) std::ofstream(*capture) << "png";
    }
    bool ButtonEnabled() const { return share->gameObject().GetComponent<engine::Button>()->interactable; }
    std::string T(const std::string& key) const { return game->texts.GetText(key, true); }
    std::string MessageText() const { return Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>()->Text(); }
    std::string ScreenshotPath() const { return dir + "/ss.png"; }

    RecordingShareSheet sheet;
    ShareButtonModel* share = nullptr;
    std::optional<std::string> capture;
};

TEST_F(ShareButtonTest, ProgressTextsFollowTheSave) {
    const struct {
        int cleared;
        int best;
        std::string counts;
    } cases[] = {
        {37, 5, T("menu_base_002") + " 37/100\n"},
        {100, 7, T("menu_base_002") + " 100/100\n" + T("menu_base_003") + " 700\n"},
        {100, 150, T("menu_base_002") + " 100/100\n" + T("menu_base_003") + " 10000\n"},
    };
    for (const auto& c : cases) {
        game->save.InitAt(dir + "/" + std::to_string(&c - cases));
        for (int level = 1; level <= c.cleared; ++level) game->save.SetBestStepScore(level, c.best);
        Click();
        EXPECT_EQ(share->Text(), T("share_001") + "\n" + c.counts + "\n") << c.cleared;
        EXPECT_EQ(share->Url(), "iOS: " + T("url_ios_store") + "\nAndroid: " + T("url_android_store") + "\n#vantile");
    }
}

// A stage's text carries the link that opens it where the game knows the page's address (here
// the fallback a browser sets; a server's answer is tested with the server, tests/world/).
TEST_F(ShareButtonTest, StageTextsNameTheStageAndLinkToIt) {
    const struct {
        std::string publicUrl, link;
    } cases[] = {
        {"", ""},
        {"https://play.example", "https://play.example/#/stage/AB12cd\n"},
    };
    for (const auto& c : cases) {
        game->connection.SetPublicUrlFallback(c.publicUrl);
        for (MODE mode : {MODE::STAGE, MODE::STAGE_NOIMAGE}) {
            Make(mode);
            share->SetupStageInfo("AB12cd", "MY FIRST 2", "Hanako");
            Click();
            EXPECT_EQ(share->Text(), T("share_001") + "\n" + T("edit_upload_002") + ": AB12cd\n" +
                                         T("edit_upload_003") + ": MY FIRST 2\n" + T("edit_upload_004") + ": Hanako\n" +
                                         c.link + "\n");
            EXPECT_EQ(share->Text().find("\xC2\xA0"), std::string::npos)
                << "ordinary spaces in a text that leaves the game";
        }
    }
    Make(MODE::PROGRESS);
    Click();
    EXPECT_EQ(share->Text().find("#/stage/"), std::string::npos) << "the progress names no stage";
}

TEST_F(ShareButtonTest, AScreenshotIsTakenAndHandedOnHalfASecondLater) {
    Make(MODE::STAGE);
    std::ofstream(ScreenshotPath()) << "an old picture";
    Click(false);
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(*capture, ScreenshotPath());
    EXPECT_FALSE(std::filesystem::exists(ScreenshotPath())) << "the last share's picture cannot pass for this one";
    std::ofstream(*capture) << "png";
    EXPECT_FALSE(ButtonEnabled()) << "no second share while one is prepared";
    Wait(0.45f);
    EXPECT_TRUE(sheet.calls.empty());
    Wait(0.1f);
    ASSERT_EQ(sheet.calls.size(), 1u);
    EXPECT_EQ(sheet.calls[0].imagePath, ScreenshotPath());
    EXPECT_EQ(sheet.calls[0].text, share->Text());
    EXPECT_EQ(sheet.calls[0].url, share->Url());
    EXPECT_TRUE(ButtonEnabled());
}

TEST_F(ShareButtonTest, WithoutAnImageNothingIsCapturedOrAwaited) {
    Make(MODE::STAGE_NOIMAGE);
    Click();
    EXPECT_FALSE(capture.has_value());
    ASSERT_EQ(sheet.calls.size(), 1u);
    EXPECT_EQ(sheet.calls[0].imagePath, "");
    EXPECT_TRUE(ButtonEnabled());
}

TEST_F(ShareButtonTest, ThePlayerIsToldWhatTheShareCameTo) {
    const struct {
        ShareOutcome outcome;
        bool written;
        std::string message;  // "" for no message
    } cases[] = {
        {ShareOutcome::COPIED, true, "share_002"},
        {ShareOutcome::COPIED, false, "share_003"},
        {ShareOutcome::FAILED, true, "share_004"},
        {ShareOutcome::SHARED, true, ""},
    };
    for (const auto& c : cases) {
        sheet.outcome = c.outcome;
        sheet.calls.clear();
        Click(c.written);
        Wait(0.6f);
        ASSERT_EQ(sheet.calls.size(), 1u);
        // In the second case the file written by the first would still be on disk had the click
        // not removed it, so the empty path depends on that removal too.
        EXPECT_EQ(sheet.calls[0].imagePath, c.written ? ScreenshotPath() : "") << "a capture that failed is not shared";
        if (c.message.empty()) {
            EXPECT_TRUE(Open().empty());
            continue;
        }
        ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::MESSAGE})) << c.message;
        const std::string text = game->texts.GetText(c.message);
        // Only the beginning is compared, because the window may add more after the text, as it
        // does with the picture's path for share_002.
        EXPECT_EQ(MessageText().substr(0, text.size()), text);
        if (c.message == "share_002") {
            EXPECT_NE(MessageText().find(ScreenshotPath()), std::string::npos);
        }
        Escape();
        Wait(0.3f);
    }
}

// A data folder named relative to the working folder still gives the message the picture's full
// path: the player cannot tell what "data/ss.png" is relative to.
TEST_F(ShareButtonTest, TheCopiedMessageNamesThePictureByItsFullPath) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::create_directories("relative");
    game->save.InitAt("relative");
    sheet.outcome = ShareOutcome::COPIED;
    Click();
    Wait(0.6f);
    std::filesystem::current_path(before);
    ASSERT_EQ(sheet.calls.size(), 1u);
    const std::string full = (std::filesystem::path(dir) / "relative" / "ss.png").lexically_normal().string();
    EXPECT_EQ(sheet.calls[0].imagePath, full);
    EXPECT_NE(MessageText().find(full), std::string::npos) << MessageText();
}

}  // namespace
}  // namespace uiwindows
