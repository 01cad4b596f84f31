// The object store on an SQLite file: one writer connection, a pool of readers, WAL journal.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/ConnectionPool.h"
#include "store/ObjectStore.h"
#include "store/RecordIds.h"
#include "store/SqlBuilder.h"

struct sqlite3_stmt;
struct sqlite3_file;

namespace store {

class SqliteStore final : public ObjectStore {
public:
    // Opens or creates the file and applies pending migrations.
    static StoreResult<std::unique_ptr<SqliteStore>> Open(const std::string& path, int readers = 0,
                                                          RecordClock clock = WallClock());
    ~SqliteStore() override;

    StoreResult<Record> Create(const std::string& className, const Record& fields) override;
    StoreResult<Record> Fetch(const std::string& className, const std::string& objectId) override;
    StoreResult<Record> Save(const std::string& className, const std::string& objectId,
                             const Changes& changes) override;
    StoreResult<MarkedSave> SaveMarked(const std::string& className, const std::string& objectId,
                                       const PlayMark& mark, const Changes& changes) override;
    StoreResult<QueryResult> Find(const Query& query) override;
    StoreResult<QueryText> FindText(const Query& query) override;
    StoreResult<Done> CreateSession(const std::string& tokenHash, const std::string& accountId) override;
    StoreResult<std::string> FindSession(const std::string& tokenHash) override;
    StoreResult<Done> Ping() override;
    StoreResult<std::string> ReadVersion() override;

    struct Connection;

    // The write-ahead log is copied into the file once it holds WAL_COPY_BYTES and reset to
    // empty once it holds WAL_RESET_BYTES, checked every CHECKPOINT_TICK.
    // (journal_size_limit also keeps at most 16 MiB of it on disk after any checkpoint.)
    static constexpr long long WAL_COPY_BYTES = 1 << 20;
    static constexpr long long WAL_RESET_BYTES = 4 << 20;
    static constexpr std::chrono::milliseconds CHECKPOINT_TICK{100};

private:
    SqliteStore(std::string path, RecordClock clock);
    std::string Now() const { return FormatRecordTime(_clock()); }
    StoreResult<Done> Migrate();
    // Runs a query; onRow sees each result row. Answers the count when the query asks for it.
    StoreResult<std::optional<int64_t>> RunFind(const Query& q,
                                                const std::function<void(const ClassDef&, sqlite3_stmt*)>& onRow);

    std::string _path;
    RecordClock _clock;
    SqlBuilder _sql{SqlDialect::SQLITE};
    // SQLite has one writer at a time: writes queue here (rather than in its sleeping busy
    // handler) and whoever finds the writer free commits all queued writes together.
    struct WriteOutcome {
        int rc = 0;  // SQLITE_DONE on success
        std::string error;
    };
    static WriteOutcome OutcomeOf(Connection& c, const StoreResult<int>& rc);
    using WriteSteps = std::function<WriteOutcome(Connection&)>;
    struct WriteJob {
        const WriteSteps* steps;
        WriteOutcome outcome;
        bool done;      // its batch has committed (or failed)
        bool finished;  // and its commit is on disk: the outcome is final
        uint64_t commit;  // the number of its batch's commit
        // Its own wake-up: the end of a batch or a flush wakes only the writes it finished and
        // the next leader or flusher, not every waiting thread (which, with many clients, cost
        // more than the batch).
        std::condition_variable wake;
    };
    WriteOutcome Write(const SqlStatement& st, const std::function<void(sqlite3_stmt*)>& onRow);
    // A write of several statements; in a group it runs under a savepoint, so its failure undoes only itself.
    WriteOutcome Write(const WriteSteps& steps);
    // Runs the writes in the open transaction (begun first when `begin`); false when it ended
    // (every write in it, of this batch and earlier ones, then has its failure as outcome).
    bool RunBatch(const std::vector<WriteJob*>& batch, bool begin);
    // Under _writeMutex, with the writer taken: commits the open transaction, then hands its
    // writes to the next flush (or ends them when they failed).
    void CommitOpenWrites(std::unique_lock<std::mutex>& lock, const WriteJob* self);
    void EndOpenWrites(bool committed, const WriteJob* self);

    std::mutex _writeMutex;
    std::vector<WriteJob*> _pendingWrites;
    bool _writerBusy = false;
    std::unique_ptr<Connection> _writer;

    // The writer commits without waiting for the disk (synchronous=NORMAL); a write returns only
    // once a flush of the log that began after its commit has ended. That flush runs outside the
    // writer: the writes that come meanwhile go into one open transaction, committed when it ends.
    // Without the log's file (never in WAL mode) each commit flushes itself (FULL). Under _writeMutex:
    sqlite3_file* _log = nullptr;
    bool _transactionOpen = false;
    std::vector<WriteJob*> _openWrites;  // run in the open transaction, not yet committed
    std::vector<WriteJob*> _unflushed;   // committed, waiting for a flush
    uint64_t _committed = 0;            // commits numbered in order
    bool _flushing = false;
    int _flushError = 0;  // a failed flush's SQLite code: it and every write after it fail
    std::unique_ptr<ConnectionPool<Connection>> _readers;
    // A connection's data_version moves with every commit of another connection, ours or another
    // process's, but its values mean nothing on another connection. Several connections share
    // the load: each reading that finds its connection's value moved moves one version common
    // to all, and the first reading after a commit on any of them does.
    static constexpr size_t VERSION_READERS = 4;
    struct VersionReader {
        std::mutex mutex;
        std::unique_ptr<Connection> connection;
        int64_t seen = -1;  // its data_version at its last reading
    };
    std::array<VersionReader, VERSION_READERS> _versionReaders;
    std::atomic<uint64_t> _nextVersionReader{0};
    std::atomic<uint64_t> _version{0};

    // Readers that never all stop at once keep SQLite's own checkpoints from ever starting the
    // log again, so it would grow without end: a thread of its own resets it (TRUNCATE), waiting
    // for the reads in progress, which are short and bounded by their budget.
    void CheckpointLoop(std::unique_ptr<Connection> c);
    std::mutex _checkpointMutex;
    std::condition_variable _checkpointWake;
    bool _closing = false;
    std::thread _checkpointer;
};

}  // namespace store
