// Lookups copy only a shared pointer under the lock; the text is copied outside it.
#include "store/AnswerCache.h"

namespace store {

std::optional<std::string> AnswerCache::Find(const std::string& key, const std::string& version) {
    std::shared_ptr<const std::string> answer;
    {
        std::lock_guard lock(_mutex);
        const auto it = _entries.find(key);
        if (it == _entries.end() || it->second.version != version) return std::nullopt;
        answer = it->second.answer;
    }
    return *answer;
}

std::optional<std::string> AnswerCache::FindOrRead(const std::string& key, const std::string& version,
                                                   std::chrono::milliseconds wait,
                                                   const std::function<std::optional<std::string>()>& read) {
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
            return read();
        }
        _readings.emplace(ReadingKey(key, version), mine.get_future().share());
    }
    std::optional<std::string> answer;
    try {
        answer = read();
    } catch (...) {
        Finish(key, version, nullptr);
        mine.set_value(nullptr);
        throw;
    }
    Shared shared =
        answer && answer->size() <= MAX_ANSWER_BYTES ? std::make_shared<const std::string>(*answer) : nullptr;
    Finish(key, version, shared);
    mine.set_value(std::move(shared));
    return answer;
}

void AnswerCache::Finish(const std::string& key, const std::string& version, const Shared& answer) {
    std::lock_guard lock(_mutex);
    _readings.erase(ReadingKey(key, version));
    if (answer) Keep(key, Entry{version, answer});
}

void AnswerCache::Put(const std::string& key, const std::string& version, std::string answer) {
    if (answer.size() > MAX_ANSWER_BYTES) return;
    Entry entry{version, std::make_shared<const std::string>(std::move(answer))};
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
