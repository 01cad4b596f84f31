// Text rules: the alphabet, random codes, the input filter and the five conversions.
#include "text_rules/TextRules.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <set>

#include "base/Log.h"
#include "base/Random.h"
#include "editor/StageInfoText.h"
#include "engine/Resources.h"
#include "engine/SystemLocale.h"
#include "flow/GameServices.h"
#include "texts/LocalizedManager.h"

namespace {

// Checks which characters text fields accept and how codes and names are repaired when they break
// the rules. The conversions share one pattern: cut the text to its limit, test what is left, and
// fall back to a default, a fresh random code or the player's name. The fixture supplies the save
// data, the random source and the texts, with the player name set to Taro. This helper states the
// code rule apart from Proc::IsStageCode, so generated codes are judged independently.
bool IsCode(const std::string& code) {
    if (code.size() != 6) return false;
    for (char c : code) {
        if (Proc::ALPHABET.find(c) == std::string_view::npos) return false;
    }
    return true;
}

// The store lives in a folder of its own so the name-based defaults are known.
class TextRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        base::Log::SetSink(nullptr);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        // The stage info test expects English labels, so the language must not depend on the
        // machine.
        engine::SystemLocale::SetLanguage("en_US");
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-text-XXXXXX";
        // mkdtemp writes the final name over the XXXXXX in place, so it needs the string's own
        // writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        game.save.InitAt(_dir);
        game.save.SetPlayerName("Taro");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string _dir;
    GameServices game{"", 99};
};

TEST_F(TextRulesTest, AlphabetIsTheSixtyTwoLettersAndDigits) {
    EXPECT_EQ(Proc::ALPHABET.size(), 62u);
    EXPECT_EQ(std::set<char>(Proc::ALPHABET.begin(), Proc::ALPHABET.end()).size(), 62u);
}

