// Help keys: the tutorial of each stage, the unlock notices, the group lists, and the shipped table
// with its texts in both languages and its pictures.
#include "texts/HelpManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TextsFixture.h"
#include "engine/Resources.h"
#include "engine/assets/SpriteLibrary.h"
#include "looks/HelpLooks.h"
#include "looks/Looks.h"
#include "texts/HelpMaster.h"
#include "texts/LocalizedTextMaster.h"
#include "ui/windows/HelpPageModel.h"

namespace {

using GROUP = HelpManager::GROUP;
using textstest::TextsFixture;

// Follows help from a level or a group to its keys, from the keys to table lines, and from the
// lines to their texts and drawn pictures. SetUp requires the help table and the texts to be
// loaded; one test then puts a small table of its own in place of the shipped one. Pictures are
// looked up in the fixture's own sprite library, so Looks::DrawAll has to run before any of them
// is asked for.
class HelpManagerTest : public TextsFixture {
protected:
    void SetUp() override {
        TextsFixture::SetUp();
        ASSERT_EQ(help.Master().CheckLoaded(), "");
        ASSERT_EQ(_game->texts.Master().CheckLoaded(), "");
    }
    HelpManager help;
    engine::SpriteLibrary library;
};

TEST_F(HelpManagerTest, TutorialKeysByLevel) {
    // Keys do not follow the order of levels: "4" belongs to level 50 and "5" to level 7. "9" and
    // "11" are absent because they are the unlock notices checked at the end.
    const std::map<int, std::string> tutorials = {{1, "1"},  {2, "2"},  {3, "3"},   {7, "5"}, {12, "6"},
                                                  {20, "7"}, {30, "8"}, {40, "10"}, {50, "4"}};
    // The range runs past both ends of the stages, so levels such as -5, 0 and 101 must give an
    // empty key too.
    for (int level = -5; level <= 101; ++level) {
        auto it = tutorials.find(level);
        EXPECT_EQ(help.GetTutorialHelpKey(level), it == tutorials.end() ? "" : it->second) << level;
    }
    EXPECT_EQ(help.GetUnlockWorldHelpKey(), "9");
    EXPECT_EQ(help.GetUnlockEditHelpKey(), "11");
}

TEST_F(HelpManagerTest, GroupListsFollowTheTableOrder) {
    const std::string dir = _dir + "/res/Masters";
    std::filesystem::create_directories(dir);
    // The page 2 row of group 3 stands before its page 1 row, so table order and page order
    // differ. The temporary stream closes at the end of the statement, so the file is complete
    // before Load reads it.
    std::ofstream(dir + "/help_master.json") << R"({"ary":[
        {"key":"w2","group":3,"page":2,"image":0,"text_key":"t"},
        {"key":"m1","group":1,"page":1,"image":0,"text_key":"t"},
        {"key":"w1","group":3,"page":1,"image":0,"text_key":"t"},
        {"key":"solo","group":0,"page":1,"image":0,"text_key":"t"}]})";
    engine::Resources::SetRoot(_dir + "/res");
    ASSERT_EQ(help.Master().Load(), "");
    // The list keeps the order of the rows, w2 before w1; placing pages by their number is left to
    // the window. The row of group 0 turns up in no list here, and a group without rows gives an
    // empty list.
    EXPECT_EQ(help.GetGroupHelpKeyList(GROUP::WORLD), (std::vector<std::string>{"w2", "w1"}));
    EXPECT_EQ(help.GetGroupHelpKeyList(GROUP::MAIN), (std::vector<std::string>{"m1"}));
    EXPECT_TRUE(help.GetGroupHelpKeyList(GROUP::EDIT).empty());
}

TEST_F(HelpManagerTest, ShippedTableHasEveryPageTheGameOpens) {
    const HelpMaster::Table& table = help.Master().Data();
    std::vector<std::string> single = {help.GetUnlockWorldHelpKey(), help.GetUnlockEditHelpKey()};
    for (int level = 1; level <= 100; ++level) {
        if (const std::string key = help.GetTutorialHelpKey(level); !key.empty()) single.push_back(key);
    }
    // Two unlock notices and nine levels with a tutorial make 11, so a tutorial added or dropped
    // changes this count.
    EXPECT_EQ(single.size(), 11u);
    for (const std::string& key : single) EXPECT_NE(table.Find(key), nullptr) << key;
    const HelpMaster::LoadMasterDataLine* infinity = table.Find(help.GetTutorialHelpKey(50));
    ASSERT_NE(infinity, nullptr);
    EXPECT_EQ(infinity->text_key, "help_103") << "stage 50 explains ∞ with the rules' own page";
    EXPECT_EQ(infinity->image, 4);
    // Every group the game opens has pages; the rule groups carry the same rules.
    const std::map<GROUP, size_t> counts = {{GROUP::MAIN, 10},    {GROUP::BASE, 2},      {GROUP::WORLD, 3},
                                            {GROUP::EDIT, 2},     {GROUP::PLAY_MENU, 9}, {GROUP::EDIT_TUTORIAL, 4},
                                            {GROUP::EDIT_MENU, 5}};
    // counts.at throws for a group that has no entry, so a new group in AllGroups needs its number
    // of pages in the map above.
    for (GROUP group : HelpManager::AllGroups()) {
        EXPECT_EQ(help.GetGroupHelpKeyList(group).size(), counts.at(group)) << static_cast<int>(group);
    }
    // Pages are compared by position: the 9 of the in-play menu against the first 9 of the main
    // group's 10. The tenth main page has no partner, so the loop is bounded by the shorter list.
    const auto rules = help.GetGroupHelpKeyList(GROUP::PLAY_MENU);
    const auto main = help.GetGroupHelpKeyList(GROUP::MAIN);
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_EQ(table.Find(rules[i])->text_key, table.Find(main[i])->text_key) << i;
    // In the same way the 4 tutorial pages must match the first 4 of the 5 editor menu pages. The
    // lookups need no null check, as the keys come from this very table.
    const auto tutorial = help.GetGroupHelpKeyList(GROUP::EDIT_TUTORIAL);
    const auto editMenu = help.GetGroupHelpKeyList(GROUP::EDIT_MENU);
    for (size_t i = 0; i < tutorial.size(); ++i)
        EXPECT_EQ(table.Find(tutorial[i])->text_key, table.Find(editMenu[i])->text_key) << i;
}

