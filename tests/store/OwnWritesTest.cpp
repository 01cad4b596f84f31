// What changed between two snapshots of PostgreSQL is known only when every transaction that
// ended between them is one this process told.
#include "store/OwnWrites.h"

#include <gtest/gtest.h>

namespace {

using store::OwnWrites;
using store::StoreChange;

// Compares pairs of snapshots written as xmin:xmax:running ids, where an id below xmin has ended,
// one from xmax on has not, and one in between has ended unless it is listed. Transactions 100,
// 101 and 103 are told and 102 is not, so a pair that has 102 ending between its snapshots gets no
// answer.
TEST(OwnWritesTest, ChangesBetweenSnapshotsAreKnownOnlyWhenEveryEndedTransactionIsOurs) {
    OwnWrites own;
    own.Ended(100, StoreChange{"EditStage", "stage00001", {{"tryNum", 3}}});
    own.Ended(101, std::nullopt);  // changed nothing a query reads
    own.Ended(103, StoreChange{"EditStage", "stage00002", {{"likeNum", 1}}});
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        std::optional<std::vector<std::string>> changed;  // the records, in the order told
    };
    // From 100:100: to 102:104:102,103 the ended ones are 100 and 101, both told, so the untold
    // 102 does not matter while it runs. An empty list means nothing changed, while nullopt means
    // it cannot be known.
    const Case cases[] = {
        {"the same snapshot", "100:100:", "100:100:", std::vector<std::string>{}},
        {"one of ours ended", "100:100:", "101:101:", std::vector<std::string>{"stage00001"}},
        {"two of ours, one changing nothing", "100:100:", "102:102:", std::vector<std::string>{"stage00001"}},
        {"another process's transaction ended", "100:100:", "103:103:", std::nullopt},
        {"it is still running", "100:100:", "102:104:102,103", std::vector<std::string>{"stage00001"}},
        {"a running one of ours ended", "102:104:102,103", "102:104:102", std::vector<std::string>{"stage00002"}},
        // An answer kept at the later snapshot already holds everything an older one does.
        {"the later snapshot first", "101:101:", "100:100:", std::vector<std::string>{}},
        {"one ended at the first, running at the second", "102:104:102", "102:104:102,103", std::vector<std::string>{}},
        {"each has one ended that runs in the other", "102:104:102", "102:104:103", std::nullopt},
        {"the later snapshot first, one running at it ended at the second", "100:104:101", "100:103:", std::nullopt},
        {"too many between", "100:100:", "100000:100000:", std::nullopt},
        {"not a snapshot", "100:100:", "later", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto changes = own.Between(c.from, c.to);
        // Has to stop the test on a mismatch, because the expected list is dereferenced below
        // whenever an answer came.
        ASSERT_EQ(changes.has_value(), c.changed.has_value()) << c.name;
        if (!changes) continue;
        std::vector<std::string> ids;
        for (const auto& change : *changes) ids.push_back(change.objectId);
        EXPECT_EQ(ids, *c.changed) << c.name;
    }
}

TEST(OwnWritesTest, OnlyTheLatestTransactionsAreRemembered) {
    OwnWrites own;
    // One more than KEPT is told, so id 1 drops out: from 1:1: to 3:3: needs ids 1 and 2, from
    // 2:2: only id 2.
    for (uint64_t xid = 1; xid <= OwnWrites::KEPT + 1; ++xid) own.Ended(xid, std::nullopt);
    EXPECT_FALSE(own.Between("1:1:", "3:3:")) << "the first is forgotten";
    EXPECT_TRUE(own.Between("2:2:", "3:3:"));
}

}  // namespace