TEST_F(TextRulesTest, CheckCharType) {
    struct Case {
        char32_t c;
        bool isSpace;
        bool expected;
    };
    // isSpace admits the plain space U+0020 and nothing else: a tab, a no-break space (0x00A0) and
    // the zero character are refused even with it. Letters outside ASCII are refused too,
    // including the full-width A (0xFF21).
    const Case cases[] = {
        {U'A', false, true},   {U'z', false, true},   {U'0', false, true},   {U'9', false, true},
        {U' ', true, true},    {U' ', false, false},  {U'-', true, false},   {U'!', false, false},
        {U'_', false, false},  {0, true, false},      {U'\t', true, false},  {0x00E9, false, false},
        {0xFF21, true, false}, {0x3042, true, false}, {0x00A0, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Proc::CheckCharType(c.c, c.isSpace), c.expected) << std::hex << static_cast<uint32_t>(c.c);
}

TEST_F(TextRulesTest, StageNameFieldDropsRefusedCharactersAsTyped) {
    std::u32string typed = U"a b-c";
    std::u32string kept;
    for (char32_t c : typed) {
        // StageNameValidate returns the character to keep it and 0 to drop it, so only the hyphen
        // goes missing.
        if (char32_t v = Proc::StageNameValidate(c)) kept += v;
    }
    EXPECT_EQ(kept, U"a bc");
    EXPECT_EQ(Proc::StageNameValidate(0x3042), 0u);
}

TEST_F(TextRulesTest, FirstRefusedCharNamesWhatAFieldCannotKeep) {
    // A result of 0 means nothing was refused. A byte that is not valid UTF-8 is reported as
    // U+FFFD, the replacement character.
    const struct {
        const char* text;
        bool isSpace;
        char32_t refused;
    } cases[] = {
        {"BOB2", false, 0},
        {"BOB 2", false, U' '},
        {"BOB 2", true, 0},
        {"Ta-ro", true, U'-'},
        {"\xE3\x83\x9C\xE3\x83\x96", false, U'\u30DC'},
        {"ab\xFF", false, 0xFFFD},
    };
    for (const auto& c : cases) EXPECT_EQ(Proc::FirstRefusedChar(c.text, c.isSpace), c.refused) << c.text;
}

TEST_F(TextRulesTest, StageCodesAreSixAlphabetCharactersDrawnEvenly) {
    std::set<char> seen;
    // 2000 codes hold 12000 characters, about 194 for each of the 62, so an even draw practically
    // cannot miss one.
    for (int i = 0; i < 2000; ++i) {
        const std::string code = Proc::GetStageCode(game.random);
        ASSERT_TRUE(IsCode(code)) << code;
        seen.insert(code.begin(), code.end());
    }
    EXPECT_EQ(seen.size(), 62u);
    game.random.Seed(7);
    const std::string a = Proc::GetStageCode(game.random);
    game.random.Seed(7);
    EXPECT_EQ(Proc::GetStageCode(game.random), a);
}

// What a stage link may name: exactly six alphabet characters, nothing a stored short code or a
// typed address could bring along.
TEST_F(TextRulesTest, IsStageCodeTakesExactlySixAlphabetCharacters) {
    // The case ending in C3 A9 shows as six letters but takes seven bytes and is not plain ASCII.
    // The short code abc fails here although ConvertCode lets it pass.
    const struct {
        const char* text;
        bool isCode;
    } cases[] = {
        {"AB12cd", true},  {"zzzzz9", true},  {"abc", false},           {"ABCDEFG", false}, {"", false},
        {"AB 2cd", false}, {"AB-2cd", false}, {"AB12c\xC3\xA9", false}, {"AB12c/", false},  {"AB12c%", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Proc::IsStageCode(c.text), c.isCode) << c.text;
}

TEST_F(TextRulesTest, ConvertText) {
    struct Case {
        const char* text;
        int min;
        int max;
        bool isSpace;
        const char* expected;
    };
    // The cut to max comes before the character check: ab-def with max 2 becomes ab and passes,
    // its hyphen already gone. Text shorter than min, or with a refused character left in it,
    // becomes the default D.
    const Case cases[] = {
        {"abc", 1, 5, false, "abc"},    {"abcdef", 1, 3, false, "abc"},    {"ab-def", 1, 2, false, "ab"},
        {"", 1, 5, false, "D"},         {"ab", 3, 5, false, "D"},          {"a b", 1, 5, false, "D"},
        {"a b", 1, 5, true, "a b"},     {"AB\xC3\xA9", 1, 2, false, "AB"},  // cut before a two-byte letter
        {"\xC3\xA9", 1, 5, false, "D"}, {"ab\xFF", 1, 5, false, "D"},       // broken UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(Proc::ConvertText(c.text, "D", c.min, c.max, c.isSpace), c.expected) << c.text;
}

TEST_F(TextRulesTest, ConvertCode) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: a fresh random code
    };
    // The cut to six also comes first: ABCDEF- loses its hyphen and is kept, while ABCDE-G becomes
    // ABCDE- and is replaced by a random code.
    const Case cases[] =
        {
            {"AB12cd", "AB12cd"},  {"AB-12c", nullptr},       {"ABCDEFGH", "ABCDEF"}, {"", nullptr},
            {"ABCDEFG", "ABCDEF"}, {"ABCDEFGHIJK", "ABCDEF"}, {"ABCDE-G", nullptr},   {"ABCDEF-", "ABCDEF"},
            {"abc", "abc"},  // short codes pass; only the length limit is applied
        };
    for (const Case& c : cases) {
        const std::string got = Proc::ConvertCode(c.text, game.random);
        if (c.expected) {
            EXPECT_EQ(got, c.expected) << c.text;
        } else {
            EXPECT_TRUE(IsCode(got)) << c.text << " -> " << got;
            EXPECT_NE(got, c.text);
        }
    }
}

TEST_F(TextRulesTest, NameConversions) {
    const std::string japanese = "\xE3\x81\x9F\xE3\x82\x8D\xE3\x81\x86";  // たろう
    struct Case {
        std::function<std::string(std::string_view)> convert;
        std::string text;
        std::string expected;
    };
    const std::string player = game.save.PlayerName();
    // These two conversions need the player name as their fallback; the lambdas fix it so that
    // they fit the one-argument type in the table.
    auto editor = [&](std::string_view t) { return Proc::ConvertEditorName(t, player); };
    auto sponsor = [&](std::string_view t) { return Proc::ConvertSponsorName(t, player); };
    // Stage names are cut to 20 characters and then trimmed: THE VERY LONG STAGE OF ALICE is cut
    // right after the space behind STAGE, and trimming leaves 19. Player names are cut to 12 and
    // may not contain a space.
    const Case cases[] = {
        {Proc::ConvertStageName, "MY FIRST 2", "MY FIRST 2"},
        {Proc::ConvertStageName, "Hello!", "MY STAGE"},
        {Proc::ConvertStageName, "ABCDEFGHIJ KLMNOPQRSTUVWX", "ABCDEFGHIJ KLMNOPQRS"},
        // A cut that ends on a space, or spaces at the ends, leave no stray space behind.
        {Proc::ConvertStageName, "THE VERY LONG STAGE OF ALICE", "THE VERY LONG STAGE"},
        {Proc::ConvertStageName, "  MY STAGE 2  ", "MY STAGE 2"},
        {Proc::ConvertStageName, "   ", "MY STAGE"},
        {Proc::ConvertStageName, "", "MY STAGE"},
        {Proc::ConvertStageName, japanese, "MY STAGE"},
        {Proc::ConvertPlayerName, japanese, "VANTILE"},
        {Proc::ConvertPlayerName, "", "VANTILE"},
        {Proc::ConvertPlayerName, "Hanako2", "Hanako2"},
        {Proc::ConvertPlayerName, "Han ako", "VANTILE"},
        {Proc::ConvertPlayerName, "ABCDEFGHIJKLMN", "ABCDEFGHIJKL"},
        {editor, japanese, "Taro"},
        {editor, "Editor1", "Editor1"},
        {sponsor, "", "Taro"},
        {sponsor, "Sp-onsor", "Taro"},
        {sponsor, "Sponsor", "Sponsor"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.text), c.expected) << c.text;
}

TEST_F(TextRulesTest, StageInfoHasThreeLabelledLines) {
    SaveManager::SlotData sd;
    sd.code = "AB12cd";
    sd.stageName = "MY STAGE";
    // An empty creator name is shown as the player's name.
    sd.editorName = "";
    // The words of a label are joined by a no-break space, C2 A0 in UTF-8; an ordinary space here
    // would not match.
    const std::string nbsp = "\xC2\xA0";
    EXPECT_EQ(Proc::GetStageInfo(game.texts, sd, game.save.PlayerName()),
              "<size=87.25%>Stage" + nbsp + "code: AB12cd</size>\n" + "<size=87.25%>Stage" + nbsp +
                  "name: MY STAGE</size>\n" + "<size=87.25%>Creator: Taro</size>\n");
    game.texts.SetCode(LocalizedManager::CODE::JA);
    // rfind with position 0 can match only at the start, so this tests how the first line begins.
    // The Japanese label is taken from the text table, not written out here.
    EXPECT_EQ(Proc::GetStageInfo(game.texts, sd, game.save.PlayerName())
                  .rfind("<size=87.25%>" + game.texts.GetText("edit_upload_002") + ": AB12cd", 0),
              0u);
}

}  // namespace
