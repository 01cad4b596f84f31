// A full disk, at start or in play: the save is read as it is and left untouched, the player is
// told, and every change of the run waits in memory until there is space, then lands.
#include "SaveTestSupport.h"
#include "support/NoSpaceDisk.h"

namespace {

using savetest::FileExists;
using STATE = SaveManager::SAVE_STATE;
// The tests hand Update parts and multiples of this value: half of it must not bring a retry, a
// whole one must.
constexpr float RETRY = 5.0f;  // SaveManager's retry interval

// Each test runs once for each refusal listed at the bottom. The disk is filled and freed in the
// middle of a test, so the place of Fill relative to Load decides whether the store meets the full
// disk while opening or while writing.
class SaveDiskFullTest : public savetest::SaveFixture, public ::testing::WithParamInterface<nospace::Refusal> {
protected:
    // A save with two cleared stages, closed so the whole of it is in the file.
    void MakeSave() {
        SaveManager& sm = Load();
        sm.SetBestStepScore(1, 9);
        sm.SetBestStepMoves(1, "LURD");
        sm.SetBestStepScore(3, 21);
        sm.SetUnlockStage(4);
        sm.SetPlayerName("Keep");
        // Closing folds the write-ahead log into the main file. The check after it proves that
        // nothing is left outside, which the byte comparison in the first test relies on.
        CloseSave();
        ASSERT_FALSE(FileExists(path + "-wal"));
    }

