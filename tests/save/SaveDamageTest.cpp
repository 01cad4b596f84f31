// Damaged saves: a file that is not a save is kept aside, a bad key reads as its own default only.
#include <sqlite3.h>

#include <fstream>

#include "SaveTestSupport.h"

namespace {

using savetest::FileExists;
using TYPE = SaveFile::TYPE;
using READ = SaveFile::READ;

// Spoils a save as raw bytes or through SQL, loads it and checks how much survives. A file that
// cannot be taken for a save is moved aside under a name given once as a notice, and a new save
// starts at the old path. A faulty entry costs only its own value, and the file stays where it is.
// A further Load plays the next start of the game and shows that later writes reached the disk.
class SaveDamageTest : public savetest::SaveFixture {
protected:
    // The old content is dropped, so the file holds exactly these bytes, and the stream closes on
    // return, before the load that follows.
    void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
};

TEST_F(SaveDamageTest, UnreadableFileIsKeptAsideAndTheGameStartsFresh) {
    // A SQLite file opens with a fixed text header, which a run of one repeated byte cannot match.
    const std::string garbage(5000, '\x5a');
    WriteBytes(path, garbage);
    SaveManager& sm = Load();
    EXPECT_TRUE(sm.GetUnlockStage(1));
    EXPECT_EQ(sm.StaminaScore(), 5);

    auto notice = sm.TakeDamagedNotice();
    ASSERT_TRUE(notice);
    // rfind from position 0 matches only at the start. The notice is a bare file name, which is
    // why the folder is put in front of it below.
    EXPECT_EQ(notice->rfind("SaveFile.sqlite.damaged-", 0), 0u) << *notice;
    EXPECT_FALSE(sm.TakeDamagedNotice());  // told once
    EXPECT_EQ(ReadBytes(dir + "/" + *notice), garbage);
    EXPECT_TRUE(LogMentions(*notice));

    sm.SetStaminaScore(2);
    SaveManager& again = Load();
    EXPECT_FALSE(again.TakeDamagedNotice());
    EXPECT_EQ(again.StaminaScore(), 2);
}

TEST_F(SaveDamageTest, TruncatedSaveIsKeptAside) {
    SaveManager& sm = Load();
    for (int level = 1; level <= 100; ++level) sm.SetBestStepScore(level, level);
    sm.DeleteSlotData(0);                   // a large entry, so the file spans many pages
    game->save.InitAt(dir + "/elsewhere");  // closing the last connection folds the WAL in
    const std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 8192u);
    // The header at the start survives and the later pages are lost, so looking at the first bytes
    // alone would not reveal this damage. Of 40960 bytes, for example, 20580 remain.
    WriteBytes(path, bytes.substr(0, bytes.size() / 2 + 100));

    SaveManager& again = Load();
    auto notice = again.TakeDamagedNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(FileExists(dir + "/" + *notice));
    again.SetStaminaScore(1);
    // A second connection reads the value from the file itself, not from the manager's memory.
    SaveFile check;
    EXPECT_TRUE(check.Open(path).ok());
    EXPECT_EQ(check.Read("stamina_score", TYPE::INT).value.integer, 1);
}

TEST_F(SaveDamageTest, ReadableEntriesOfAMisidentifiedFileAreCarriedOver) {
    Load().SetBestStepScore(3, 21);
    game->save.SetPlayerName("Keep");
    // This changes only the mark in the header that says whose file it is. The entries stay
    // readable, so they can move to the new save.
    Exec("PRAGMA application_id = 7");
    SaveManager& sm = Load();
    ASSERT_TRUE(sm.TakeDamagedNotice());
    EXPECT_EQ(sm.GetBestStepScore(3), 21);
    EXPECT_EQ(sm.PlayerName(), "Keep");
}

TEST_F(SaveDamageTest, EmptyFileIsAFreshSave) {
    // SQLite takes a file of no length for a new database, so there is nothing to move aside and
    // no notice.
    WriteBytes(path, "");
    SaveManager& sm = Load();
    EXPECT_FALSE(sm.TakeDamagedNotice());
    sm.SetStaminaScore(4);
    EXPECT_EQ(Load().StaminaScore(), 4);
}

