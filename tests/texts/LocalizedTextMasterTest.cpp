// Reading the text table: whole tables, and faulty ones refused with a message that finds the fault.
#include "texts/LocalizedTextMaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "engine/Resources.h"
#include "texts/LocalizedManager.h"

namespace {

using textstest::TextsFixture;

// Checks the text table at two levels: Parse turns a JSON string into a table or a message, and
// Load does the same for the file under the current resource root and keeps the result in the
// master. An empty message means success, and a refused table leaves no lines behind. UseTable
// points the resource root at a folder inside the test's temporary one, and the fixture's TearDown
// points it back.
class LocalizedTextMasterTest : public TextsFixture {
protected:
    // A resource folder whose text table holds `json`.
    void UseTable(const std::string& json) {
        // Succeeds when the folder is already there, so one test can swap tables several times.
        std::filesystem::create_directories(_dir + "/res/Masters");
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // load reads it.
        std::ofstream(_dir + "/res/Masters/localized_text_master.json", std::ios::binary) << json;
        engine::Resources::SetRoot(_dir + "/res");
    }
};

TEST_F(LocalizedTextMasterTest, WholeTableGivesEveryLine) {
    LocalizedTextMaster::Table out;
    // The extra "note" and "version" members are ignored, not counted as faults.
    const std::string json = R"({"ary":[{"key":"a","ja":"あ","en":"A"},{"key":"b","ja":"い","en":"B","note":"x"}],
                                 "version":2})";
    EXPECT_EQ(LocalizedTextMaster::Parse(json, out), "");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out.at("a").ja, "あ");
    EXPECT_EQ(out.at("b").en, "B");
    // The table still holds "a" and "b" here: a good parse replaces the content instead of adding
    // to it.
    EXPECT_EQ(LocalizedTextMaster::Parse(R"({"ary":[]})", out), "");
    EXPECT_TRUE(out.empty());
}

TEST_F(LocalizedTextMasterTest, FaultyTablesAreRefusedWhole) {
    struct Case {
        const char* json;
        std::vector<std::string> says;  // fragments of the message
    };
    // Indexes in the messages count from 0. One faulty entry refuses the lot, as with the missing
    // "en" beside a sound second entry, and the last case shows that checking goes on after the
    // first fault.
    const Case cases[] = {
        {"", {"not valid JSON"}},
        {"{\"ary\":[\n{\"key\":\"a\",\"ja\":\"x\" \"en\":\"y\"}]}", {"not valid JSON", "line 2"}},
        {"{\"ary\":[{\"key\":\"a\",\"ja\":\"\xff\",\"en\":\"y\"}]}", {"not valid JSON"}},
        {R"([{"key":"a","ja":"x","en":"y"}])", {"not a JSON object"}},
        {R"({"rows":[]})", {"no \"ary\" array"}},
        {R"({"ary":{"key":"a"}})", {"no \"ary\" array"}},
        {R"({"ary":[{"key":"a","ja":"x","en":"y"},"b"]})", {"ary[1] is not an object"}},
        {R"({"ary":[{"key":"a","ja":"x"},{"key":"b","ja":"x","en":"y"}]})", {"ary[0] has no text \"en\""}},
        {R"({"ary":[{"key":1,"ja":"x","en":"y"}]})", {"ary[0] has no text \"key\""}},
        {R"({"ary":[{"key":"a","ja":null,"en":"y"}]})", {"ary[0] has no text \"ja\""}},
        {R"({"ary":[{"key":"","ja":"x","en":"y"}]})", {"ary[0] has an empty key"}},
        {R"({"ary":[{"key":"b","ja":"1","en":"1"},{"key":"a","ja":"x","en":"y"},{"key":"a","ja":"z","en":"w"}]})",
         {"the key \"a\" appears twice (ary[1] and ary[2])"}},
        {R"({"ary":[{"key":"a","ja":"x","en":"y"},{"key":"a","ja":"z","en":"w"},{"ja":"1","en":"2"}]})",
         {"\"a\" appears twice (ary[0] and ary[1])", "ary[2] has no text \"key\""}},
    };
    for (const Case& c : cases) {
        // Starts with an entry in it, to show that a refused parse also clears what the caller
        // passed in.
        LocalizedTextMaster::Table out{{"stale", {}}};
        const std::string message = LocalizedTextMaster::Parse(c.json, out);
        for (const std::string& fragment : c.says) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        EXPECT_TRUE(out.empty()) << c.json;
    }
}

TEST_F(LocalizedTextMasterTest, ManyFaultsAreCountedNotAllListed) {
    std::string json = R"({"ary":[)";
    // Each of the 8 entries lacks both "ja" and "en", which makes 16 faults. The repeated key adds
    // none, or the count below would be higher than 5 + 11.
    for (int i = 0; i < 8; ++i) json += std::string(i ? "," : "") + R"({"key":"k"})";
    json += "]}";
    LocalizedTextMaster::Table out;
    const std::string message = LocalizedTextMaster::Parse(json, out);
    EXPECT_NE(message.find("ary[0] has no text \"ja\""), std::string::npos) << message;
    EXPECT_NE(message.find("and 11 more"), std::string::npos) << message;  // 16 faults, 5 listed
}

TEST_F(LocalizedTextMasterTest, LoadNamesTheFileAndLeavesNoHalfTable) {
    GameServices other(_dir + "/other");
    const std::string quit = other.texts.GetText("exit_001");  // its table is read before the reloads below
    ASSERT_FALSE(quit.empty());
    // A reference to the session's own master, so the reloads below change what GetText returns.
    LocalizedTextMaster& master = _game->texts.Master();
    UseTable(R"({"ary":[{"key":"exit_001","ja":"x","en":"y"},{"key":"exit_001","ja":"z","en":"w"}]})");
    const std::string error = master.Load();
    EXPECT_NE(error.find(_dir + "/res/Masters/localized_text_master"), std::string::npos) << error;
    EXPECT_NE(error.find("\"exit_001\" appears twice (ary[0] and ary[1])"), std::string::npos) << error;
    EXPECT_EQ(master.LoadError(), error);
    // A failed load counts as loaded, so this repeats the stored message.
    EXPECT_EQ(master.CheckLoaded(), error);  // loaded already: not read again
    EXPECT_TRUE(master.Data().empty());
    EXPECT_EQ(_game->texts.GetText("exit_001"), "");
    EXPECT_EQ(other.texts.GetText("exit_001"), quit) << "another session's table is its own";

    std::filesystem::remove(_dir + "/res/Masters/localized_text_master.json");
    const std::string missing = master.Load();
    EXPECT_NE(missing.find("Masters/localized_text_master: not found"), std::string::npos) << missing;

    // Load reads the file each time, unlike CheckLoaded, and a good table also wipes the earlier
    // error.
    UseTable(R"({"ary":[{"key":"exit_001","ja":"終了","en":"Quit"}]})");
    EXPECT_EQ(master.Load(), "");
    EXPECT_EQ(master.LoadError(), "");
    EXPECT_EQ(_game->texts.GetText("exit_001"), "Quit");
}

TEST_F(LocalizedTextMasterTest, ShippedTableLoadsWhole) {
    // A master of its own, apart from the session's, reading from the root that SetUp chose.
    LocalizedTextMaster master;
    EXPECT_EQ(master.Load(), "");
    EXPECT_EQ(master.CheckLoaded(), "");
    // A lower bound, so adding lines to the table does not break the test.
    EXPECT_GT(master.Data().size(), 100u);
}

}  // namespace
