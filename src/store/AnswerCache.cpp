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
    auto shared = std::make_shared<const std::string>(std::move(answer));
    std::lock_guard lock(_mutex);
    if (_entries.size() >= MAX_ENTRIES && !_entries.count(key)) _entries.erase(_entries.begin());
    _entries[key] = Entry{version, std::move(shared)};
}

}  // namespace store
