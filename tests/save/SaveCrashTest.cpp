// A writer killed at random moments loses no write it had finished, and the file stays sound.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "SaveTestSupport.h"

namespace {

using TYPE = SaveFile::TYPE;

// A forked child writes numbered keys and reports each index through a pipe once its writes have
// returned; the parent kills it at a random moment, reopens the file and reads back every index
// reported. SIGKILL cannot be caught, so the child gets no chance to tidy up. The write under way
// at that moment may be lost, but a reported one may not. All rounds share one file, so later
// writers start from a save that a kill left behind.
constexpr int _ROUNDS = 4;
// Far above the 150 writes after which the latest kill is due, so the writer is still busy when
// the signal comes.
constexpr int _MAX_WRITES = 20000;
// The longest silence the parent accepts, so a stuck writer fails the test instead of hanging it.
constexpr int _POLL_TIMEOUT_MS = 10000;

// The round is part of the key, so a key left by an earlier round cannot stand in for a lost one.
std::string KeyOf(int round, int i) { return "crash_" + std::to_string(round) + "_" + std::to_string(i); }

// Child: write keys one by one and report each finished write on the pipe.
[[noreturn]] void Writer(const std::string& path, int round, int fd) {
    SaveFile file;
    if (!file.Open(path).ok()) _exit(3);
    for (int i = 0; i < _MAX_WRITES; ++i) {
        if (!file.Write(KeyOf(round, i), SaveFile::Value::Int(i)).empty()) _exit(4);
        // Alternate with a larger record so commits differ in size.
        if (i % 5 == 0 &&
            !file.Write("crash_list", SaveFile::Value::TextList(std::vector<std::string>(40, KeyOf(round, i)))).empty())
            _exit(4);
        // Sent only after this turn's writes have returned. Sending it earlier would promise a
        // write that the kill could still undo.
        int32_t done = i;
        if (write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(5);
    }
    _exit(0);
}

class SaveCrashTest : public savetest::SaveFixture {};

TEST_F(SaveCrashTest, KilledWriterLosesNoReportedWrite) {
    const unsigned seed = std::random_device{}();
    std::mt19937 rng(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (int round = 0; round < _ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(path, round, fds[1]);
        }
        // With this copy open, the parent would never see the pipe end if the writer stopped
        // early, and would sit out the timeout.
        close(fds[1]);
        const int killAfter = std::uniform_int_distribution<int>(1, 150)(rng);
        const int extraMicros = std::uniform_int_distribution<int>(0, 3000)(rng);
        int lastDone = -1;
        bool killed = false;
        auto readReport = [&](int timeoutMs) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
            int32_t done = 0;
            if (read(fds[0], &done, sizeof done) != static_cast<ssize_t>(sizeof done)) return false;
            lastDone = done;
            return true;
        };
        while (!killed) {
            if (!readReport(_POLL_TIMEOUT_MS)) break;
            // Indexes start at 0, so lastDone + 1 is the number of finished turns: with killAfter
            // 10 the kill follows the report of index 9.
            if (lastDone + 1 >= killAfter) {
                usleep(static_cast<useconds_t>(extraMicros));  // land somewhere inside a later write
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        // Reached after a timeout or a closed pipe; it makes sure that waitpid below returns.
        if (!killed) kill(pid, SIGKILL);
        // Reports already in the pipe count as finished writes too.
        while (readReport(0)) {}
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        ASSERT_GE(lastDone, killAfter - 1);

        SaveFile file;
        const SaveFile::OpenResult opened = file.Open(path);
        ASSERT_TRUE(opened.ok()) << opened.error;
        ASSERT_TRUE(opened.damagedPath.empty());
        for (int i = 0; i <= lastDone; ++i) {
            const SaveFile::ReadResult r = file.Read(KeyOf(round, i), TYPE::INT);
            ASSERT_EQ(r.status, SaveFile::READ::OK) << "round " << round << " write " << i << " of " << lastDone;
            ASSERT_EQ(r.value.integer, i);
        }
        // The list is first written in turn 0, before that turn's report, so it exists whenever
        // any report came through.
        EXPECT_EQ(file.Read("crash_list", TYPE::TEXT_LIST).status, SaveFile::READ::OK);
    }
}

}  // namespace
