// The transactions this process ended on PostgreSQL, each with the change it made: between two
// snapshots of the cluster (`pg_current_snapshot()`), when every transaction that ended between
// them is one of these, what changed between them is known without reading anything again.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/StoreTypes.h"

namespace store {

class OwnWrites {
public:
    // The most transactions remembered (a fraction of a second of writes under load, enough for an
    // answer asked often, which is kept at each newer snapshot); older ones count as unknown.
    static constexpr size_t KEPT = 1024;
    // The most transactions between two snapshots looked up; more count as unknown.
    static constexpr uint64_t MAX_BETWEEN = 1024;

    // Transaction `xid` of this process committed `change` (none: it changed no record a query reads).
    void Ended(uint64_t xid, std::optional<StoreChange> change);
    // The changes of the transactions that ended between snapshots `from` and `to` (their texts),
    // when `to` is not older than `from` and every one of them is remembered; none when every
    // transaction ended at `to` ended at `from` too (`to` is the same or older).
    std::optional<std::vector<StoreChange>> Between(const std::string& from, const std::string& to) const;

private:
    mutable std::mutex _mutex;
    std::unordered_map<uint64_t, std::optional<StoreChange>> _changes;
    std::deque<uint64_t> _order;  // oldest first
};

}  // namespace store
