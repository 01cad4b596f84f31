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

    void CreateThen(const std::string& className, const Record& fields, CreateDone done) override;
    StoreResult<Record> Fetch(const std::string& className, const std::string& objectId) override;
    StoreResult<Record> Save(const std::string& className, const std::string& objectId,
                             const Changes& changes) override;
    StoreResult<MarkedSave> SaveMarked(const std::string& className, const std::string& objectId, const PlayMark& mark,
                                       const Changes& changes) override;
    StoreResult<PlayRecord> PlayOf(const std::string& stageId, const std::string& account) override;
    StoreResult<QueryResult> Find(const Query& query) override;
    StoreResult<QueryText> FindText(const Query& query) override;
    StoreResult<Done> CreateSession(const std::string& tokenHash, const std::string& accountId) override;
    StoreResult<std::string> FindSession(const std::string& tokenHash) override;
    StoreResult<Done> Ping() override;
    StoreResult<std::string> ReadVersion() override;

    struct Connection;

    // The write-ahead log is copied into the file once it holds WAL_COPY_BYTES and reset to
    // empty once it holds WAL_RESET_BYTES, checked every CHECKPOINT_TICK; under writes that never
    // pause, the writer itself starts it afresh once a commit leaves WAL_RESTART_BYTES in it.
    // A transaction holds at most MAX_TRANSACTION_WRITES writes, so the log's file never passes
    // WAL_BOUND_BYTES (journal_size_limit keeps it there after any checkpoint too).
    static constexpr long long WAL_COPY_BYTES = 1 << 20;
    static constexpr long long WAL_RESET_BYTES = 4 << 20;
    static constexpr long long WAL_RESTART_BYTES = 8 << 20;
    static constexpr std::chrono::milliseconds CHECKPOINT_TICK{100};
    static constexpr size_t MAX_TRANSACTION_WRITES = 128;
    // Writes queued while a transaction runs join it for at most this long after it began.
    static constexpr std::chrono::microseconds MAX_COMMIT_DELAY{1000};
    static constexpr long long WAL_BOUND_BYTES = 16 << 20;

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
    // SQLite has one writer at a time: writes queue for the writer thread, which runs every
    // queued write in one transaction and commits it without waiting for the disk
    // (synchronous=NORMAL). The flusher thread flushes the log; a write is answered once a flush
    // that began after its commit has ended. While a flush runs, the writes that come meanwhile
    // join one open transaction, committed when it ends. Without the log's file (never in WAL
    // mode) each commit flushes itself (FULL) and answers its writes.
    struct WriteOutcome {
        int rc = 0;  // SQLITE_DONE on success
        std::string error;
    };
    static WriteOutcome OutcomeOf(Connection& c, const StoreResult<int>& rc);
    using WriteSteps = std::function<WriteOutcome(Connection&)>;
    using WriteDone = std::function<void(WriteOutcome)>;
    struct WriteJob {
        WriteSteps steps;
        WriteDone done;  // called once, outside the lock, when the outcome is final
        WriteOutcome outcome;
        uint64_t commit = 0;  // the number of its batch's commit
    };
    using WriteJobs = std::vector<std::unique_ptr<WriteJob>>;
    // Queues a write; `done` runs on the writer's or the flusher's thread, or on the caller's
    // when the store can take no more writes. A write of several statements runs in a group:
    // when one of its statements fails it must undo the others itself (a savepoint).
    void Submit(WriteSteps steps, WriteDone done);
    // The same, waiting for the outcome.
    WriteOutcome Write(const SqlStatement& st, const std::function<void(sqlite3_stmt*)>& onRow);
    WriteOutcome Write(WriteSteps steps);
    void WriteLoop();
    // On the writer, between transactions: copies the whole log into the file and waits for the
    // reads still using it, so the next commit starts the log afresh.
    void RestartLog();
    void FlushLoop();
    // Runs the writes in the open transaction (begun first when `begin`); false when it ended
    // (every write in it, of this batch and earlier ones, then has its failure as outcome).
    bool RunBatch(const WriteJobs& batch, bool begin);
    // Under _writeMutex: commits the open transaction, then hands its writes to the next flush
    // (or to `finished` when they failed or the commit flushed itself).
    void CommitOpenWrites(std::unique_lock<std::mutex>& lock, WriteJobs& finished);
    void EndOpenWrites(bool committed, WriteJobs& finished);
    // Outside the lock: every finished write hears its outcome.
    static void Deliver(WriteJobs& finished);

    std::unique_ptr<Connection> _writer;
    sqlite3_file* _log = nullptr;
    // The log's bytes after the writer's last commit (its wal_hook), read only on the writer's thread.
    long long _logBytes = 0;
    long long _pageBytes = 4096;
    // The writer restarts the log once it holds this much; after a restart that could not wait
    // for a read (another process's), only once the log has grown by as much again.
    long long _restartAt = WAL_RESTART_BYTES;
    std::mutex _writeMutex;                // guards everything below
    std::condition_variable _writerWake;   // writes queued, the open transaction may commit, or a stop
    std::condition_variable _flusherWake;  // commits wait for a flush, or the writer ended
    WriteJobs _pendingWrites;
    bool _transactionOpen = false;
    std::chrono::steady_clock::time_point _openSince;  // when the open transaction began
    WriteJobs _openWrites;                             // run in the open transaction, not yet committed
    WriteJobs _unflushed;                              // committed, waiting for a flush
    uint64_t _committed = 0;                           // commits numbered in order
    bool _flushing = false;
    int _flushError = 0;       // a failed flush's SQLite code: it and every write after it fail
    bool _stopWrites = false;  // closing: the threads end once every queued write is answered
    bool _writerEnded = false;
    std::thread _writerThread;
    std::thread _flusherThread;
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
    // Held while a checkpoint of this store runs: SQLite refuses a second at once rather than wait.
    std::mutex _checkpointRun;
    std::condition_variable _checkpointWake;
    bool _closing = false;
    std::thread _checkpointer;
};

}  // namespace store
