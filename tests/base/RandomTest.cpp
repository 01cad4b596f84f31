// The random source: repeatable by seed, the same draws as pinned for every standard library,
// and draws inside their ranges.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "PinnedDraws.h"
#include "base/Random.h"

namespace {

// Checks the random source for repeatability, agreement with the pinned draws, and range limits.
// Reseeding has to restart the sequence exactly, and a source constructed with a seed has to begin
// at the same draw. Upper bounds are exclusive throughout.
TEST(RandomTest, SeedMakesRunsRepeatable) {
    base::Random random;
    auto draw = [&random] {
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(random.Range(0, 1000));
        return values;
    };
    random.Seed(42);
    const auto first = draw();
    random.Seed(42);
    EXPECT_EQ(draw(), first);
    base::Random other(42);
    EXPECT_EQ(other.Range(0, 1000), first.front()) << "a seeded source starts where a reseeded one does";
    // An empty or reversed range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, DrawsAreThePinnedOnes) { EXPECT_EQ(pinned_draws::Mismatches(), std::vector<std::string>{}); }

TEST(RandomTest, DrawsStayInTheirRangesAndReachEveryValue) {
    base::Random random(3);
    const struct { int lo, hi; } ranges[] = {{0, 1}, {0, 2}, {1, 7}, {-3, 3}, {0, 62}};
    for (const auto& r : ranges) {
        std::set<int> seen;
        // The widest range here has 62 values, so 2000 draws give each about 32 chances to turn
        // up.
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(r.lo, r.hi);
            ASSERT_GE(v, r.lo);
            ASSERT_LT(v, r.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(r.hi - r.lo)) << r.lo << ".." << r.hi;
    }
    for (int i = 0; i < 2000; ++i) {
        // The width of this range does not fit in an int, so it exercises the arithmetic at its
        // limits.
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        const double x = random.Value();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}

}  // namespace
