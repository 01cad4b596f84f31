// The answer cache: an answer only for its own query at its own version, within its memory bound.
#include "store/AnswerCache.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace {

using store::AnswerCache;

TEST(AnswerCacheTest, AnswersOnlyTheSameQueryAtTheSameVersion) {
    AnswerCache cache;
    cache.Put("q1", "v1", "answer 1");
    struct Case {
        const char* key;
        const char* version;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"q1", "v1", "answer 1"},
        {"q1", "v2", std::nullopt},  // written since
        {"q2", "v1", std::nullopt},  // another query
    };
    for (const auto& c : cases) EXPECT_EQ(cache.Find(c.key, c.version), c.expected) << c.key << " at " << c.version;
    cache.Put("q1", "v2", "answer 2");
    EXPECT_EQ(cache.Find("q1", "v2"), "answer 2");
    EXPECT_EQ(cache.Find("q1", "v1"), std::nullopt);
}

TEST(AnswerCacheTest, KeepsWithinItsMemoryBound) {
    AnswerCache cache;
    const std::string big(AnswerCache::MAX_ANSWER_BYTES, 'x');
    cache.Put("too big", "v", big + "x");
    EXPECT_EQ(cache.Find("too big", "v"), std::nullopt);
    // Far more than the bound: the latest answers stay findable, and no more than the bound is kept.
    const size_t puts = 3 * AnswerCache::MAX_BYTES / big.size();
    for (size_t i = 0; i < puts; ++i) cache.Put("q" + std::to_string(i), "v", big);
    EXPECT_EQ(cache.Find("q" + std::to_string(puts - 1), "v"), big);
    size_t kept = 0;
    for (size_t i = 0; i < puts; ++i) kept += cache.Find("q" + std::to_string(i), "v") ? big.size() : 0;
    EXPECT_LE(kept, AnswerCache::MAX_BYTES);
    EXPECT_GT(kept, 0u);
}

TEST(AnswerCacheTest, ManySmallAnswersStayWithinTheBoundInTheHeapToo) {
    // A search with a new word each time: answers of a few bytes, each with what it read.
    const size_t before = mallinfo2().uordblks;
    {
        AnswerCache cache;
        const size_t answers = 200000;
        for (size_t i = 0; i < answers; ++i) {
            const std::string key = "EditStage\n{\"isDelete\":false,\"stageName\":{\"$regex\":\"^.*W" +
                                    std::to_string(i) + "\"}}\n\n100\n0";
            cache.FindOrRead(key, "1234567:1234590:1234570,1234580", std::chrono::milliseconds(100), [] {
                auto facts = std::make_shared<store::AnswerFacts>();
                facts->className = "EditStage";
                facts->fieldsRead = {"isDelete", "stageName", "hidden", "account"};
                facts->limit = 100;
                return std::optional<AnswerCache::Reading>(AnswerCache::Reading("{\"results\":[]}", facts));
            });
        }
        EXPECT_LT(mallinfo2().uordblks - before, AnswerCache::MAX_BYTES);
    }
}

// After a write every reader misses at once: those at the same version share one reading, those
// at another version read for themselves, and a refused reading is not shared.
TEST(AnswerCacheTest, ReadersAtOneVersionShareOneReading) {
    AnswerCache cache;
    constexpr auto WAIT = std::chrono::seconds(5);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> reads{0};
    const auto slowRead = [&]() -> std::optional<std::string> {
        ++reads;
        released.wait();
        return "answer at v1";
    };
    std::promise<void> leaderStarted;
    std::thread leader([&] {
        EXPECT_EQ(cache.FindOrRead("q", "v1", WAIT,
                                   [&] {
                                       leaderStarted.set_value();
                                       return slowRead();
                                   }),
                  "answer at v1");
    });
    leaderStarted.get_future().wait();
    std::vector<std::thread> followers;
    for (int i = 0; i < 8; ++i) {
        followers.emplace_back([&] { EXPECT_EQ(cache.FindOrRead("q", "v1", WAIT, slowRead), "answer at v1"); });
    }
    // Another version does not wait for v1's reading.
    EXPECT_EQ(cache.FindOrRead("q", "v2", WAIT, [] { return std::optional<std::string>("answer at v2"); }),
              "answer at v2");
    release.set_value();
    leader.join();
    for (auto& f : followers) f.join();
    // Followers that came after the leader finished found its answer kept; none read again.
    // (v2's answer then gave way to v1's: the last one kept stands for the key.)
    EXPECT_EQ(reads.load(), 1);

    int refusedReads = 0;
    const auto refused = [&]() -> std::optional<std::string> {
        ++refusedReads;
        return std::nullopt;
    };
    EXPECT_EQ(cache.FindOrRead("r", "v1", WAIT, refused), std::nullopt);
    EXPECT_EQ(cache.FindOrRead("r", "v1", WAIT, refused), std::nullopt);
    EXPECT_EQ(refusedReads, 2);
}

TEST(AnswerCacheTest, AKnownWriteLeavesAnAnswerOnlyWhenItCannotAlterIt) {
    // The top two stages by recommend, 50 and 40, of those not withdrawn.
    store::AnswerFacts top;
    top.className = "EditStage";
    top.fieldsRead = {"isDelete"};
    top.orderField = "recommend";
    top.descending = true;
    top.limit = 2;
    top.ids = {"stageA0001", "stageB0001"};
    top.lastOrder = 40;
    const auto with = [&](auto change) {
        store::AnswerFacts f = top;
        change(f);
        return f;
    };
    const auto lowerTry = [](const char* id, int recommend) {
        return store::StoreChange{"EditStage", id, {{"tryNum", 1}, {"recommend", recommend}, {"updatedAt", "t"}}};
    };
    struct Case {
        const char* name;
        store::AnswerFacts facts;
        store::StoreChange change;
        bool unchanged;
    };
    const Case cases[] = {
        {"another stage's try, still below", top, lowerTry("stageC0001", 39), true},
        {"another stage's try, up to the last", top, lowerTry("stageC0001", 40), false},
        {"a try of an answered stage", top, lowerTry("stageB0001", 1), false},
        {"another class", top, {"BaseRanking", "rank000001", {{"score", 99}}}, true},
        {"a field a condition tests", top, {"EditStage", "stageC0001", {{"isDelete", false}}}, false},
        {"a field neither tested nor ordered by", top, {"EditStage", "stageC0001", {{"par", 3}}}, true},
        {"a window not full", with([](auto& f) { f.limit = 3; }), lowerTry("stageC0001", 99), true},
        {"past skipped records", with([](auto& f) { f.skip = 2; }), lowerTry("stageC0001", 1), false},
        {"ascending, still past the last", with([](auto& f) { f.descending = false; }), lowerTry("stageC0001", 41),
         true},
        {"the storage's own order, full", with([](auto& f) { f.orderField.clear(); }), lowerTry("stageC0001", 1),
         false},
        {"only a count", with([](auto& f) { f.limit = 0, f.ids.clear(); }), lowerTry("stageC0001", 99), true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.facts.Unchanged(c.change), c.unchanged) << c.name;
}

}  // namespace
