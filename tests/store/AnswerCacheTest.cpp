// The answer cache: an answer only for its own query at its own version, within its memory bound.
#include "store/AnswerCache.h"

#include <gtest/gtest.h>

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

}  // namespace