TEST_F(SaveDamageTest, WronglyTypedKeysReadAsTheirOwnDefaultOnly) {
    SaveManager& sm = Load();
    sm.SetStaminaScore(3);
    sm.SetPlayerName("Sakura");
    sm.SetBestStepScore(2, 40);
    sm.SetUnlockStage(2);
    struct Case {
        const char* key;
        SaveFile::Value value;
    };
    // The numbers in the keys count from 0, so best_step_score_000 belongs to level 1. Level 2
    // keeps its 40 and shows that the fault does not spread.
    const Case cases[] = {
        {"setting_bgm_value", SaveFile::Value::Text("loud")},  {"setting_is_viberation", SaveFile::Value::Int(0)},
        {"best_step_score_000", SaveFile::Value::Float(2.5f)}, {"unlock_stage_000", SaveFile::Value::Text("no")},
        {"edit_slot_ary", SaveFile::Value::TextList({"{}"})},  {"world_play_list", SaveFile::Value::Int(1)},
        {"edit_template_list", SaveFile::Value::Bool(true)},
    };
    for (const Case& c : cases) Store(c.key, c.value);
    // Values of the right type name but not of that shape.
    Exec("INSERT OR REPLACE INTO entries VALUES('progress_flags', 'int', 'lots')");
    // 5000000000 is a whole number but exceeds 2147483647, so it does not fit a 32-bit int and the
    // count reads as 0.
    Exec("INSERT OR REPLACE INTO entries VALUES('world_clear_count', 'int', 5000000000)");
    // Here the value would do, but "colour" is no type name the save knows.
    Exec("INSERT OR REPLACE INTO entries VALUES('setting_se_value', 'colour', 1)");

    SaveManager& again = Load();
    EXPECT_FALSE(again.TakeDamagedNotice());
    EXPECT_FLOAT_EQ(again.BgmValue(), 0.8f);
    // The entry holds the integer 0. Reading it as a flag would give false, so true shows that the
    // default was used.
    EXPECT_TRUE(again.IsVibration());
    EXPECT_EQ(again.GetBestStepScore(1), 0);
    EXPECT_TRUE(again.GetUnlockStage(1));
    // The stored list has a single element, yet the full set of 30 slots comes back.
    EXPECT_EQ(again.SlotDataAry().size(), 30u);
    EXPECT_TRUE(again.WorldPlayDic().empty());
    EXPECT_EQ(again.TemplateList().size(), 8u);
    EXPECT_EQ(again.IsProgressFlag(0x7fffffff), false);
    EXPECT_EQ(again.WorldClearCount(), 0);
    EXPECT_FLOAT_EQ(again.SeValue(), 0.8f);
    // Everything else is intact.
    EXPECT_EQ(again.StaminaScore(), 3);
    EXPECT_EQ(again.PlayerName(), "Sakura");
    EXPECT_EQ(again.GetBestStepScore(2), 40);
    EXPECT_TRUE(again.GetUnlockStage(2));
    for (const Case& c : cases) EXPECT_TRUE(LogMentions(c.key)) << c.key;
    EXPECT_TRUE(LogMentions("progress_flags"));
    EXPECT_TRUE(LogMentions("setting_se_value"));
    // The faulty entries stay in the file until their setters replace them.
    EXPECT_EQ(Stored("setting_bgm_value", TYPE::TEXT).value.text, "loud");
    again.SetBgmValue(0.3f);
    EXPECT_FLOAT_EQ(Load().BgmValue(), 0.3f);
}

TEST_F(SaveDamageTest, ForeignDatabaseIsNotTakenForASave) {
    // This is a sound SQLite database, so it opens without trouble and is turned away for what it
    // holds.
    Exec("CREATE TABLE other(x)");
    SaveManager& sm = Load();
    ASSERT_TRUE(sm.TakeDamagedNotice());
    sm.SetStaminaScore(2);
    EXPECT_EQ(Load().StaminaScore(), 2);
}

}  // namespace
