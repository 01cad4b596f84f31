// The SQLite write-ahead log under constant reads: it must not keep what a burst of writes left.
#include <atomic>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "store/SqliteStore.h"

namespace {

using namespace std::chrono_literals;

TEST(SqliteLogTest, TheLogIsResetWhileReadersNeverStop) {
    storetest::TempDir dir;
    const std::string path = dir.Path() + "/store.sqlite";
    auto opened = store::SqliteStore::Open(path, 8);
    ASSERT_TRUE(opened.Ok()) << opened.Error().message;
    store::ObjectStore& s = *opened.Value();

    // Readers overlap all the time, so SQLite's own checkpoints can never start the log afresh.
    std::atomic<bool> stop{false};
    std::atomic<int> readFailures{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 6; ++r) {
        readers.emplace_back([&] {
            store::Query q;
            q.className = "EditStage";
            q.where = {{store::Condition::Kind::EQUALS, "isDelete", false, {}, {}}};
            q.limit = 20;
            while (!stop) {
                if (!s.Find(q)) ++readFailures;
            }
        });
    }
    std::vector<std::thread> writers;
    std::atomic<int> writeFailures{0};
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&] {
            for (int i = 0; i < 1500; ++i) {
                if (!s.Create("EditStage", {{"stageName", std::string(3000, 'w')}, {"isDelete", false}}))
                    ++writeFailures;
            }
        });
    }
    for (auto& t : writers) t.join();
    auto walSize = [&] {
        std::error_code ec;
        const auto n = std::filesystem::file_size(path + "-wal", ec);
        return ec ? 0 : n;
    };
    const auto afterBurst = walSize();
    // The burst wrote about 18 MB; a log past the reset size is emptied within seconds although
    // reads go on (without the reset it keeps what it has, 16 MiB or more).
    constexpr auto RESET = uintmax_t(store::SqliteStore::WAL_RESET_BYTES);
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (walSize() >= RESET && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
    const auto settled = walSize();
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(readFailures.load(), 0);
    EXPECT_EQ(writeFailures.load(), 0);
    EXPECT_LT(settled, RESET) << "the log held " << afterBurst << " bytes after the burst";
}

}  // namespace
