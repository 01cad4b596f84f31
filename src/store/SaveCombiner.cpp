// Combining: a slot per record collects the callers while one transaction runs; the next runs them all.
#include "store/SaveCombiner.h"

#include <map>

namespace store {

StoreResult<MarkedSave> SaveCombiner::Run(const std::string& key, const PlayMark* mark, const Changes& changes,
                                          const BatchRunner& run) {
    Job job{mark, &changes, std::nullopt, false, {}};
    std::unique_lock lock(_mutex);
    _slots[key].pending.push_back(&job);
    for (;;) {
        if (job.finished) return std::move(*job.result);
        Slot& slot = _slots[key];
        if (slot.running >= _maxRunning || slot.pending.empty()) {
            job.wake.wait(lock);
            continue;
        }
        ++slot.running;
        std::vector<Job*> batch;
        batch.swap(slot.pending);
        lock.unlock();
        run(batch);
        for (Job* j : batch) {
            if (!j->result) j->result = StoreError{StoreErrorCode::FAILURE, "save not run"};
        }
        lock.lock();
        // Only now may the batch's owners read their results: before, a woken owner could take a
        // half-written result, or return and free its job while the runner still wrote to it.
        for (Job* j : batch) {
            j->finished = true;
            if (j != &job) j->wake.notify_one();
        }
        Slot& same = _slots[key];
        --same.running;
        if (same.pending.empty()) {
            if (same.running == 0) _slots.erase(key);
        } else {
            // The saves that arrived meanwhile: the first of them runs the next batch.
            same.pending.front()->wake.notify_one();
        }
    }
}

void SaveCombiner::Distribute(const std::vector<Job*>& batch, const std::vector<bool>& applied, const Record& after) {
    std::map<std::string, int64_t> later;
    for (size_t i = batch.size(); i-- > 0;) {
        if (!applied[i]) {
            batch[i]->result = MarkedSave{after, false};
            continue;
        }
        Record r = after;
        for (const auto& [field, amount] : later) {
            if (r.contains(field) && r[field].is_number_integer()) r[field] = r[field].get<int64_t>() - amount;
        }
        batch[i]->result = MarkedSave{std::move(r), true};
        for (const FieldChange& c : *batch[i]->changes) later[c.field] += c.amount;
    }
}

}  // namespace store
