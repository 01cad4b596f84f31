// The SQLite write-ahead log under constant reads: it must not keep what a burst of writes left.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "store/SqliteStore.h"

namespace {

using namespace std::chrono_literals;

// Six readers that overlap all the time, so SQLite's own checkpoints can never start the log afresh.
class EndlessReaders {
public:
    explicit EndlessReaders(store::ObjectStore& s) {
        for (int r = 0; r < 6; ++r) {
            _threads.emplace_back([this, &s] {
                store::Query q;
                q.className = "EditStage";
                q.where = {{store::Condition::Kind::EQUALS, "isDelete", false, {}, {}}};
                q.limit = 20;
                while (!_stop) {
                    if (!s.Find(q)) ++_failures;
                }
            });
        }
    }
    ~EndlessReaders() { Stop(); }
    // Stops them; answers how many reads failed.
    int Stop() {
        _stop = true;
        for (auto& t : _threads) t.join();
        _threads.clear();
        return _failures;
    }

private:
    std::atomic<bool> _stop{false};
    std::atomic<int> _failures{0};
    std::vector<std::thread> _threads;
};

class SqliteLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = store::SqliteStore::Open(path, 8);
        ASSERT_TRUE(opened.Ok()) << opened.Error().message;
        _store = std::move(opened.Value());
    }
    store::ObjectStore& S() { return *_store; }

    storetest::TempDir dir;
    const std::string path = dir.Path() + "/store.sqlite";

private:
    std::unique_ptr<store::ObjectStore> _store;
};

TEST_F(SqliteLogTest, TheLogIsResetWhileReadersNeverStop) {
    store::ObjectStore& s = S();

    EndlessReaders readers(s);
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
    EXPECT_EQ(readers.Stop(), 0);
    EXPECT_EQ(writeFailures.load(), 0);
    EXPECT_LT(settled, RESET) << "the log held " << afterBurst << " bytes after the burst";
}

// A write load far past what the log may hold, under readers that never stop: the log's file
// never grows past its documented bound, however fast the writes come.
TEST_F(SqliteLogTest, TheLogStaysWithinItsBoundUnderConstantWritesAndReads) {
    store::ObjectStore& s = S();

    EndlessReaders readers(s);
    std::atomic<bool> stop{false};
    std::atomic<uintmax_t> peak{0};
    std::thread watcher([&] {
        while (!stop) {
            std::error_code ec;
            const auto n = std::filesystem::file_size(path + "-wal", ec);
            if (!ec && n > peak) peak = n;
            std::this_thread::sleep_for(1ms);
        }
    });
    // Many creates in flight at once, as an event-driven front end sends them: large batches.
    constexpr int CREATES = 24000;
    std::mutex mutex;
    std::condition_variable answeredWake;
    int answered = 0, writeFailures = 0;
    for (int i = 0; i < CREATES; ++i) {
        // A long layout text fills a row and its index entry (the stage's texts would spend the
        // test's time in the trigram index instead).
        const std::string data = std::to_string(i) + std::string(3000, char('a' + i % 26));
        s.CreateThen("EditStage", {{"stageData", data}, {"isDelete", false}}, [&](store::StoreResult<store::Record> r) {
            std::lock_guard lock(mutex);
            if (!r) ++writeFailures;
            ++answered;
            answeredWake.notify_all();
        });
        if (i % 512 == 511) {
            // Bounded in flight, so the test's own queue does not hold the whole load.
            std::unique_lock lock(mutex);
            answeredWake.wait_for(lock, 30s, [&] { return answered >= i - 2048; });
        }
    }
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(answeredWake.wait_for(lock, 120s, [&] { return answered == CREATES; }));
    }
    stop = true;
    watcher.join();
    EXPECT_EQ(readers.Stop(), 0);
    EXPECT_EQ(writeFailures, 0);
    // Measured: about 9.7 MB, where the log went past 40 MB before the writer restarted it.
    EXPECT_LE(peak.load(), uintmax_t(store::SqliteStore::WAL_BOUND_BYTES));
}

}  // namespace
