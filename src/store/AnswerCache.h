// Answers of recent queries, each kept with the store's data version it was read at: a later
// identical query at the same version gets the same text without running again, and identical
// queries that miss at the same version together run once (after a write every reader misses at
// once; without this each of them ran the query).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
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
    // Find's answer, else the one another thread is reading for the same key and version (waited
    // for at most `wait`), else what `read` answers, kept when it answers. `read` runs on this
    // thread; nothing from it (a refusal) is shared, so a waiter then reads for itself.
    std::optional<std::string> FindOrRead(const std::string& key, const std::string& version,
                                          std::chrono::milliseconds wait,
                                          const std::function<std::optional<std::string>()>& read);

private:
    using Shared = std::shared_ptr<const std::string>;

    struct Entry {
        std::string version;
        Shared answer;
    };
    static std::string ReadingKey(const std::string& key, const std::string& version) { return key + '\0' + version; }
    static size_t SizeOf(const std::string& key, const Entry& e) {
        return key.size() + e.version.size() + e.answer->size();
    }

    // Under _mutex: stores the entry, making room within MAX_BYTES.
    void Keep(const std::string& key, Entry entry);
    // Ends this thread's reading of key at version and keeps its answer, when there is one.
    void Finish(const std::string& key, const std::string& version, const Shared& answer);

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    // Readings in progress by key and version (joined by a NUL, which neither holds).
    std::unordered_map<std::string, std::shared_future<Shared>> _readings;
    size_t _bytes = 0;
};

}  // namespace store
