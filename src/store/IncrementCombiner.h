// Concurrent increment-only saves of one record become one update: the first caller runs it for
// every caller then waiting on that record, and each gets back the values it would have seen had
// the saves run one after another. On a store where every update of a hot row waits for the row
// lock and for its commit's flush, this turns N flushes into one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/StoreTypes.h"

namespace store {

class IncrementCombiner {
public:
    // Runs the summed increments; answers the record after them.
    using Runner = std::function<StoreResult<Record>(const Changes& summed)>;

    // changes must be increments only. key names the record (class and id).
    StoreResult<Record> Save(const std::string& key, const Changes& changes, const Runner& run);

private:
    struct Job {
        const Changes* changes;
        std::optional<StoreResult<Record>> result;
    };
    struct Slot {
        std::vector<Job*> pending;
        bool busy = false;
    };

    static void Distribute(const std::vector<Job*>& batch, const StoreResult<Record>& after);

    std::mutex _mutex;
    std::condition_variable _done;
    std::unordered_map<std::string, Slot> _slots;
};

}  // namespace store
