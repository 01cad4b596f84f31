// The remembered sessions stay within their bound, the least recently used leaving first.
#include "store/SessionCache.h"

#include <gtest/gtest.h>

#include "store/RecordIds.h"

namespace {

using store::SessionCache;

TEST(SessionCacheTest, TheLeastRecentlyUsedSessionLeavesFirst) {
    SessionCache cache;
    const auto hash = [](size_t i) { return store::HashToken("r:token" + std::to_string(i)); };
    for (size_t i = 0; i < SessionCache::CAPACITY; ++i) cache.Put(hash(i), "acc" + std::to_string(i));
    EXPECT_EQ(cache.Find(hash(0)), "acc0");  // now the most recently used
    cache.Put(hash(SessionCache::CAPACITY), "accNew");
    EXPECT_EQ(cache.Size(), SessionCache::CAPACITY);
    EXPECT_EQ(cache.Find(hash(0)), "acc0");
    EXPECT_EQ(cache.Find(hash(1)), std::nullopt) << "the least recently used left";
    EXPECT_EQ(cache.Find(hash(2)), "acc2");
    EXPECT_EQ(cache.Find(hash(SessionCache::CAPACITY)), "accNew");
    EXPECT_EQ(cache.Find("not a hash"), std::nullopt);
}

}  // namespace
