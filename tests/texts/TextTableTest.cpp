// The shipped text table: every key the code looks up, both languages, matching pieces, widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "texts/LocalizedTextMaster.h"

namespace {

using textstest::TextsFixture;

// Keys that code looks up or composes by name (the screens' own keys are checked through the
// key list in docs/texts.md below).
const char* const kKeysUsedByCode[] = {
    "account_004",
    "account_005",
    "account_006",
    "ad_play_window_002",
    "ad_play_window_003",
    "ad_play_window_004",
    "ad_play_window_message_002",
    "ad_play_window_message_003",
    "ad_play_window_message_004",
    "button_001",
    "button_002",
    "clear_001",
    "clear_002",
    "credit_002",
    "edit_message_001",
    "edit_message_002",
    "edit_message_003",
    "edit_message_004",
    "edit_message_005",
    "edit_message_006",
    "edit_message_007",
    "edit_message_008",
    "edit_note_001",
    "edit_note_002",
    "edit_note_003",
    "edit_upload_001",
    "edit_upload_002",
    "edit_upload_003",
    "edit_upload_004",
    "edit_upload_005",
    "edit_upload_006",
    "edit_upload_007",
    "error_message_001",
    "error_message_002",
    "exit_001",
    "help_upload_001",
    "help_upload_002",
    "help_upload_003",
    "menu_base_001",
    "menu_base_002",
    "menu_base_003",
    "menu_edit_001",
    "menu_edit_003",
    "menu_edit_004",
    "menu_edit_005",
    "menu_world_001",
    "menu_world_007",
    "push_005",
    "push_006",
    "push_007",
    "push_008",
    "push_009",
    "push_010",
    "push_011",
    "push_012",
    "push_013",
    "push_014",
    "push_015",
    "push_016",
    "ranking_002",
    "ranking_003",
    "ranking_004",
    "recommend_001",
    "review_window_001",
    "review_window_002",
    "review_window_003",
    "review_window_004",
    "review_window_button_001",
    "review_window_button_002",
    "review_window_button_003",
    "share_001",
    "stageInfo_001",
    "stageInfo_004",
    "stageInfo_005",
    "stageInfo_006",
    "stageInfo_message_001",
    "stageInfo_message_002",
    "stageInfo_message_003",
    "stageInfo_message_004",
    "stageInfo_message_005",
    "stageInfo_report_001",
    "stageInfo_report_002",
    "stageInfo_report_003",
    "title_002",
    "ui_play_008",
    "ui_result_007",
    "ui_result_008",
    "url_android_campany",
    "url_android_store",
    "url_ios_store",
    "web_tab_001",
};

// Texts that never reach a text object of ours: the share sheet and the device's notifications.
bool NotOnScreen(const std::string& key) {
    return key.rfind("url_", 0) == 0 || key.rfind("push_", 0) == 0 || key == "share_001";
}

// Texts that read the same in both languages.
bool SameInBothLanguages(const std::string& key) {
    static const std::set<std::string> same = {"button_001",      "ui_common_003",   "ui_common_004",
                                               "ui_language_002", "ui_language_003", "ui_world_011"};
    return same.count(key) || key.rfind("url_", 0) == 0;
}

// Display columns of a UTF-8 line: one per ASCII character, two for any other.
size_t Columns(const std::string& line) {
    size_t columns = 0;
    for (unsigned char c : line) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        columns += c < 0x80 ? 1 : 2;
    }
    return columns;
}

// Placeholders such as {0} and rich-text tags such as <size=70%>, sorted.
std::vector<std::string> Pieces(const std::string& text) {
    static const std::regex piece(R"(\{[0-9]+\}|<[^<>]*>)");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), piece), end; it != end; ++it) found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class TextTableTest : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        ASSERT_EQ(_game->texts.Master().CheckLoaded(), "");
    }
    const LocalizedTextMaster::Table& Table() const { return _game->texts.Master().Data(); }
};

TEST_F(TextTableTest, EveryKeyTheCodeUsesHasBothTexts) {
    for (const char* key : kKeysUsedByCode) {
        auto it = Table().find(key);
        ASSERT_NE(it, Table().end()) << key;
        EXPECT_FALSE(it->second.en.empty()) << key;
        EXPECT_FALSE(it->second.ja.empty()) << key;
    }
}

TEST_F(TextTableTest, NoTextIsEmptyOrLeftUntranslated) {
    // Code adds its own separators, so a text neither starts nor ends with a space or line feed.
    static const std::regex loose(R"(^[ \n]|[ \n]$)");
    for (const auto& [key, line] : Table()) {
        EXPECT_FALSE(line.en.empty()) << key;
        EXPECT_FALSE(line.ja.empty()) << key;
        EXPECT_FALSE(std::regex_search(line.en, loose) || std::regex_search(line.ja, loose)) << key;
        if (!SameInBothLanguages(key)) {
            EXPECT_NE(line.ja, line.en) << key;
        }
    }
}

TEST_F(TextTableTest, PlaceholdersAndTagsMatchBetweenLanguages) {
    for (const auto& [key, line] : Table()) EXPECT_EQ(Pieces(line.ja), Pieces(line.en)) << key;
}

TEST_F(TextTableTest, LinesFitAWindowWithoutBreakingAtSpaces) {
    // Spaces reach the screen as no-break spaces, so a text breaks only where it says so.
    constexpr size_t kMaxColumns = 34;
    for (const auto& [key, line] : Table()) {
        if (NotOnScreen(key)) continue;
        for (const std::string* text : {&line.en, &line.ja}) {
            for (const std::string& l : Lines(*text)) EXPECT_LE(Columns(l), kMaxColumns) << key << ": " << l;
        }
    }
}

TEST_F(TextTableTest, KeyListForTheScreensMatchesTheTable) {
    std::ifstream in(std::string(VANTILE_RESOURCE_DIR) + "/../docs/texts.md");
    ASSERT_TRUE(in) << "docs/texts.md";
    std::stringstream doc;
    doc << in.rdbuf();
    const std::string text = doc.str();
    std::set<std::string> listed;
    static const std::regex key(R"(`([a-z][A-Za-z]*(?:_[A-Za-z]+)*_[0-9]{3}|url_[a-z_]+)`)");
    for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) listed.insert((*it)[1]);
    for (const auto& [k, line] : Table()) {
        EXPECT_TRUE(listed.count(k)) << k << " is not listed in docs/texts.md";
    }
    for (const std::string& k : listed) EXPECT_TRUE(Table().count(k)) << k << " is listed but not in the table";
}

}  // namespace
