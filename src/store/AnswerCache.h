// Answers of recent queries, each kept with the store's data version it was read at: a later
// identical query at the same version gets the same text without running again, and identical
// queries that miss at the same version together run once (after a write every reader misses at
// once; without this each of them ran the query). An answer kept at an older version is still
// given when the store knows every write since and none of them alters it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "store/StoreTypes.h"

namespace store {

// What a kept answer read, so that a known write can be seen to leave it as it is.
struct AnswerFacts {
    std::string className;
    std::set<std::string> fieldsRead;  // every field a condition of the query tests
    std::string orderField;            // empty: the storage's own order
    bool descending = false;
    int64_t limit = 0;
    int64_t skip = 0;
    std::vector<std::string> ids;  // the records answered, sorted
    nlohmann::json lastOrder;      // the last answered record's value of orderField

    // True when the answer stays as it is after the change; false when it may not.
    bool Unchanged(const StoreChange& change) const;
};

class AnswerCache {
public:
    // What a reading answers: the text, and what it read when that is known.
    struct Reading {
        Reading(std::string text, std::shared_ptr<const AnswerFacts> read = nullptr)
            : answer(std::move(text)), facts(std::move(read)) {}
        std::string answer;
        std::shared_ptr<const AnswerFacts> facts;
    };
    // Whether the writes between a kept answer's version and a later one leave that answer as it is.
    using StillHolds = std::function<bool(const std::string& keptVersion, const AnswerFacts& facts)>;

    // The cache's share of the server's memory, whatever the queries.
    static constexpr size_t MAX_BYTES = 8 * 1024 * 1024;
    // Larger answers are cheap next to their own sending and would crowd out the rest.
    static constexpr size_t MAX_ANSWER_BYTES = 512 * 1024;

    // The answer stored for key, when it was read at this version or `holds` says it still holds
    // (it is then kept at this version).
    std::optional<std::string> Find(const std::string& key, const std::string& version, const StillHolds& holds = {});
    // version: the data version read before the answer's query ran.
    void Put(const std::string& key, const std::string& version, std::string answer);
    // Find's answer, else the one another thread is reading for the same key and version (waited
    // for at most `wait`), else what `read` answers, kept when it answers. `read` runs on this
    // thread; nothing from it (a refusal) is shared, so a waiter then reads for itself.
    std::optional<std::string> FindOrRead(const std::string& key, const std::string& version,
                                          std::chrono::milliseconds wait,
                                          const std::function<std::optional<Reading>()>& read,
                                          const StillHolds& holds = {});

private:
    using Shared = std::shared_ptr<const std::string>;

    struct Entry {
        std::string version;
        Shared answer;
        std::shared_ptr<const AnswerFacts> facts;
    };
    static std::string ReadingKey(const std::string& key, const std::string& version) { return key + '\0' + version; }
    // What an entry takes from the heap, the blocks around its texts included: a search with new
    // words keeps thousands of answers of a few bytes, each costing far more than its text.
    static constexpr size_t ENTRY_COST = 320;  // the table's node, the texts' blocks, the shared answer
    static size_t SizeOf(const std::string& key, const Entry& e) {
        const size_t facts = e.facts ? sizeof(AnswerFacts) + 96 * e.facts->fieldsRead.size() +
                                           sizeof(std::string) * e.facts->ids.size() + 64
                                     : 0;
        return ENTRY_COST + key.size() + e.version.size() + e.answer->size() + facts;
    }

    // Under _mutex: stores the entry, making room within MAX_BYTES.
    void Keep(const std::string& key, Entry entry);
    // The answer kept for key at version, or at an older one that `holds` still (then moved to version).
    Shared Kept(const std::string& key, const std::string& version, const StillHolds& holds);
    // Ends this thread's reading of key at version and keeps its answer, when there is one.
    void Finish(const std::string& key, const std::string& version, const Shared& answer,
                std::shared_ptr<const AnswerFacts> facts);

    std::mutex _mutex;
    std::unordered_map<std::string, Entry> _entries;
    // Readings in progress by key and version (joined by a NUL, which neither holds).
    std::unordered_map<std::string, std::shared_future<Shared>> _readings;
    size_t _bytes = 0;
};

}  // namespace store
