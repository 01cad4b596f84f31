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

void AnswerCache::Put(const std::string& key, const std::string& version, std::string answer) {
    if (answer.size() > MAX_ANSWER_BYTES) return;
    Entry entry{version, std::make_shared<const std::string>(std::move(answer))};
    const size_t size = SizeOf(key, entry);
    std::lock_guard lock(_mutex);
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
