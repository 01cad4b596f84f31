// Reading the help table: whole tables in their order, and faulty ones refused with the fault named.
#include "texts/HelpMaster.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "engine/Resources.h"
#include "texts/HelpManager.h"

namespace {

using textstest::TextsFixture;

// Gives the table reader JSON text directly through Parse, and files under the fixture's directory
// through Load. Parse returns an empty string or a message naming the fault, and a fault leaves
// the table empty instead of half filled. Load adds the file's path to the message and keeps it
// for LoadError and CheckLoaded. Line builds one well-formed row, so a case spells out only the
// values it is about.
class HelpMasterTest : public TextsFixture {
protected:
    // Writes the file and points the resource root at it, but reads nothing: the caller has to
    // call Load afterwards.
    void UseTable(const std::string& json) {
        std::filesystem::create_directories(_dir + "/res/Masters");
        std::ofstream(_dir + "/res/Masters/help_master.json", std::ios::binary) << json;
        engine::Resources::SetRoot(_dir + "/res");
    }
};

// Joins its arguments without escaping, so key and text must not contain quotes or backslashes.
// The defaults give a row without a picture.
std::string Line(const std::string& key, int group, int page, int image = 0, const std::string& text = "help_001") {
    return R"({"key":")" + key + R"(","group":)" + std::to_string(group) + R"(,"page":)" + std::to_string(page) +
           R"(,"image":)" + std::to_string(image) + R"(,"text_key":")" + text + R"("})";
}

TEST_F(HelpMasterTest, WholeTableKeepsItsOrderAndFindsEveryKey) {
    HelpMaster::Table out;
    // Group 2 has page 2 before page 1, with a row of group 0 between them, so sorting by key,
    // group or page would break the expected order.
    const std::string json = "{\"ary\":[" + Line("b2", 2, 2, 7) + "," + Line("solo", 0, 1) + "," +
                             Line("b1", 2, 1, 0, "help_002") + "," + Line("m1", 1, 1) +
                             "],\"note\":\"extra members are allowed\"}";
    ASSERT_EQ(HelpMaster::Parse(json, out), "");
    ASSERT_EQ(out.size(), 4u);
    std::vector<std::string> keys;
    for (const auto& line : out.Lines()) keys.push_back(line.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"b2", "solo", "b1", "m1"}));
    const HelpMaster::LoadMasterDataLine* b1 = out.Find("b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->group, 2);
    EXPECT_EQ(b1->page, 1);
    EXPECT_EQ(b1->image, 0);
    EXPECT_EQ(b1->text_key, "help_002");
    EXPECT_EQ(out.Find("b2")->image, 7);
    EXPECT_EQ(out.Find("nothing"), nullptr);
    // The same table is filled again: its four old lines must be gone, and an empty array is a
    // valid table, not a fault.
    EXPECT_EQ(HelpMaster::Parse(R"({"ary":[]})", out), "");
    EXPECT_TRUE(out.empty());
}

