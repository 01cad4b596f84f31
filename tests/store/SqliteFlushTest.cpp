// An answered write is flushed to disk: the log is synced before every create returns, and a batch
// of concurrent writes shares one flush. A VFS over the default one counts the syncs of the log.
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "StoreTestSupport.h"
#include "store/SqliteStore.h"

namespace {

std::atomic<int> g_logSyncs{0};
std::atomic<bool> g_failLogSyncs{false};  // the disk refuses to flush the log
sqlite3_vfs* g_base = nullptr;
sqlite3_io_methods g_methods{};

// A file of the counting VFS: the default file, followed by whether it is a log.
struct CountingFile {
    sqlite3_file base;
    bool isLog;
    // The default VFS's file follows, szOsFile bytes.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

int CountingSync(sqlite3_file* f, int flags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    if (file->isLog) ++g_logSyncs;
    if (file->isLog && g_failLogSyncs) return SQLITE_IOERR_FSYNC;
    return file->Real()->pMethods->xSync(file->Real(), flags);
}

int CountingOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CountingFile*>(f);
    file->base.pMethods = nullptr;
    const int rc = g_base->xOpen(g_base, name, file->Real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->Real()->pMethods) return rc;
    file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    // Every method but xSync forwards to the real file.
    static std::once_flag once;
    std::call_once(once, [&] {
        g_methods = *file->Real()->pMethods;
#define FORWARD(m, ...)                                                                                            \
    g_methods.m = [](sqlite3_file* x, auto... a) {                                                                 \
        return reinterpret_cast<CountingFile*>(x)->Real()->pMethods->m(reinterpret_cast<CountingFile*>(x)->Real(), \
                                                                       a...);                                      \
    }
        FORWARD(xClose);
        FORWARD(xRead);
        FORWARD(xWrite);
        FORWARD(xTruncate);
        FORWARD(xFileSize);
        FORWARD(xLock);
        FORWARD(xUnlock);
        FORWARD(xCheckReservedLock);
        FORWARD(xFileControl);
        FORWARD(xSectorSize);
        FORWARD(xDeviceCharacteristics);
        FORWARD(xShmMap);
        FORWARD(xShmLock);
        FORWARD(xShmBarrier);
        FORWARD(xShmUnmap);
        FORWARD(xFetch);
        FORWARD(xUnfetch);
#undef FORWARD
        g_methods.xSync = CountingSync;
    });
    (void)vfs;
    file->base.pMethods = &g_methods;
    return rc;
}

class SqliteFlushTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_base = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs counting = *g_base;
        counting.zName = "counting";
        counting.szOsFile = int(sizeof(CountingFile)) + g_base->szOsFile;
        counting.xOpen = CountingOpen;
        ASSERT_EQ(sqlite3_vfs_register(&counting, 1), SQLITE_OK);
    }
    static void TearDownTestSuite() {
        sqlite3_vfs_unregister(sqlite3_vfs_find("counting"));
        sqlite3_vfs_register(g_base, 1);
    }
};

TEST_F(SqliteFlushTest, EveryAnsweredWriteIsFlushedAndABatchSharesTheFlush) {
    storetest::TempDir dir;
    auto opened = store::SqliteStore::Open(dir.Path() + "/store.sqlite", 4);
    ASSERT_TRUE(opened.Ok()) << opened.Error().message;
    store::ObjectStore& s = *opened.Value();

    for (int i = 0; i < 5; ++i) {
        const int before = g_logSyncs;
        ASSERT_TRUE(s.Create("EditStage", {{"stageName", "one " + std::to_string(i)}, {"isDelete", false}}));
        EXPECT_GT(g_logSyncs, before) << "create " << i << " returned before the log was flushed";
    }

    // Concurrent writers: every write flushed, yet fewer flushes than writes.
    const int before = g_logSyncs;
    constexpr int WRITERS = 16, EACH = 20;
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&] {
            for (int i = 0; i < EACH; ++i) {
                if (!s.Create("EditStage", {{"stageName", std::string("many")}, {"isDelete", false}})) ++failures;
            }
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    const int flushes = g_logSyncs - before;
    EXPECT_GT(flushes, 0);
    EXPECT_LT(flushes, WRITERS * EACH);
}

TEST_F(SqliteFlushTest, AWriteWhoseFlushFailsIsNotAnsweredAsDoneNorIsAnyAfterIt) {
    storetest::TempDir dir;
    auto opened = store::SqliteStore::Open(dir.Path() + "/store.sqlite", 4);
    ASSERT_TRUE(opened.Ok()) << opened.Error().message;
    store::ObjectStore& s = *opened.Value();
    auto made = s.Create("EditStage", {{"stageName", "before"}, {"isDelete", false}});
    ASSERT_TRUE(made.Ok());
    const std::string id = made.Value()["objectId"];

    g_failLogSyncs = true;
    EXPECT_FALSE(s.Create("EditStage", {{"stageName", "unflushed"}, {"isDelete", false}}).Ok());
    g_failLogSyncs = false;
    // The log's pages may be gone although a later flush succeeds: no write is answered as done.
    EXPECT_FALSE(s.Create("EditStage", {{"stageName", "after"}, {"isDelete", false}}).Ok());
    EXPECT_FALSE(s.Save("EditStage", id, {{store::FieldChange::Kind::SET, "isDelete", true, 0}}).Ok());
    EXPECT_TRUE(s.Fetch("EditStage", id).Ok()) << "reads go on";
}

}  // namespace
