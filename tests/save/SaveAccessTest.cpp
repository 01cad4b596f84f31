// Saves that are read but never written: a newer version's file, a non-file where the save
// belongs, a read-only file or folder. Each leaves what is on disk as it was and says so.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "SaveTestSupport.h"

namespace {

using savetest::FileExists;
using STATE = SaveManager::SAVE_STATE;

// Puts something in the way of saving, loads the game over it, calls setters and checks that
// values change in memory while the disk stays as it was. The order matters: the save is made and
// closed, then altered, its bytes are noted, and they are compared only after the save is closed
// again. The permission cases load in a forked child without root's rights, which sends what it
// saw back through a pipe.
class SaveAccessTest : public savetest::SaveFixture {
protected:
    // A save holding a known best score and name, closed so the whole of it is in the file.
    void MakeSave() {
        SaveManager& sm = Load();
        sm.SetBestStepScore(3, 21);
        sm.SetPlayerName("Keep");
        // SQLite may keep recent commits in the -wal file until the last connection closes.
        // Without this, the byte comparisons of the main file could miss them.
        CloseSave();
        ASSERT_FALSE(FileExists(path + "-wal"));
    }
};

TEST_F(SaveAccessTest, ANewerVersionsSaveIsReadAndNeverWritten) {
    MakeSave();
    // The version is part of the file itself, so it is changed before the bytes are noted.
    Exec("PRAGMA user_version = 2");
    const std::string before = ReadBytes(path);

    SaveManager& sm = Load();
    EXPECT_EQ(sm.SaveState(), STATE::NEWER_VERSION);
    EXPECT_EQ(sm.GetBestStepScore(3), 21);
    EXPECT_EQ(sm.PlayerName(), "Keep");
    // The score goes from 21 to 5 in memory only; the second load below finds 21 again.
    sm.SetBestStepScore(3, 5);
    sm.SetStaminaScore(1);
    EXPECT_EQ(sm.GetBestStepScore(3), 5) << "play goes on in memory";
    sm.DeleteAllData();
    EXPECT_EQ(sm.TakeSaveStateNotice(), STATE::NEWER_VERSION);
    EXPECT_EQ(sm.TakeSaveStateNotice(), std::nullopt) << "told once";
    EXPECT_FALSE(sm.TakeDamagedNotice()) << "not damage: nothing is moved aside";
    CloseSave();
    EXPECT_EQ(ReadBytes(path), before);

    SaveManager& again = Load();
    EXPECT_EQ(again.GetBestStepScore(3), 21);
    EXPECT_EQ(again.TakeSaveStateNotice(), STATE::NEWER_VERSION) << "told again on the next start";
}

TEST_F(SaveAccessTest, WhatStandsWhereTheSaveBelongsIsLeftAndNothingIsSaved) {
    const struct {
        const char* name;
        void (*make)(const std::string& path);
        // What lstat must find afterwards. It tells a link left in place from one replaced by an
        // ordinary file.
        bool isLink;
    } cases[] = {
        {"a directory", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, false},
        {"a link to itself", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); }, true},
        {"two links to each other",
         [](const std::string& p) {
             // Following the path leads to the other link and back again until the system gives
             // up, though neither link names itself.
             ASSERT_EQ(::symlink((p + ".other").c_str(), p.c_str()), 0);
             ASSERT_EQ(::symlink(p.c_str(), (p + ".other").c_str()), 0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make(path);
        SaveManager& sm = Load();
        EXPECT_EQ(sm.SaveState(), STATE::UNWRITABLE);
        EXPECT_EQ(sm.StaminaScore(), 5) << "the game starts from defaults";
        sm.SetStaminaScore(2);
        sm.SetUnlockStage(2);
        sm.DeleteAllData();
        EXPECT_EQ(sm.TakeSaveStateNotice(), STATE::UNWRITABLE);
        EXPECT_FALSE(sm.TakeDamagedNotice());
        CloseSave();
        struct stat st {};
        // lstat looks at the entry itself, where stat would follow the looping links and fail.
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.isLink);
        if (!c.isLink) {
            EXPECT_TRUE(std::filesystem::is_empty(path)) << "nothing was written into the directory";
        }
        EXPECT_FALSE(FileExists(path + "-wal"));
    }
}

// What a save opened by an unprivileged player shows, read in a child process: the folder and
// file permissions of a real read-only folder hold only for such a player, not for root.
struct SeenSave {
    // The -1 values mean "not reported", so a child that ended early cannot pass for one that saw
    // 21 and then 5.
    int state = -1;
    int bestStep3 = -1;
    int bestAfterWrite = -1;
    std::string name;
};

// Opens the save in a child because a process that has given up root with setuid cannot take it
// back, and the tests after this one may need it. The answer is one line of text: state, best
// score, best score after a write, name.
SeenSave OpenAsUnprivileged(const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group. _exit leaves without running the exit handlers and flushing the buffers that fork
        // copied from the test.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        GameServices player(dir, 1);
        SaveManager& sm = player.save;
        sm.InitAt(dir);
        const int state = static_cast<int>(sm.SaveState());
        const int best = sm.GetBestStepScore(3);
        sm.SetBestStepScore(3, 5);
        char line[256];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %s", state, best, sm.GetBestStepScore(3),
                                    sm.PlayerName().c_str());
        if (::write(fds[1], line, static_cast<size_t>(n)) != n) ::_exit(4);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    // read returns 0 only when every write end is closed, so the parent has to close its own copy
    // first or this loop would never end.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    SeenSave seen;
    char name[128] = {};
    // %127s leaves room for the closing zero in name and stops at white space, so this works for
    // one-word names such as "Keep". With an empty name only three values are read and seen.name
    // stays empty.
    if (std::sscanf(out.c_str(), "%d %d %d %127s", &seen.state, &seen.bestStep3, &seen.bestAfterWrite, name) == 4)
        seen.name = name;
    return seen;
}

TEST_F(SaveAccessTest, AReadOnlySaveIsOpenedReadOnlyAndLeftAsItIs) {
    const struct {
        const char* name;
        // 0500 lets the owner list and enter the folder but create nothing in it, so no -wal file
        // can appear beside the save. 0400 bars writing to the save itself.
        mode_t folderMode;
        mode_t fileMode;
    } cases[] = {
        {"read-only folder", 0500, 0600},
        {"read-only file", 0700, 0400},
        {"both", 0500, 0400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        MakeSave();
        const std::string before = ReadBytes(path);
        // Files made by root belong to root. They are handed to the user the child becomes, so
        // that the owner bits set below are the ones that apply to it.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.folderMode), 0);

        // The folder gets its write bit back straight after the child, or the next round could not
        // clear it.
        const SeenSave seen = OpenAsUnprivileged(dir);
        ::chmod(dir.c_str(), 0700);
        EXPECT_EQ(seen.state, static_cast<int>(STATE::READ_ONLY));
        EXPECT_EQ(seen.bestStep3, 21) << "the intact save is read";
        EXPECT_EQ(seen.name, "Keep");
        EXPECT_EQ(seen.bestAfterWrite, 5) << "play goes on in memory";
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_FALSE(FileExists(path + "-wal"));
    }
}

}  // namespace
