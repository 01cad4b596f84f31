// Lookups copy only shared pointers under the lock; the text is copied, and a kept answer's
// writes since are looked at, outside it.
#include "store/AnswerCache.h"

#include <algorithm>

namespace store {

bool AnswerFacts::Unchanged(const StoreChange& change) const {
    if (change.className != className) return true;
    if (std::binary_search(ids.begin(), ids.end(), change.objectId)) return false;
    for (const auto& field : change.values.items()) {
        if (fieldsRead.count(field.key())) return false;
    }
    // The record was not answered and still meets the conditions as before (or still does not).
    if (limit == 0) return true;
    const bool full = int64_t(ids.size()) >= limit;
    // PostgreSQL may hand an updated row out elsewhere in its own order.
    if (orderField.empty()) return !full && skip == 0;
    const auto moved = change.values.find(orderField);
    if (moved == change.values.end()) return true;
    // It may have moved across the skipped records.
    if (skip > 0) return false;
    // Every record meeting the conditions is answered: this one does not meet them.
    if (!full) return true;
    if (!moved->is_number_integer() || !lastOrder.is_number_integer()) return false;
    // Still past the last answered record, whatever order ties take.
    return descending ? *moved < lastOrder : *moved > lastOrder;
}

AnswerCache::Shared AnswerCache::Kept(const std::string& key, const std::string& version, const StillHolds& holds) {
    Entry kept;
    {
        std::lock_guard lock(_mutex);
        const auto it = _entries.find(key);
        if (it == _entries.end()) return nullptr;
        if (it->second.version == version) return it->second.answer;
        if (!holds || !it->second.facts) return nullptr;
        kept = it->second;
    }
    if (!holds(kept.version, *kept.facts)) return nullptr;
    std::lock_guard lock(_mutex);
    // Later lookups at this version find it at once, unless another answer replaced it meanwhile.
    if (const auto it = _entries.find(key); it != _entries.end() && it->second.answer == kept.answer) {
        _bytes -= SizeOf(it->first, it->second);
        it->second.version = version;
        _bytes += SizeOf(it->first, it->second);
    }
    return kept.answer;
}

std::optional<std::string> AnswerCache::Find(const std::string& key, const std::string& version,
                                             const StillHolds& holds) {
    const Shared answer = Kept(key, version, holds);
    if (!answer) return std::nullopt;
    return *answer;
}

std::optional<std::string> AnswerCache::FindOrRead(const std::string& key, const std::string& version,
                                                   std::chrono::milliseconds wait,
                                                   const std::function<std::optional<Reading>()>& read,
                                                   const StillHolds& holds) {
    if (const Shared answer = Kept(key, version, holds)) return *answer;
    const auto readHere = [&]() -> std::optional<std::string> {
        auto reading = read();
        if (!reading) return std::nullopt;
        return std::move(reading->answer);
    };
    std::promise<Shared> mine;
    {
        std::unique_lock lock(_mutex);
        if (const auto it = _entries.find(key); it != _entries.end() && it->second.version == version) {
            const Shared answer = it->second.answer;
            lock.unlock();
            return *answer;
        }
        const auto reading = _readings.find(ReadingKey(key, version));
        if (reading != _readings.end()) {
            const std::shared_future<Shared> other = reading->second;
            lock.unlock();
            if (other.wait_for(wait) == std::future_status::ready && other.get()) return *other.get();
            return readHere();
        }
        _readings.emplace(ReadingKey(key, version), mine.get_future().share());
    }
    std::optional<Reading> reading;
    try {
        reading = read();
    } catch (...) {
        Finish(key, version, nullptr, nullptr);
        mine.set_value(nullptr);
        throw;
    }
    if (!reading) {
        Finish(key, version, nullptr, nullptr);
        mine.set_value(nullptr);
        return std::nullopt;
    }
    Shared shared =
        reading->answer.size() <= MAX_ANSWER_BYTES ? std::make_shared<const std::string>(reading->answer) : nullptr;
    Finish(key, version, shared, std::move(reading->facts));
    mine.set_value(std::move(shared));
    return std::move(reading->answer);
}

void AnswerCache::Finish(const std::string& key, const std::string& version, const Shared& answer,
                         std::shared_ptr<const AnswerFacts> facts) {
    std::lock_guard lock(_mutex);
    _readings.erase(ReadingKey(key, version));
    if (answer) Keep(key, Entry{version, answer, std::move(facts)});
}

void AnswerCache::Put(const std::string& key, const std::string& version, std::string answer) {
    if (answer.size() > MAX_ANSWER_BYTES) return;
    Entry entry{version, std::make_shared<const std::string>(std::move(answer)), nullptr};
    std::lock_guard lock(_mutex);
    Keep(key, std::move(entry));
}

void AnswerCache::Keep(const std::string& key, Entry entry) {
    const size_t size = SizeOf(key, entry);
    if (const auto it = _entries.find(key); it != _entries.end()) {
        _bytes -= SizeOf(it->first, it->second);
        _entries.erase(it);
    }
    // Room is made from arbitrary entries: most are stale after any write anyway.
    while (!_entries.empty() && _bytes + size > MAX_BYTES) {
        _bytes -= SizeOf(_entries.begin()->first, _entries.begin()->second);
        _entries.erase(_entries.begin());
    }
    _bytes += size;
    _entries.emplace(key, std::move(entry));
}

}  // namespace store
