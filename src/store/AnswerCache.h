// Answers of recent queries, each kept with the store's data version it was read at: a later
// identical query at the same version gets the same text without running again.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace store {

class AnswerCache {
public:
    // The cache's share of the server's memory, whatever the queries.
    static constexpr size_t MAX_BYTES = 16 * 1024 * 1024;
    // Larger answers are cheap next to their own sending and would crowd out the rest.
    static constexpr size_t MAX_ANSWER_BYTES = 512 * 1024;

    // The answer stored for key, when it was read at this version.
    std::optional<std::string> Find(const std::string& key, const std::string& version);
    // version: the data version read before the answer's query ran.
    void Put(const std::string& key, const std::string& version, std::string answer);

private:
    struct Entry {
        std::string version;
        std::shared_ptr<const std::string> answer;
    };
    static size_t SizeOf(const std::string& key, const Entry& e) {
        return key.size() + e.version.size() + e.answer->size();
    }

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    size_t _bytes = 0;
};

}  // namespace store
