// The save store: defaults, keys, totals, flags, names, filters and deletion.
#include "save/SaveManager.h"

#include "SaveTestSupport.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"

namespace {

using savetest::FileExists;
using TYPE = SaveFile::TYPE;
using READ = SaveFile::READ;

class SaveManagerTest : public savetest::SaveFixture {};

// Codes are drawn at random, so tests can check only their form: six characters, each found in the
// alphabet.
bool IsCode(const std::string& code) {
    if (code.size() != 6) return false;
    for (char c : code) {
        if (Proc::ALPHABET.find(c) == std::string_view::npos) return false;
    }
    return true;
}

TEST_F(SaveManagerTest, FreshInstallHasEveryDefaultAndNoFile) {
    SaveManager& sm = Load();
    // Stage 1 is open without a stored key, so a new player has somewhere to start.
    EXPECT_TRUE(sm.GetUnlockStage(1));
    EXPECT_FALSE(sm.GetUnlockStage(2));
    EXPECT_FALSE(sm.GetUnlockStage(100));
    // A score of 0 stands for a stage not cleared, which is why the count of cleared stages below
    // is 0 as well.
    for (int level = 1; level <= 100; ++level) EXPECT_EQ(sm.GetBestStepScore(level), 0) << level;
    EXPECT_EQ(sm.GetClearStageNum(), 0);
    EXPECT_EQ(sm.GetTotalStepScore(), 0);
    EXPECT_EQ(sm.PlayerName(), "VANTILE");
    EXPECT_EQ(sm.SponsorName(), "VANTILE");
    EXPECT_EQ(sm.AccountObjectId(), "");
    EXPECT_EQ(sm.SponsorObjectId(), "");
    EXPECT_EQ(sm.BaseRankingObjectId(), "");
    EXPECT_EQ(sm.SessionToken(), "");
    EXPECT_FLOAT_EQ(sm.BgmValue(), 0.8f);
    EXPECT_FLOAT_EQ(sm.SeValue(), 0.8f);
    EXPECT_TRUE(sm.IsVibration());
    EXPECT_TRUE(sm.IsNotification());
    EXPECT_EQ(sm.LanguageCode(), 1);
    EXPECT_TRUE(sm.WorldPlayDic().empty());
    EXPECT_EQ(sm.WorldClearCount(), 0);
    EXPECT_FALSE(sm.WorldRecommendIsNotCompleted());
    EXPECT_FALSE(sm.WorldNewIsNotCompleted());
    EXPECT_EQ(sm.StaminaScore(), 5);
    // Doubles the flag from 1 to 512, which tests ten single bits one at a time.
    for (int32_t flag = 1; flag <= 512; flag <<= 1) EXPECT_FALSE(sm.IsProgressFlag(flag));

    // Unused slots are complete records with a code of their own rather than empty entries, so
    // code that reads a slot needs no special case for a fresh save.
    ASSERT_EQ(sm.SlotDataAry().size(), 30u);
    for (const SaveManager::SlotData& sd : sm.SlotDataAry()) {
        EXPECT_TRUE(IsCode(sd.code)) << sd.code;
        EXPECT_EQ(sd.stageName, "MY STAGE");
        EXPECT_EQ(sd.editorName, "");
        EXPECT_EQ(sd.editStageObjId, "");
        EXPECT_EQ(sd.stageData, StageDataModel::GetNullDataString());
        EXPECT_EQ(sd.clearStep, 0);
    }
    using MT = StageDataModel::MAP_TYPE;
    // Compared position by position, so the order of this table matters as much as its content.
    const StageDataModel::MapData expected[] = {
        {MT::NUMBER, false, -1}, {MT::NUMBER, false, 0}, {MT::NUMBER, false, 1}, {MT::BLOCK, true, 0},
        {MT::BLOCK, false, 0},   {MT::BOLT, false, 0},   {MT::SWITCH, false, 0}, {MT::ZERO, false, 0},
    };
    ASSERT_EQ(sm.TemplateList().size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(sm.TemplateList()[i].IsSame(&expected[i])) << i;
    // Reading never creates the file.
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(sm.TakeDamagedNotice());
}

TEST_F(SaveManagerTest, DefaultLanguageFollowsTheDevice) {
    // Has to come before Load, which works out the default. SetUp chose English, which gives code
    // 1; the Japanese locale gives 2, and the texts object has to agree with the store.
    engine::SystemLocale::SetLanguage("ja_JP.UTF-8");
    EXPECT_EQ(Load().LanguageCode(), 2);
    EXPECT_EQ(game->texts.GetCode(), LocalizedManager::CODE::JA);
}

TEST_F(SaveManagerTest, PerStageKeysUseThreeDigitIndexes) {
    SaveManager& sm = Load();
    sm.SetUnlockStage(12);
    sm.SetBestStepScore(100, 17);
    sm.SetBestStepScore(1, 3);
    // The index is the level minus one, padded with zeros to three digits: 12 becomes 011 and 100
    // becomes 099. A save already written depends on this form, as its entries are found by these
    // keys.
    EXPECT_EQ(SaveManager::UnlockStageKey(12), "unlock_stage_011");
    EXPECT_EQ(SaveManager::BestStepScoreKey(100), "best_step_score_099");

    // Stored reads through its own connection while the store is still open, so finding the value
    // shows that the setter wrote at once and did not wait for a close.
    auto unlock = Stored("unlock_stage_011", TYPE::BOOL);
    ASSERT_EQ(unlock.status, READ::OK);
    EXPECT_TRUE(unlock.value.boolean);
    auto best = Stored("best_step_score_099", TYPE::INT);
    ASSERT_EQ(best.status, READ::OK);
    EXPECT_EQ(best.value.integer, 17);
    EXPECT_EQ(Stored("best_step_score_000", TYPE::INT).value.integer, 3);

    // Levels of 0 and below share the entry of level 1.
    EXPECT_EQ(sm.GetBestStepScore(0), 3);
    EXPECT_EQ(sm.GetBestStepScore(-4), 3);

    // This is the same object as sm: Load initialises it again from the folder, so the checks
    // below see what the file gave back.
    SaveManager& again = Load();
    EXPECT_TRUE(again.GetUnlockStage(12));
    // Unlocking a stage opens that stage alone, not the one after it.
    EXPECT_FALSE(again.GetUnlockStage(13));
    EXPECT_EQ(again.GetBestStepScore(100), 17);
}

TEST_F(SaveManagerTest, TotalNeedsEveryStageAndCapsEachAt100) {
    SaveManager& sm = Load();
    // 98 stages get 10 and stage 7 gets 250. Stage 100 still has 0, so the total stays 0 instead
    // of showing a partial sum.
    for (int level = 1; level <= 99; ++level) sm.SetBestStepScore(level, level == 7 ? 250 : 10);
    EXPECT_EQ(sm.GetClearStageNum(), 99);
    EXPECT_EQ(sm.GetTotalStepScore(), 0);
    sm.SetBestStepScore(100, 40);
    EXPECT_EQ(sm.GetClearStageNum(), 100);
    // 98 * 10 is 980, the 250 of stage 7 counts as 100, and stage 100 adds 40: 1120 in all.
    EXPECT_EQ(sm.GetTotalStepScore(), 98 * 10 + 100 + 40);
    EXPECT_EQ(Load().GetTotalStepScore(), 98 * 10 + 100 + 40);

    // Each 5000 counts as 100, and 100 stages make 10000. This also shows that the setter does not
    // compare with the old score: a worse value replaces a better one, so the caller has to decide
    // what is best.
    for (int level = 1; level <= 100; ++level) sm.SetBestStepScore(level, 5000);
    EXPECT_EQ(sm.GetTotalStepScore(), 10000);
}

TEST_F(SaveManagerTest, ProgressFlagsOnlyAccumulate) {
    SaveManager& sm = Load();
    sm.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
    // Repeating a flag must leave the stored value at 1. The bits are combined, not added, which
    // would give 2.
    sm.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD);
    EXPECT_EQ(Stored("progress_flags", TYPE::INT).value.integer, 1);
    sm.DoneProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD);
    // 1 combined with 4 gives 5. The bit between them stays clear, as the next check shows.
    EXPECT_EQ(Stored("progress_flags", TYPE::INT).value.integer, 5);
    EXPECT_FALSE(sm.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    // With several bits in the mask, one that is set is enough: of these two only
    // PROGRESS_UNLOCK_WORLD is. A caller that needs both has to ask for each separately.
    EXPECT_TRUE(sm.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_TRUE(Load().IsProgressFlag(SaveManager::PROGRESS_READ_UNLOCK_WORLD));
}

TEST_F(SaveManagerTest, NameSettersStoreTheConvertedNameButKeepTheTypedOne) {
    SaveManager& sm = Load();
    // The hyphen is not allowed in a name, so the file gets the default name while memory keeps
    // the typed text until the next load.
    sm.SetPlayerName("Ta-ro");
    EXPECT_EQ(sm.PlayerName(), "Ta-ro");
    EXPECT_EQ(Stored("player_name", TYPE::TEXT).value.text, "VANTILE");
    // A valid player name has to be set first, because the refused sponsor name below falls back
    // to it.
    sm.SetPlayerName("Taro");
    sm.SetSponsorName("Big Sponsor");  // a space is not allowed: the file gets the player name
    EXPECT_EQ(sm.SponsorName(), "Big Sponsor");
    EXPECT_EQ(Stored("sponsor_name", TYPE::TEXT).value.text, "Taro");

    // After a new load the typed sponsor name is gone, and the stored fallback is what the game
    // shows.
    SaveManager& again = Load();
    EXPECT_EQ(again.PlayerName(), "Taro");
    EXPECT_EQ(again.SponsorName(), "Taro");
}

TEST_F(SaveManagerTest, StoredNamesAreRepairedOnLoad) {
    // Store writes past the conversion in the setters, so Load has to repair the names itself.
    // Letters outside the allowed set and an empty text both end as the default.
    Store("player_name", SaveFile::Value::Text("たろう"));
    Store("sponsor_name", SaveFile::Value::Text(""));
    SaveManager& sm = Load();
    EXPECT_EQ(sm.PlayerName(), "VANTILE");
    EXPECT_EQ(sm.SponsorName(), "VANTILE");
}

TEST_F(SaveManagerTest, EverySetterWritesItsKeyAndSurvivesARestart) {
    SaveManager& sm = Load();
    // The values set here all differ from the fresh-install defaults, so a setter that failed to
    // write its key would be noticed after the reload.
    sm.SetAccountObjectId("acc1");
    sm.SetSponsorObjectId("sp1");
    sm.SetBaseRankingObjectId("rk1");
    sm.SetSessionToken("tok-secret");
    sm.SetBgmValue(0.25f);
    sm.SetSeValue(0.5f);
    sm.SetVibration(false);
    sm.SetNotification(false);
    sm.SetLanguageCode(2);
    sm.SetWorldClearCount(9);
    sm.SetWorldRecommendIsNotCompleted(true);
    sm.SetWorldNewIsNotCompleted(true);
    sm.SetStaminaScore(100);

    SaveManager& again = Load();
    EXPECT_EQ(again.AccountObjectId(), "acc1");
    EXPECT_EQ(again.SponsorObjectId(), "sp1");
    EXPECT_EQ(again.BaseRankingObjectId(), "rk1");
    EXPECT_EQ(again.SessionToken(), "tok-secret");
    EXPECT_FLOAT_EQ(again.BgmValue(), 0.25f);
    EXPECT_FLOAT_EQ(again.SeValue(), 0.5f);
    EXPECT_FALSE(again.IsVibration());
    EXPECT_FALSE(again.IsNotification());
    EXPECT_EQ(again.LanguageCode(), 2);
    EXPECT_EQ(again.WorldClearCount(), 9);
    EXPECT_TRUE(again.WorldRecommendIsNotCompleted());
    EXPECT_TRUE(again.WorldNewIsNotCompleted());
    EXPECT_EQ(again.StaminaScore(), 100);
    // This exact spelling is the key in the file. With another one, the setting in saves already
    // written would no longer be found.
    EXPECT_EQ(Stored("setting_is_viberation", TYPE::BOOL).status, READ::OK);
    EXPECT_EQ(Stored("session_token", TYPE::TEXT).value.text, "tok-secret");
}

TEST_F(SaveManagerTest, WorldFiltersExistOnlyForRecommendedAndNew) {
    SaveManager& sm = Load();
    // These two pages have no key for the filter, so setting it must be ignored without an error
    // and without creating a file.
    sm.SetWorldIsNotCompleted(WorldPage::MARK, true);
    sm.SetWorldIsNotCompleted(WorldPage::SEARCH, true);
    EXPECT_FALSE(FileExists(path));
    // Both keys go straight into the file, so the getters below test how Load maps a key to its
    // page without help from the setters.
    Store("world_recommend_is_not_completed", SaveFile::Value::Bool(true));
    Store("world_new_is_not_completed", SaveFile::Value::Bool(true));
    SaveManager& again = Load();
    EXPECT_TRUE(again.GetWorldIsNotCompleted(WorldPage::RECOMMEND));
    EXPECT_TRUE(again.GetWorldIsNotCompleted(WorldPage::NEW));
    EXPECT_FALSE(again.GetWorldIsNotCompleted(WorldPage::MARK));
    EXPECT_FALSE(again.GetWorldIsNotCompleted(WorldPage::SEARCH));
    again.SetWorldIsNotCompleted(WorldPage::NEW, false);
    EXPECT_FALSE(Stored("world_new_is_not_completed", TYPE::BOOL).value.boolean);
}

TEST_F(SaveManagerTest, DeleteAllDataRemovesTheFileAndRestoresDefaults) {
    SaveManager& sm = Load();
    sm.SetUnlockStage(5);
    sm.SetBestStepScore(5, 12);
    sm.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT);
    sm.SetPlayerName("Hanako");
    sm.SetSessionToken("t");
    // Works on a copy, so the changed step reaches the store through SetSlotData.
    SaveManager::SlotData sd = *sm.GetSlotData(4);
    sd.clearStep = 9;
    sm.SetSlotData(4, sd);
    // Without a file at this point, the checks after the deletion would pass without proving
    // anything.
    ASSERT_TRUE(FileExists(path));

    sm.DeleteAllData();
    EXPECT_FALSE(FileExists(path));
    // The write-ahead log has to go with the database, since it can still hold content of the
    // deleted save.
    EXPECT_FALSE(FileExists(path + "-wal"));
    // Asked of the same object with no Load in between, so the deletion itself has to put memory
    // back to the defaults.
    EXPECT_FALSE(sm.GetUnlockStage(5));
    EXPECT_TRUE(sm.GetUnlockStage(1));
    EXPECT_EQ(sm.GetBestStepScore(5), 0);
    EXPECT_FALSE(sm.IsProgressFlag(SaveManager::PROGRESS_UNLOCK_EDIT));
    EXPECT_EQ(sm.PlayerName(), "VANTILE");
    EXPECT_EQ(sm.SessionToken(), "");
    EXPECT_EQ(sm.GetSlotData(4)->clearStep, 0);

    // The next write starts a new file.
    sm.SetLanguageCode(2);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(Load().LanguageCode(), 2);
}

TEST_F(SaveManagerTest, FileIsWalAndPrivate) {
    // The write is needed to create the file, as Load alone leaves the folder empty.
    Load().SetStaminaScore(3);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask keeps only the permission bits. 0600 lets the owner read and write and gives nobody
    // else access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    SaveFile file;
    ASSERT_TRUE(file.Open(path).ok());
    // WAL survives in the header, so every later open uses it too.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char header[20] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
    std::fclose(f);
    EXPECT_EQ(header[18], 2);  // file format write version 2 = WAL
    // The byte for the read version. With a rollback journal, both bytes would be 1.
    EXPECT_EQ(header[19], 2);
}

TEST_F(SaveManagerTest, SecretsNeverReachTheLog) {
    // A data folder behind a link to nothing: opening finds no file, and the first write fails to
    // make the folder, so it logs.
    ASSERT_EQ(::symlink((dir + "/nowhere/at-all").c_str(), (dir + "/link").c_str()), 0);
    // The folder below the broken link cannot be made by any user, whereas a folder without write
    // permission would not stop a test run as root.
    game->save.InitAt(dir + "/link/sub");
    // A missing file is no error, and no write has been tried yet, so the state starts as SAVING.
    ASSERT_EQ(game->save.SaveState(), SaveManager::SAVE_STATE::SAVING);
    game->save.SetSessionToken("s3cr3t-value");
    EXPECT_TRUE(LogMentions("session_token"));
    // The log may name the key but not its value. The failed write also leaves the token in
    // memory, so the session can go on.
    EXPECT_FALSE(LogMentions("s3cr3t-value"));
    EXPECT_EQ(game->save.SessionToken(), "s3cr3t-value");
    // The failed write is not taken for a kept one: the state says so, for the next screen.
    EXPECT_EQ(game->save.SaveState(), SaveManager::SAVE_STATE::UNWRITABLE);
    // A folder that cannot be made gives UNWRITABLE rather than DISK_FULL, and its notice can
    // likewise be taken once.
    EXPECT_EQ(game->save.TakeSaveStateNotice(), SaveManager::SAVE_STATE::UNWRITABLE);
    EXPECT_EQ(game->save.TakeSaveStateNotice(), std::nullopt);
}

}  // namespace
