// The one interface of the record operations; SQLite and PostgreSQL implement it.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/RecordSchema.h"
#include "store/StoreTypes.h"

namespace store {

// What the metrics show of a store's writes, kept with relaxed atomics by the store's threads.
class WriteMetrics {
public:
    // Upper bounds of the commit batch size buckets (writes in one commit).
    static constexpr std::array<uint64_t, 8> BATCH_BOUNDS = {1, 2, 4, 8, 16, 32, 64, 128};

    void Queued(size_t waiting) { _queued.store(waiting, std::memory_order_relaxed); }
    void Committed(size_t writes) {
        size_t b = 0;
        while (b < BATCH_BOUNDS.size() && writes > BATCH_BOUNDS[b]) ++b;
        _batches[b].fetch_add(1, std::memory_order_relaxed);
        _batchWrites.fetch_add(writes, std::memory_order_relaxed);
    }

    // Writes waiting for the writer thread (SQLite) or the create threads (PostgreSQL).
    size_t QueueDepth() const { return _queued.load(std::memory_order_relaxed); }
    // Commits by batch size bucket, not cumulative; the last is above every bound.
    uint64_t Batches(size_t bucket) const { return _batches[bucket].load(std::memory_order_relaxed); }
    uint64_t BatchWrites() const { return _batchWrites.load(std::memory_order_relaxed); }

private:
    std::atomic<size_t> _queued{0};
    std::array<std::atomic<uint64_t>, BATCH_BOUNDS.size() + 1> _batches{};
    std::atomic<uint64_t> _batchWrites{0};
};

// Every call is safe from any thread; implementations keep their own connection pools.
class ObjectStore {
public:
    virtual ~ObjectStore() = default;

    using CreateDone = std::function<void(StoreResult<Record>)>;
    // Stores the fields under a fresh object id; answers the stored record (with
    // "objectId", "createdAt", "updatedAt") once it is on disk. Fields are checked against the schema.
    StoreResult<Record> Create(const std::string& className, const Record& fields);
    // The same without holding the caller's thread: `done` gets the answer once, from the store's
    // own thread (or from the caller's, before this returns, when it fails at once). Concurrent
    // creates share commits. `done` must not wait on the store.
    virtual void CreateThen(const std::string& className, const Record& fields, CreateDone done) = 0;
    virtual StoreResult<Record> Fetch(const std::string& className, const std::string& objectId) = 0;
    // Applies every change in one statement (increments are atomic); answers the record after it.
    virtual StoreResult<Record> Save(const std::string& className, const std::string& objectId,
                                     const Changes& changes) = 0;
    // Moves the account's mark on the record and, only when it moved, applies the changes, in one
    // transaction: a repeated try, clear or like changes nothing and answers the record as it is.
    // A withdrawn record ("isDelete" true) is NOT_FOUND, as a missing one is, and keeps its marks.
    // A mark that `countsTry` also counts the try request (PlayRecord::tries) in that transaction.
    virtual StoreResult<MarkedSave> SaveMarked(const std::string& className, const std::string& objectId,
                                               const PlayMark& mark, const Changes& changes) = 0;
    // The account's play of the stage; all zero when it never played it.
    virtual StoreResult<PlayRecord> PlayOf(const std::string& stageId, const std::string& account) = 0;
    virtual StoreResult<QueryResult> Find(const Query& query) = 0;
    // The same query answered as JSON text, for answers sent on unchanged: building large
    // lists as JSON objects first costs more than the query itself.
    virtual StoreResult<QueryText> FindText(const Query& query) = 0;

    // Sessions are kept as token hashes only.
    virtual StoreResult<Done> CreateSession(const std::string& tokenHash, const std::string& accountId) = 0;
    // The account of a session, or NOT_FOUND.
    virtual StoreResult<std::string> FindSession(const std::string& tokenHash) = 0;

    // A cheap round trip to the database, for health probes.
    virtual StoreResult<Done> Ping() = 0;

    // A text that changes whenever a write by anyone (this store, another process) commits: a
    // read that starts after two equal readings sees the same data as one that started at the
    // first, so an answer read after a reading may be reused while the reading holds.
    virtual StoreResult<std::string> ReadVersion() = 0;
    // The writes that took the store from version `from` to the later `to`, when each was one of
    // this store's own and is still remembered; none when `to` holds no write that `from` lacks
    // (the same version or an older one); nothing when any is not known (another process wrote),
    // or neither version holds the other. A store that does not remember its writes always answers nothing.
    virtual std::optional<std::vector<StoreChange>> ChangesBetween(const std::string& /*from*/,
                                                                   const std::string& /*to*/) {
        return std::nullopt;
    }

    const RecordSchema& Schema() const { return RecordSchema::Game(); }
    const WriteMetrics& Writes() const { return _writeMetrics; }

protected:
    WriteMetrics _writeMetrics;
};

// "sqlite:PATH" or "postgresql://..." / "postgres://...". poolSize 0 picks a default.
StoreResult<std::unique_ptr<ObjectStore>> OpenObjectStore(const std::string& url, int poolSize = 0);

}  // namespace store
