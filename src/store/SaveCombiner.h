// Concurrent counter saves of one record become one transaction: the first caller runs it for
// every caller then waiting on that record, and each gets back the values it would have seen had
// the saves run one after another. On a store where every update of a hot row waits for the row
// lock and for its commit's flush, this turns N flushes into one.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/StoreTypes.h"

namespace store {

class SaveCombiner {
public:
    // running: how many batches of one record may run at once. On a store whose transactions
    // wait for each other on the record's row, a second one can do its other work (the marks)
    // while the first waits for its flush.
    explicit SaveCombiner(int running = 1) : _maxRunning(running) {}

    struct Job {
        const PlayMark* mark;                           // nullptr: a plain increment save, always applied
        const Changes* changes;                         // increments only
        std::optional<StoreResult<MarkedSave>> result;  // written by the runner without the lock
        bool finished = false;                          // under the lock: result is final and the owner may take it
        // Its own wake-up: the end of a batch wakes only its callers and the next batch's runner.
        std::condition_variable wake;
    };
    // Runs a batch (in its order, in one transaction) and fills every job's result.
    using BatchRunner = std::function<void(const std::vector<Job*>& batch)>;

    // key names the record (class and id).
    StoreResult<MarkedSave> Run(const std::string& key, const PlayMark* mark, const Changes& changes,
                                const BatchRunner& run);

    // For runners: the jobs whose saves applied, in order, get the final record less what the later
    // ones added; the others get the record as it stands.
    static void Distribute(const std::vector<Job*>& batch, const std::vector<bool>& applied, const Record& after);

private:
    struct Slot {
        std::vector<Job*> pending;
        int running = 0;
    };

    const int _maxRunning;

    std::mutex _mutex;
    std::unordered_map<std::string, Slot> _slots;
};

}  // namespace store
