// Combining: a slot per record collects the callers while one update runs; the next runs them all.
#include "store/IncrementCombiner.h"

#include <map>

namespace store {

StoreResult<Record> IncrementCombiner::Save(const std::string& key, const Changes& changes, const Runner& run) {
    Job job{&changes, std::nullopt};
    std::unique_lock lock(_mutex);
    _slots[key].pending.push_back(&job);
    for (;;) {
        if (job.result) return std::move(*job.result);
        Slot& slot = _slots[key];
        if (slot.busy) {
            _done.wait(lock);
            continue;
        }
        slot.busy = true;
        std::vector<Job*> batch;
        batch.swap(slot.pending);
        lock.unlock();

        std::map<std::string, int64_t> totals;
        for (const Job* j : batch) {
            for (const FieldChange& c : *j->changes) totals[c.field] += c.amount;
        }
        Changes summed;
        for (const auto& [field, amount] : totals) summed.push_back({FieldChange::Kind::INCREMENT, field, nullptr, amount});
        const StoreResult<Record> after = run(summed);
        Distribute(batch, after);

        lock.lock();
        Slot& same = _slots[key];
        same.busy = false;
        if (same.pending.empty()) _slots.erase(key);
        _done.notify_all();
    }
}

void IncrementCombiner::Distribute(const std::vector<Job*>& batch, const StoreResult<Record>& after) {
    if (!after) {
        for (Job* j : batch) j->result = after.Error();
        return;
    }
    // The batch runs in its order: a caller sees the final values less what the later callers added.
    std::map<std::string, int64_t> later;
    for (size_t i = batch.size(); i-- > 0;) {
        Record r = after.Value();
        for (const auto& [field, amount] : later) {
            if (r.contains(field) && r[field].is_number_integer()) r[field] = r[field].get<int64_t>() - amount;
        }
        batch[i]->result = std::move(r);
        for (const FieldChange& c : *batch[i]->changes) later[c.field] += c.amount;
    }
}

}  // namespace store
