// Text lookup by language, the device language and the refresh of registered views.
#include "texts/LocalizedManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "engine/SystemLocale.h"
#include "save/SaveManager.h"
#include "texts/AbstractLocalizedView.h"
#include "texts/LocalizedTextMaster.h"

namespace {

using textstest::TextsFixture;
using CODE = LocalizedManager::CODE;

// Drives text lookup and the list of registered views through the fixture's game session. The
// language is kept in the save as a number, so a test either writes it there or calls SetCode and
// reads the saved value back. The refresh tests register views by address, call SetCode and
// compare the log those views share. Views are locals of a test, so each one is off the list
// before the test ends.
class LocalizedManagerTest : public TextsFixture {};

// Notes each refresh in a shared log, with the language it saw.
class RecordingView : public AbstractLocalizedView {
public:
    RecordingView(GameContext& ctx, std::string name, std::vector<std::string>& log)
        : AbstractLocalizedView(ctx), _name(std::move(name)), _log(log) {}
    // Reads the language when called, so an entry also shows that the new code was already in
    // place when the refresh ran.
    void SetupText() override { _log.push_back(_name + (_ctx.texts.GetCode() == CODE::JA ? ":ja" : ":en")); }

private:
    std::string _name;
    // Held by reference so that several views write into one sequence; the vector must outlive
    // them.
    std::vector<std::string>& _log;
};

TEST_F(LocalizedManagerTest, TextFollowsTheStoredLanguage) {
    const auto& line = _game->texts.Master().Data().at("edit_upload_003");
    LocalizedManager& lm = _game->texts;
    struct Case {
        int32_t stored;
        std::string expected;
    };
    // Only 2 gives Japanese; 0 and the unknown 7 fall back to English just as 1 does.
    for (const Case& c : {Case{2, line.ja}, Case{1, line.en}, Case{7, line.en}, Case{0, line.en}}) {
        _game->save.SetLanguageCode(c.stored);
        // The second argument keeps ordinary spaces, so the result can be compared with the raw
        // table line.
        EXPECT_EQ(lm.GetText("edit_upload_003", true), c.expected) << c.stored;
        EXPECT_EQ(lm.GetText("no_such_key"), "") << c.stored;
        EXPECT_EQ(lm.GetText(""), "") << c.stored;
    }
}

TEST_F(LocalizedManagerTest, SpacesBecomeNoBreakSpacesUnlessAsked) {
    LocalizedManager& lm = _game->texts;
    lm.SetCode(CODE::EN);
    EXPECT_EQ(_game->save.LanguageCode(), 1);
    // C2 A0 is the no-break space in UTF-8. A hex escape runs on over further hex digits, so a
    // following word that began with a to f would need the literal split.
    EXPECT_EQ(lm.GetText("exit_001"), "Quit\xC2\xA0the\xC2\xA0game?");
    EXPECT_EQ(lm.GetText("exit_001", true), "Quit the game?");
    EXPECT_EQ(lm.GetText("button_001"), "OK");  // no spaces: unchanged
    lm.SetCode(CODE::JA);
    EXPECT_EQ(_game->save.LanguageCode(), 2);
    EXPECT_EQ(lm.GetText("edit_upload_003"), _game->texts.Master().Data().at("edit_upload_003").ja);
}

TEST_F(LocalizedManagerTest, DefaultCodeFollowsTheDeviceLanguage) {
    struct Case {
        const char* tag;
        CODE expected;
    };
    // Letter case does not matter, but the language part must be exactly "ja": "jam" starts with
    // the same two letters and still gives English.
    const Case cases[] = {
        {"ja_JP.UTF-8", CODE::JA}, {"ja", CODE::JA},    {"ja-JP", CODE::JA},
        {"JA_jp", CODE::JA},       {"jv_ID", CODE::EN}, {"jam", CODE::EN},
        {"en_US.UTF-8", CODE::EN}, {"C", CODE::EN},     {"", CODE::EN},
    };
    for (const Case& c : cases) {
        engine::SystemLocale::SetLanguage(c.tag);
        EXPECT_EQ(_game->texts.GetDefaultCode(), c.expected) << c.tag;
    }
}

TEST_F(LocalizedManagerTest, FirstStartOnAJapaneseDeviceSpeaksJapanese) {
    engine::SystemLocale::SetLanguage("ja_JP.UTF-8");
    std::filesystem::create_directories(_dir + "/fresh");
    // The new folder holds no stored choice, unlike the fixture's own save, which was opened with
    // the device set to en_US.
    _game->save.InitAt(_dir + "/fresh");
    EXPECT_EQ(_game->texts.GetCode(), CODE::JA);
    EXPECT_EQ(_game->texts.GetText("exit_001"), _game->texts.Master().Data().at("exit_001").ja);
}

TEST_F(LocalizedManagerTest, SetCodeRefreshesEveryViewInOrderEvenWithoutAChange) {
    std::vector<std::string> log;
    RecordingView a(_game->Context(), "a", log), b(_game->Context(), "b", log), c(_game->Context(), "c", log);
    LocalizedManager& lm = _game->texts;
    lm.SetCode(CODE::EN);
    // Registered in another order than constructed, so the log can only match if the refresh
    // follows the list.
    lm.AddChangedAction(&b);
    lm.AddChangedAction(&a);
    lm.AddChangedAction(&c);
    lm.AddChangedAction(&a);  // twice: refreshed twice

    lm.SetCode(CODE::EN);  // already English
    EXPECT_EQ(log, (std::vector<std::string>{"b:en", "a:en", "c:en", "a:en"}));

    log.clear();
    lm.RemoveChangedAction(&a);  // takes both entries
    lm.SetCode(CODE::JA);
    EXPECT_EQ(log, (std::vector<std::string>{"b:ja", "c:ja"}));

    lm.RemoveChangedAction(&b);
    lm.RemoveChangedAction(&c);
    lm.RemoveChangedAction(&c);  // not listed any more: nothing happens
    log.clear();
    lm.SetCode(CODE::EN);
    EXPECT_TRUE(log.empty());
}

TEST_F(LocalizedManagerTest, AViewRemovedDuringARefreshIsNotCalledAgain) {
    std::vector<std::string> log;
    RecordingView second(_game->Context(), "second", log);
    // The first view takes the second one out while the list is being walked.
    class RemovingView : public AbstractLocalizedView {
    public:
        RemovingView(GameContext& ctx, AbstractLocalizedView& other) : AbstractLocalizedView(ctx), _other(other) {}
        void SetupText() override { _ctx.texts.RemoveChangedAction(&_other); }

    private:
        AbstractLocalizedView& _other;
    } first(_game->Context(), second);
    LocalizedManager& lm = _game->texts;
    // The remover has to come first: with the order reversed, the other view would be refreshed
    // and logged before it was taken out.
    lm.AddChangedAction(&first);
    lm.AddChangedAction(&second);
    lm.SetCode(CODE::JA);
    EXPECT_TRUE(log.empty());
    // The session outlives these locals, so the last address is taken off before its view goes out
    // of scope.
    lm.RemoveChangedAction(&first);
}

}  // namespace
