// The settings and language windows: the stored values they show and store, the name repair,
// and where their buttons lead.
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/LanguageWindowModel.h"
#include "ui/windows/MessageWindowModel.h"
#include "ui/windows/ReviewWindowModel.h"
#include "ui/windows/SettingWindowModel.h"

namespace uiwindows {
namespace {

using CODE = LocalizedManager::CODE;

// Sets values in the save, opens the settings over them and checks both directions: what the
// window shows and what it stores. OpenSetting is the way in for each test, and values have to be
// set before it. Names reach the field in two ways, whole through EditName and as keyboard input
// through TypeName, and the rules treat them differently. InitAt on the same folder stands for a
// restart and shows that a value reached the disk. The button tests follow the list of open
// windows, the opened addresses and the language of the texts.
class SettingWindowTest : public UrlWindowFixture {
protected:
    // Puts English back while the game still exists, before the base class takes it down. TearDown
    // also runs after a failed ASSERT, so this holds for a test that stopped while Japanese was
    // chosen.
    void TearDown() override {
        game->texts.SetCode(CODE::EN);
        UrlWindowFixture::TearDown();
    }
    SettingWindowModel& Setting() const { return *Window(WINDOW::SETTING).GetComponent<SettingWindowModel>(); }
    LanguageWindowModel& Language() const { return *Window(WINDOW::LANGUAGE).GetComponent<LanguageWindowModel>(); }
    engine::InputField& NameField() const {
        return *At("SettingWindow/WindowArea/PlayerName/Field").GetComponent<engine::InputField>();
    }
    void OpenSetting() {
        game->windows.Show(WINDOW::SETTING);
        Wait(0.3f);
    }
    // Focus the name field, replace its text as a player would, and leave it.
    void EditName(const std::string& text) {
        Tap(At("SettingWindow/WindowArea/PlayerName/Field"));
        ASSERT_TRUE(NameField().isFocused());
        NameField().SetText(text);
        // The key is added to the input's bits without clearing others. The next frame handles it
        // and takes the focus away, which ends the edit.
        scene->input().editKeysDown |= static_cast<uint32_t>(engine::EditKey::RETURN);
        Frame();
        ASSERT_FALSE(NameField().isFocused());
    }
    // The line under the name field, its no-break spaces read as spaces.
    std::string NoteText() const {
        std::string note = TextAt(At("SettingWindow/WindowArea/PlayerNameNote"));
        // A no-break space is two bytes in UTF-8, so two are replaced by one. Each round removes
        // one of them and searches again from the start, until none is left.
        for (size_t at; (at = note.find("\xC2\xA0")) != std::string::npos;) note.replace(at, 2, " ");
        return note;
    }
    // Focuses the name field, types `typed` as the keyboard gives it, and presses Return.
    void TypeName(const std::string& typed) {
        Tap(At("SettingWindow/WindowArea/PlayerName/Field"));
        // Empties the field without its change event, so that clearing is not taken for an edit of
        // the name.
        NameField().SetTextWithoutNotify("");
        scene->input().text = typed;
        // The text gets a frame of its own. It is in the field, or refused, before Return ends the
        // edit in the next one.
        Frame();
        scene->input().editKeysDown |= static_cast<uint32_t>(engine::EditKey::RETURN);
        Frame();
    }
    static bool IsOn(const engine::GameObject* toggle) { return toggle->GetComponent<ToggleButtonModel>()->IsOn(); }
    std::string TextAt(const engine::GameObject& object) const { return object.GetComponent<engine::Text>()->text; }
};

TEST_F(SettingWindowTest, ShowsTheStoredValues) {
    SaveManager& save = game->save;
    save.SetBgmValue(0.25f);
    save.SetSeValue(0.5f);
    save.SetVibration(false);
    save.SetNotification(false);
    save.SetPlayerName("Hanako");
    OpenSetting();
    const SettingWindowModel::Shown shown = Setting().GetShown();
    EXPECT_FLOAT_EQ(shown.bgm, 0.25f);
    EXPECT_FLOAT_EQ(shown.se, 0.5f);
    EXPECT_FALSE(shown.vibration);
    EXPECT_FALSE(shown.notification);
    EXPECT_EQ(shown.name, "Hanako");
    EXPECT_EQ(TextAt(At("SettingWindow/WindowArea/Version")), SettingWindowModel::VersionText());
    // The comparison above only shows that window and function agree; this pins the start of the
    // text itself.
    EXPECT_EQ(SettingWindowModel::VersionText().rfind("ver.", 0), 0u);
}

// A name the rules cannot keep is never swapped for a default: the stored one stays and the
// line under the field says which character could not be used.
TEST_F(SettingWindowTest, TheNameIsCutOrKeptAsItWasWithTheReasonUnderTheField) {
    const char* hint = "Up to 12 letters or digits";
    // A name that is too long is cut: 15 letters become the first 12. A name with a character that
    // is not allowed is refused whole, so \"Ta-ro\" leaves \"Keep\" and does not become \"Taro\".
    // Empty and blank names also leave \"Keep\", but with the plain hint, as there is no character
    // to name. In the last case, two characters of three bytes each, the note names the first.
    const struct {
        const char* typed;
        const char* stored;
        const char* note;
    } cases[] = {
        {"Taro", "Taro", hint},
        {"Ta-ro", "Keep", "\"-\": only letters and digits"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKL", hint},
        {"", "Keep", hint},
        {"   ", "Keep", hint},
        {"\xE5\xA4\xAA\xE9\x83\x8E", "Keep", "\"\xE5\xA4\xAA\": only letters and digits"},
    };
    for (const auto& c : cases) {
        // Every case starts from the same stored name, so a result of \"Keep\" means that the
        // typed name was not taken.
        game->save.SetPlayerName("Keep");
        OpenSetting();
        NameField().characterLimit = 0;  // as a paste could bring, beyond the field's own limit
        EditName(c.typed);
        EXPECT_EQ(NameField().text(), c.stored) << c.typed;
        EXPECT_EQ(NoteText(), c.note) << c.typed;
        EXPECT_EQ(game->save.PlayerName(), c.stored) << c.typed;
        // Reads the save from its folder again, so the check sees what was written and not what
        // was in memory.
        game->save.InitAt(dir);
        EXPECT_EQ(game->save.PlayerName(), c.stored) << "after a restart: " << c.typed;
        Escape();
        Wait(0.3f);
    }
}

TEST_F(SettingWindowTest, TypedCharactersTheNameCannotKeepAreRefusedAsTypedAndNamed) {
    // Here single characters are refused on the way in and the rest is kept: \"BOB 2\" loses its
    // space and becomes \"BOB2\". In the second case nothing is left, so the stored name stays,
    // and the note names the second character, the last one refused.
    const struct {
        const char* typed;
        const char* stored;
        const char* note;
    } cases[] = {
        {"BOB 2", "BOB2", "No spaces: letters and digits only"},
        {"\xE3\x83\x9C\xE3\x83\x96", "Keep", "\"\xE3\x83\x96\": only letters and digits"},
    };
    for (const auto& c : cases) {
        game->save.SetPlayerName("Keep");
        OpenSetting();
        TypeName(c.typed);
        EXPECT_EQ(game->save.PlayerName(), c.stored) << c.typed;
        EXPECT_EQ(NameField().text(), c.stored) << c.typed;
        EXPECT_EQ(NoteText(), c.note) << c.typed;
        Escape();
        Wait(0.3f);
    }
    OpenSetting();
    EXPECT_EQ(NoteText(), "Up to 12 letters or digits") << "the hint comes back with the window";
}

TEST_F(SettingWindowTest, TheNotificationSwitchFlipsTheStoredSetting) {
    game->save.SetNotification(true);
    OpenSetting();
    Tap(At("SettingWindow/WindowArea/Notification/Toggle"));
    // Checked right after the tap: the switch stores its value at once, without the window being
    // closed.
    EXPECT_FALSE(game->save.IsNotification());
    EXPECT_FALSE(IsOn(&At("SettingWindow/WindowArea/Notification/Toggle")));
    Tap(At("SettingWindow/WindowArea/Notification/Toggle"));
    EXPECT_TRUE(game->save.IsNotification());
    EXPECT_TRUE(IsOn(&At("SettingWindow/WindowArea/Notification/Toggle")));
}

TEST_F(SettingWindowTest, ButtonsOpenTheirWindows) {
    const struct {
        const char* button;
        WINDOW opened;
        std::vector<WINDOW> over;  // what its showing opens here, without a backend
    } cases[] = {
        {"Language", WINDOW::LANGUAGE, {}},
        {"Review", WINDOW::REVIEW, {}},
        // The credits make the sponsor entry first; without a backend that fails and says so.
        {"Credit", WINDOW::CREDIT, {WINDOW::MESSAGE2}},
        {"Account", WINDOW::ACCOUNT, {}},
    };
    for (const auto& c : cases) {
        OpenSetting();
        Tap(At(std::string("SettingWindow/WindowArea/") + c.button));
        // The window enters the list once its showing has set it up, after what that opened.
        std::vector<WINDOW> expected{WINDOW::SETTING};
        expected.insert(expected.end(), c.over.begin(), c.over.end());
        // For the credits the list is SETTING, MESSAGE2, CREDIT, and for the others it is SETTING
        // and the opened window.
        expected.push_back(c.opened);
        EXPECT_EQ(Open(), expected) << windows->WindowName(c.opened);
        Wait(0.3f);
        // One escape for the opened window and one for each window it brought along: one round for
        // Language, two for Credit.
        for (size_t i = 0; i <= c.over.size(); ++i) {
            Escape();
            Wait(0.3f);
        }
        EXPECT_EQ(Open(), (std::vector<WINDOW>{WINDOW::SETTING})) << "the escape key closes the newest first";
        Escape();
        Wait(0.3f);
        ASSERT_TRUE(Open().empty());
    }
    // The review prompt from the settings asks without a milestone, whatever it showed last.
    auto& review = *Window(WINDOW::REVIEW).GetComponent<ReviewWindowModel>();
    // Leaves another mode in the review window without showing it. The NORMAL found below must
    // then come from the settings button, not from a default.
    review.Setup(ReviewWindowModel::MODE::BASE_80);
    OpenSetting();
    Tap(At("SettingWindow/WindowArea/Review"));
    EXPECT_EQ(review.Mode(), ReviewWindowModel::MODE::NORMAL);
}

TEST_F(SettingWindowTest, TheRecommendMessageOpensTheMakersPageOnlyOnOk) {
    OpenSetting();
    Tap(At("SettingWindow/WindowArea/Recommend"));
    ASSERT_EQ(Open(), (std::vector<WINDOW>{WINDOW::SETTING, WINDOW::MESSAGE}));
    auto& message = *Window(WINDOW::MESSAGE).GetComponent<MessageWindowModel>();
    EXPECT_EQ(message.Text(), game->texts.GetText("recommend_001"));
    Wait(0.3f);
    // Showing the message must not open anything yet; the address is opened by OK.
    EXPECT_TRUE(urls.opened.empty());
    Tap(At("MessageWindow/WindowArea/OneMode/Ok"));
    // Stops the test if nothing was opened, since the next lines read the first entry.
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], game->texts.GetText("url_android_campany"));
    EXPECT_EQ(urls.opened[0].rfind("https://", 0), 0u);
}

TEST_F(SettingWindowTest, TheLanguageWindowSwitchesEveryTextAtOnceAndKeepsIt) {
    OpenSetting();
    Tap(At("SettingWindow/WindowArea/Language"));
    Wait(0.3f);
    EXPECT_TRUE(IsOn(&At("LanguageWindow/WindowArea/English")));
    EXPECT_FALSE(IsOn(&At("LanguageWindow/WindowArea/Japanese")));
    // Looked up once and read again after each switch, so the same object in the window beneath
    // has to change its text.
    const engine::GameObject& title = *scene->FindByPath("WindowCanvas/SettingWindow/WindowArea/Title");
    EXPECT_EQ(TextAt(title), "Settings");

    Tap(At("LanguageWindow/WindowArea/Japanese"));
    // The save holds the language as a number, hence the cast.
    EXPECT_EQ(game->save.LanguageCode(), static_cast<int32_t>(CODE::JA));
    EXPECT_EQ(TextAt(title), "設定") << "the window beneath changes at once";
    EXPECT_TRUE(IsOn(&At("LanguageWindow/WindowArea/Japanese")));
    EXPECT_FALSE(IsOn(&At("LanguageWindow/WindowArea/English")));
    // Loading the save again must bring Japanese back, which it can do only if the tap had already
    // written it.
    game->save.InitAt(dir);
    EXPECT_EQ(game->texts.GetCode(), CODE::JA) << "stored at once";

    // Choosing the current language again refreshes the texts again.
    title.GetComponent<engine::Text>()->text = "stale";
    // The language does not change here, so a refresh that ran only on a change would leave
    // \"stale\" in the title. The toggle has to stay on as well; a second tap must not switch it
    // off.
    Tap(At("LanguageWindow/WindowArea/Japanese"));
    EXPECT_EQ(TextAt(title), "設定");
    EXPECT_TRUE(IsOn(&At("LanguageWindow/WindowArea/Japanese")));

    Tap(At("LanguageWindow/WindowArea/English"));
    EXPECT_EQ(TextAt(title), "Settings");
    EXPECT_TRUE(IsOn(&At("LanguageWindow/WindowArea/English")));
}

}  // namespace
}  // namespace uiwindows