TEST_F(HelpManagerTest, EveryPageHasItsTextInBothLanguagesAndItsPicture) {
    Looks::DrawAll(library, 1.0f);
    const auto& texts = _game->texts.Master().Data();
    std::set<int> used;
    for (const HelpMaster::LoadMasterDataLine& line : help.Master().Data().Lines()) {
        auto text = texts.find(line.text_key);
        ASSERT_NE(text, texts.end()) << line.key << " names " << line.text_key;
        EXPECT_FALSE(text->second.en.empty()) << line.text_key;
        EXPECT_FALSE(text->second.ja.empty()) << line.text_key;
        // The table format accepts 0 for a page without a picture; the shipped lines are held to
        // more than that.
        ASSERT_NE(line.image, 0) << line.key << " has no picture";
        // Lines may share a picture, so the numbers go into a set, which is compared with the
        // drawn ones after the loop.
        used.insert(line.image);
        const std::string name = HelpPageModel::ImageResourceName(line.image);
        // The page and the drawing code each build the resource name, and a picture is found only
        // if the two agree.
        EXPECT_EQ(name, HelpLooks::ImageName(line.image));
        const engine::Sprite* sprite = HelpLooks::Find(library, line.image);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(library.Find(name), sprite) << name;
        // The width is measured in units, pixels divided by pixels per unit, so it does not depend
        // on the scale: 400 pixels at 0.5 are 800 units.
        EXPECT_FLOAT_EQ(static_cast<float>(sprite->bitmap.width) / sprite->pixelsPerUnit, HelpLooks::IMAGE_W) << name;
    }
    // No picture is drawn that no page shows.
    EXPECT_EQ(std::set<int>(HelpLooks::Numbers().begin(), HelpLooks::Numbers().end()), used);
    EXPECT_EQ(HelpPageModel::ImageResourceName(12), "Sprites/Help/help_012");
    EXPECT_EQ(HelpPageModel::ImageResourceName(7), "Sprites/Help/help_007");
    EXPECT_EQ(HelpLooks::Find(library, 0), nullptr);
    EXPECT_EQ(HelpLooks::Find(library, 999), nullptr);
}

// The pictures are pieces on boards and sketches on cards: every one is drawn opaque to its
// rounded corners, and no two are alike.
TEST_F(HelpManagerTest, PicturesAreWholeAndDistinct) {
    Looks::DrawAll(library, 1.0f);
    // Holds whole pixel lists, so two pictures count as alike only when every pixel is equal;
    // insert then reports false.
    std::set<std::vector<uint32_t>> seen;
    for (int number : HelpLooks::Numbers()) {
        const engine::Sprite* sprite = HelpLooks::Find(library, number);
        ASSERT_NE(sprite, nullptr) << number;
        const engine::Bitmap& b = sprite->bitmap;
        size_t opaque = 0;
        // The top byte of a pixel is its alpha, and only 255 counts as opaque.
        for (uint32_t p : b.pixels) opaque += (p >> 24) == 255 ? 1 : 0;
        // At 800 × 400 a picture has 320,000 pixels, of which more than 304,000 must be opaque.
        // The rest leaves room for the rounded corners.
        EXPECT_GT(opaque, b.pixels.size() * 95 / 100) << number;
        EXPECT_EQ(b.At(0, 0) >> 24, 0u) << number << ": a rounded corner";
        EXPECT_TRUE(seen.insert(b.pixels).second) << number << " repeats another picture";
    }
}

TEST_F(HelpManagerTest, PicturesFollowTheInterfaceScale) {
    // Half scale halves the pixels and the pixels per unit alike, so the picture stays 400 / 0.5 =
    // 800 units wide and its layout does not change.
    Looks::DrawAll(library, 0.5f);
    const engine::Sprite* small = HelpLooks::Find(library, 1);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->bitmap.width, 400);
    EXPECT_EQ(small->bitmap.height, 200);
    EXPECT_FLOAT_EQ(small->pixelsPerUnit, 0.5f);
    Looks::DrawAll(library, 1.0f);
    // Looked up again after the second drawing; the earlier pointer is not used past that point.
    const engine::Sprite* full = HelpLooks::Find(library, 1);
    EXPECT_EQ(full->bitmap.width, 800);
    EXPECT_EQ(full->bitmap.height, 400);
    // No drawing happens between the two readings, so a plain lookup must leave the version as it
    // is.
    const unsigned version = full->version;
    EXPECT_EQ(HelpLooks::Find(library, 1)->version, version) << "drawn once per scale";
}

}  // namespace