TEST_F(HelpMasterTest, FaultyTablesAreRefusedWhole) {
    struct Case {
        std::string json;
        std::vector<std::string> says;  // fragments of the message
    };
    // The cases go from the JSON and its outer shape, through the types and ranges within a row,
    // to rules between rows. Pages of a group must run from 1 without a gap: pages 1 and 3 in
    // group 4 are two pages whose highest number is 3, so they are refused. The image 99999999999
    // is a whole number but does not fit 32 bits, which has its own message.
    const Case cases[] = {
        {"", {"not valid JSON"}},
        {"{\"ary\":[\n{\"key\":\"a\" \"group\":1}]}", {"not valid JSON", "line 2"}},
        {"[" + Line("a", 1, 1) + "]", {"not a JSON object"}},
        {R"({"rows":[]})", {"no \"ary\" array"}},
        {"{\"ary\":[" + Line("a", 1, 1) + ",3]}", {"ary[1] is not an object"}},
        {R"({"ary":[{"key":"a","group":1,"page":1,"image":0}]})", {"ary[0] has no text \"text_key\""}},
        {R"({"ary":[{"key":7,"group":1,"page":1,"image":0,"text_key":"t"}]})", {"ary[0] has no text \"key\""}},
        {R"({"ary":[{"key":"a","group":"1","page":1,"image":0,"text_key":"t"}]})",
         {"ary[0] has no whole number \"group\""}},
        {R"({"ary":[{"key":"a","group":1,"page":1.5,"image":0,"text_key":"t"}]})",
         {"ary[0] has no whole number \"page\""}},
        {R"({"ary":[{"key":"a","group":1,"page":1,"text_key":"t"}]})", {"ary[0] has no whole number \"image\""}},
        {R"({"ary":[{"key":"a","group":1,"page":1,"image":99999999999,"text_key":"t"}]})",
         {"ary[0] has \"image\" out of range"}},
        {"{\"ary\":[" + Line("", 1, 1) + "]}", {"ary[0] has an empty key"}},
        {"{\"ary\":[" + Line("a", 1, 1, 0, "") + "]}", {"ary[0] has an empty text_key"}},
        {"{\"ary\":[" + Line("a", 8, 1) + "]}", {"ary[0] has the unknown group 8"}},
        {"{\"ary\":[" + Line("a", -1, 1) + "]}", {"ary[0] has the unknown group -1"}},
        {"{\"ary\":[" + Line("a", 1, 0) + "]}", {"ary[0] has the page 0"}},
        {"{\"ary\":[" + Line("a", 1, 1, 1000) + "]}", {"ary[0] has the image 1000"}},
        {"{\"ary\":[" + Line("a", 1, 1, -2) + "]}", {"ary[0] has the image -2"}},
        {"{\"ary\":[" + Line("x", 0, 1) + "," + Line("a", 1, 1) + "," + Line("a", 2, 1) + "]}",
         {"the key \"a\" appears twice (ary[1] and ary[2])"}},
        // The pager places pages by number: two pages on one place, or a gap, would show wrongly.
        {"{\"ary\":[" + Line("a", 3, 1) + "," + Line("b", 3, 1) + "]}",
         {"group 3 has page 1 twice (ary[0] and ary[1])"}},
        {"{\"ary\":[" + Line("a", 4, 1) + "," + Line("b", 4, 3) + "]}", {"group 4 has 2 pages but numbers one 3"}},
        {"{\"ary\":[" + Line("a", 5, 2) + "]}", {"group 5 has 1 pages but numbers one 2"}},
    };
    for (const Case& c : cases) {
        HelpMaster::Table out;
        // A line is put in beforehand, so the empty check below proves that a failed Parse also
        // clears what the table held.
        out.Add({"stale", 1, 1, 0, "t"});
        const std::string message = HelpMaster::Parse(c.json, out);
        EXPECT_FALSE(message.empty()) << c.json;
        // Only fragments are compared: the place and the fault must be named, while the wording
        // around them is free.
        for (const std::string& fragment : c.says) EXPECT_NE(message.find(fragment), std::string::npos) << message;
        EXPECT_TRUE(out.empty()) << c.json;
    }
}

TEST_F(HelpMasterTest, PagesShownOnlyByKeyMayShareNumbers) {
    HelpMaster::Table out;
    // Group 0 holds the pages opened by key alone, so two rows numbered 1 pass here, whereas the
    // same pair in group 3 is refused above.
    const std::string json = "{\"ary\":[" + Line("1", 0, 1) + "," + Line("2", 0, 1) + "," + Line("main_1", 1, 1) + "]}";
    EXPECT_EQ(HelpMaster::Parse(json, out), "");
    EXPECT_EQ(out.size(), 3u);
}

TEST_F(HelpMasterTest, LoadNamesTheFileAndLeavesNoHalfTable) {
    HelpManager help;
    // The first row is good and the second repeats its key, so a reader that kept rows as it went
    // would leave one behind.
    UseTable("{\"ary\":[" + Line("a", 1, 1) + "," + Line("a", 1, 2) + "]}");
    const std::string error = help.Master().Load();
    EXPECT_NE(error.find(_dir + "/res/Masters/help_master"), std::string::npos) << error;
    EXPECT_NE(error.find("\"a\" appears twice"), std::string::npos) << error;
    EXPECT_EQ(help.Master().LoadError(), error);
    EXPECT_EQ(help.Master().CheckLoaded(), error);
    EXPECT_TRUE(help.Master().Data().empty());
    // After a failed load a group is simply empty, so callers get no pages rather than part of a
    // group.
    EXPECT_TRUE(help.GetGroupHelpKeyList(HelpManager::GROUP::MAIN).empty());

    // The same manager loads again, so each Load must read the file anew and report the present
    // fault, not the one before.
    std::filesystem::remove(_dir + "/res/Masters/help_master.json");
    const std::string missing = help.Master().Load();
    EXPECT_NE(missing.find("Masters/help_master: not found"), std::string::npos) << missing;

    // A good file after two failures must load, with no earlier error left over.
    UseTable("{\"ary\":[" + Line("a", 1, 1) + "]}");
    EXPECT_EQ(help.Master().Load(), "");
    EXPECT_EQ(help.Master().Data().size(), 1u);
}

}  // namespace