    nospace::NoSpaceDisk disk;
};

TEST_P(SaveDiskFullTest, FullAtStartReadsTheSaveKeepsItAndWritesTheRunOnceThereIsSpace) {
    MakeSave();
    // Taken before the disk fills. Comparing bytes rather than values also catches a write that
    // would leave the values equal.
    const std::string before = ReadBytes(path);
    disk.Fill(GetParam());

    SaveManager& sm = Load();
    EXPECT_EQ(sm.SaveState(), STATE::DISK_FULL);
    // Taking the notice clears it, so the second call gives nullopt although the state itself is
    // still DISK_FULL.
    EXPECT_EQ(sm.TakeSaveStateNotice(), STATE::DISK_FULL);
    EXPECT_EQ(sm.TakeSaveStateNotice(), std::nullopt) << "told once";
    EXPECT_FALSE(sm.TakeDamagedNotice()) << "not damage: nothing is moved aside";
    EXPECT_EQ(sm.GetBestStepScore(1), 9) << "the stages already cleared show as cleared";
    EXPECT_EQ(sm.GetBestStepMoves(1), "LURD");
    EXPECT_EQ(sm.GetBestStepScore(3), 21);
    EXPECT_TRUE(sm.GetUnlockStage(4));
    EXPECT_EQ(sm.PlayerName(), "Keep");

    // The run: clears, a setting, a name, a stage played twice.
    sm.SetBestStepScore(5, 40);
    // Replaces the waiting 40 with 33 instead of queuing a second change. Six setter calls
    // therefore leave five keys: the score and moves of stage 5, the unlock of stage 6, the music
    // value and the name.
    sm.SetBestStepScore(5, 33);
    sm.SetBestStepMoves(5, "RRDDLU");
    sm.SetUnlockStage(6);
    sm.SetBgmValue(0.25f);
    sm.SetPlayerName("Later");
    EXPECT_EQ(sm.SaveState(), STATE::DISK_FULL);
    EXPECT_EQ(sm.WaitingCount(), 5u) << "the last value of each key waits";
    // 15 seconds in one step, so a retry is due. Its failure must change neither the state nor the
    // file, and must raise no new notice.
    sm.Update(RETRY * 3);
    EXPECT_EQ(sm.SaveState(), STATE::DISK_FULL) << "retries go on failing while the disk is full";
    EXPECT_GT(disk.Refused(), 0);
    EXPECT_EQ(ReadBytes(path), before) << "the file is untouched";
    EXPECT_EQ(sm.TakeSaveStateNotice(), std::nullopt) << "still full: not told again";

    disk.Free();
    // 2.5 seconds fall short of the interval and the next 2.5 reach it. This holds only if the
    // long step above left no surplus: with 10 of its 15 seconds carried over, the first half step
    // would already retry.
    sm.Update(RETRY / 2);
    EXPECT_EQ(sm.WaitingCount(), 5u) << "not yet time to try again";
    sm.Update(RETRY / 2);
    EXPECT_EQ(sm.SaveState(), STATE::SAVING);
    EXPECT_EQ(sm.WaitingCount(), 0u);
    // Recovery is silent: going back to SAVING raises no notice of its own.
    EXPECT_EQ(sm.TakeSaveStateNotice(), std::nullopt);

    // Closing and loading again makes the values below come from the file, not from the memory
    // that held them while the disk was full.
    CloseSave();
    SaveManager& again = Load();
    EXPECT_EQ(again.SaveState(), STATE::SAVING);
    EXPECT_EQ(again.GetBestStepScore(1), 9) << "the old content is kept";
    EXPECT_EQ(again.GetBestStepMoves(1), "LURD");
    EXPECT_EQ(again.GetBestStepScore(3), 21);
    EXPECT_TRUE(again.GetUnlockStage(4));
    EXPECT_EQ(again.GetBestStepScore(5), 33) << "every change of the run landed";
    EXPECT_EQ(again.GetBestStepMoves(5), "RRDDLU");
    EXPECT_TRUE(again.GetUnlockStage(6));
    EXPECT_FLOAT_EQ(again.BgmValue(), 0.25f);
    EXPECT_EQ(again.PlayerName(), "Later");
}

TEST_P(SaveDiskFullTest, FullInPlayKeepsWhatWasWrittenAndTheNextWriteWithSpaceLandsTheRest) {
    MakeSave();
    SaveManager& sm = Load();
    sm.SetBestStepScore(5, 30);
    ASSERT_EQ(sm.SaveState(), STATE::SAVING);

    disk.Fill(GetParam());
    sm.SetBestStepScore(6, 12);
    EXPECT_EQ(sm.SaveState(), STATE::DISK_FULL);
    EXPECT_EQ(sm.TakeSaveStateNotice(), STATE::DISK_FULL) << "told on the next screen";
    // The log names the key, whose index is one below the level, so the failed write for stage 6
    // appears as 005.
    EXPECT_TRUE(LogMentions("best_step_score_005"));
    sm.SetBestStepScore(6, 11);
    sm.SetUnlockStage(7);
    // The third waiting key. Stage 6 was set to 12 and then 11 but counts once, beside the unlock
    // and the stamina score.
    sm.SetStaminaScore(2);
    EXPECT_EQ(sm.WaitingCount(), 3u);
    // The state was DISK_FULL before these writes, so their failures are no change to tell the
    // player about.
    EXPECT_EQ(sm.TakeSaveStateNotice(), std::nullopt);
    EXPECT_EQ(sm.GetBestStepScore(6), 11) << "play goes on in memory";

    disk.Free();
    // No Update is called in this test, so the retry timer cannot have done the work: the setter
    // itself has to write the three waiting changes with its own.
    sm.SetVibration(false);  // a write before the retry interval takes the waiting ones along
    EXPECT_EQ(sm.SaveState(), STATE::SAVING);
    EXPECT_EQ(sm.WaitingCount(), 0u);
    EXPECT_TRUE(LogMentions("every waiting change is written"));

    CloseSave();
    EXPECT_FALSE(FileExists(path + "-wal")) << "the log folded back once there was space";
    SaveManager& again = Load();
    EXPECT_EQ(again.GetBestStepScore(3), 21);
    EXPECT_EQ(again.GetBestStepScore(5), 30) << "written before the disk filled";
    EXPECT_EQ(again.GetBestStepScore(6), 11);
    EXPECT_TRUE(again.GetUnlockStage(7));
    EXPECT_EQ(again.StaminaScore(), 2);
    EXPECT_FALSE(again.IsVibration());
}

TEST_P(SaveDiskFullTest, AFreshSaveOnAFullDiskIsMadeOnceThereIsSpace) {
    disk.Fill(GetParam());
    SaveManager& sm = Load();
    // Without a save file, Load meets no refusal, so the full disk first shows when a setter tries
    // to write.
    EXPECT_EQ(sm.SaveState(), STATE::SAVING) << "nothing to read, nothing tried yet";
    sm.SetBestStepScore(1, 14);
    sm.SetLanguageCode(2);
    EXPECT_EQ(sm.SaveState(), STATE::DISK_FULL);

    disk.Free();
    // One full interval brings the retry, which has to create the file as well as write both
    // waiting values.
    sm.Update(RETRY);
    EXPECT_EQ(sm.SaveState(), STATE::SAVING);
    CloseSave();
    SaveManager& again = Load();
    EXPECT_EQ(again.GetBestStepScore(1), 14);
    EXPECT_EQ(again.LanguageCode(), 2);
}

TEST_P(SaveDiskFullTest, DeletingEverythingWhileFullDropsWhatWaited) {
    MakeSave();
    SaveManager& sm = Load();
    disk.Fill(GetParam());
    sm.SetBestStepScore(6, 12);
    ASSERT_EQ(sm.WaitingCount(), 1u);
    // Deletion has to work on the full disk and clear the waiting score too. If that score stayed,
    // the retry further down would create the file again with stage 6 in it.
    sm.DeleteAllData();
    EXPECT_EQ(sm.WaitingCount(), 0u);
    EXPECT_FALSE(FileExists(path));
    // MakeSave stored 21 for this stage, so 0 shows that memory was reset together with the file.
    EXPECT_EQ(sm.GetBestStepScore(3), 0);

    disk.Free();
    sm.Update(RETRY);
    EXPECT_FALSE(FileExists(path)) << "nothing of the deleted save comes back";
}

// The lambda turns the refusal's name into the suffix of the test name. GoogleTest accepts only
// letters, digits and underscores there, and the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Refusals, SaveDiskFullTest, ::testing::Values(nospace::FULL, nospace::SHM_NO_SPACE),
                         [](const ::testing::TestParamInfo<nospace::Refusal>& c) { return std::string(c.param.name); });

}  // namespace
