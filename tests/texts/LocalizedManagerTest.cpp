// Text lookup by language, the table loader and the device language.
#include "texts/LocalizedManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SystemLocale.h"
#include "save/SaveManager.h"
#include "texts/LocalizedTextMaster.h"

namespace {

class LocalizedManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink(nullptr);
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        engine::SystemLocale::SetLanguage("en_US");
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-loc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        SaveManager::Instance().InitAt(_dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    std::string _dir;
};

TEST_F(LocalizedManagerTest, ShippedTableLoadsWhole) {
    EXPECT_EQ(LocalizedTextMaster::Reload(), "");
    EXPECT_TRUE(LocalizedTextMaster::Data().count("edit_upload_002"));
}

TEST_F(LocalizedManagerTest, TextFollowsTheStoredLanguage) {
    const auto& line = LocalizedTextMaster::Data().at("edit_upload_003");
    LocalizedManager& lm = LocalizedManager::Instance();
    struct Case {
        int32_t stored;
        std::string expected;
    };
    for (const Case& c : {Case{2, line.ja}, Case{1, line.en}, Case{7, line.en}, Case{0, line.en}}) {
        SaveManager::Instance().LanguageCode(c.stored);
        EXPECT_EQ(lm.GetText("edit_upload_003", true), c.expected) << c.stored;
        EXPECT_EQ(lm.GetText("no_such_key"), "");
    }
}

TEST_F(LocalizedManagerTest, SpacesBecomeNoBreakSpacesUnlessAsked) {
    LocalizedManager& lm = LocalizedManager::Instance();
    lm.SetCode(LocalizedManager::CODE::EN);
    EXPECT_EQ(SaveManager::Instance().LanguageCode(), 1);
    EXPECT_EQ(lm.GetText("edit_upload_003"), "Stage\xC2\xA0name");
    EXPECT_EQ(lm.GetText("edit_upload_003", true), "Stage name");
    lm.SetCode(LocalizedManager::CODE::JA);
    EXPECT_EQ(SaveManager::Instance().LanguageCode(), 2);
    const std::string ja = lm.GetText("edit_upload_003");
    EXPECT_EQ(ja, LocalizedTextMaster::Data().at("edit_upload_003").ja);  // no spaces: unchanged
}

TEST_F(LocalizedManagerTest, DefaultCodeFollowsTheDeviceLanguage) {
    struct Case {
        const char* tag;
        LocalizedManager::CODE expected;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", LocalizedManager::CODE::JA}, {"ja", LocalizedManager::CODE::JA},
        {"ja-JP", LocalizedManager::CODE::JA},       {"JA_jp", LocalizedManager::CODE::JA},
        {"jv_ID", LocalizedManager::CODE::EN},       {"jam", LocalizedManager::CODE::EN},
        {"en_US.UTF-8", LocalizedManager::CODE::EN}, {"C", LocalizedManager::CODE::EN},
        {"", LocalizedManager::CODE::EN},
    };
    for (const Case& c : cases) {
        engine::SystemLocale::SetLanguage(c.tag);
        EXPECT_EQ(LocalizedManager::Instance().GetDefaultCode(), c.expected) << c.tag;
    }
}

TEST_F(LocalizedManagerTest, BrokenTablesAreReported) {
    struct Case {
        const char* json;
        size_t lines;
    };
    const Case cases[] = {
        {"not json", 0},
        {R"({"rows":[]})", 0},
        {R"({"ary":[{"key":"a","ja":"x","en":"y"},{"key":"a","ja":"z","en":"w"}]})", 1},
        {R"({"ary":[{"key":"a","ja":"x"},{"key":"b","ja":"x","en":"y"}]})", 1},
    };
    for (const Case& c : cases) {
        std::map<std::string, LocalizedTextMaster::LoadMasterDataLine> out;
        EXPECT_NE(LocalizedTextMaster::Parse(c.json, out), "") << c.json;
        EXPECT_EQ(out.size(), c.lines) << c.json;
    }
    std::map<std::string, LocalizedTextMaster::LoadMasterDataLine> out;
    EXPECT_EQ(LocalizedTextMaster::Parse(R"({"ary":[{"key":"a","ja":"x","en":"y"}]})", out), "");
    EXPECT_EQ(out.at("a").ja, "x");
}

}  // namespace
