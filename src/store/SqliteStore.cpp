// SQLite storage: cached prepared statements per connection, RE2 as the REGEXP function.
#include "store/SqliteStore.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <fcntl.h>
#include <re2/re2.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/Await.h"
#include "store/JsonText.h"
#include "store/Migrations.h"
#include "store/RecordIds.h"
#include "store/RegexPattern.h"

namespace store {

namespace {

StoreError Failure(sqlite3* db, const std::string& what) {
    return StoreError{StoreErrorCode::FAILURE, what + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

// The budget of the query a connection runs, and why it stopped (if it did).
struct BudgetWatch {
    const QueryBudget* budget;
    std::optional<StoreErrorCode> stopped;

    bool Spent() {
        if (!stopped) stopped = budget->Exhausted();
        return stopped.has_value();
    }
};

// regexp(pattern, value): RE2 runs in time linear in the input, so no pattern can stall a query.
// It is the one costly step of a row, so it looks at the query's budget first.
void RegexpFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* watch = *static_cast<BudgetWatch**>(sqlite3_user_data(ctx));
    if (watch && watch->Spent()) {
        sqlite3_result_error(ctx, "query stopped", -1);
        return;
    }
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    auto* re = static_cast<RE2*>(sqlite3_get_auxdata(ctx, 0));
    bool fresh = false;
    if (!re) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        re = new RE2(re2::StringPiece(p, size_t(sqlite3_value_bytes(argv[0]))), RegexOptions());
        if (!re->ok()) {
            delete re;
            sqlite3_result_error(ctx, "invalid regular expression", -1);
            return;
        }
        fresh = true;
    }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const bool match = RE2::PartialMatch(re2::StringPiece(t, size_t(sqlite3_value_bytes(argv[1]))), *re);
    sqlite3_result_int(ctx, match ? 1 : 0);
    // Kept for the next row of the same statement; SQLite may free it at once, so it is not used after this.
    if (fresh) sqlite3_set_auxdata(ctx, 0, re, [](void* r) { delete static_cast<RE2*>(r); });
}

// Waits for a lock in steps of 100 µs for at most `ms` (the user data): SQLite's own handler
// sleeps up to 100 ms at a time, so a writer held back by a checkpoint of a few milliseconds
// slept far longer, and a checkpoint waiting for readers held every writer that long.
int ShortWaits(void* ms, int count) {
    constexpr int STEP_US = 100;
    if (int64_t(count) * STEP_US >= reinterpret_cast<intptr_t>(ms) * 1000) return 0;
    usleep(STEP_US);
    return 1;
}

}  // namespace

struct SqliteStore::Connection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    BudgetWatch* watch = nullptr;  // while a query with a budget runs

    ~Connection() {
        for (auto& [sql, st] : statements) sqlite3_finalize(st);
        sqlite3_close_v2(db);
    }

    // The writer's page cache holds what its inserts keep changing; a reader's only the upper
    // levels of the trees it walks, the rest comes from the operating system's cache of the file
    // (each reader keeping megabytes made most of the server's resident memory).
    static constexpr int WRITER_CACHE_KIB = 4096;
    static constexpr int READER_CACHE_KIB = 128;

    static StoreResult<std::unique_ptr<Connection>> Open(const std::string& path, int cacheKiB = READER_CACHE_KIB) {
        // Memory statistics take a process-wide mutex on every allocation; the store never reads them.
        // (A no-op when SQLite was already initialised elsewhere in the process.)
        static std::once_flag once;
        std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
        auto c = std::make_unique<Connection>();
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &c->db, flags, nullptr) != SQLITE_OK) return Failure(c->db, "open " + path);
        sqlite3_busy_handler(c->db, ShortWaits, reinterpret_cast<void*>(intptr_t(5000)));
        sqlite3_extended_result_codes(c->db, 1);
        // FULL: a commit returns once the log is flushed, so an answered write survives a power cut.
        // No memory map and a small page cache: a map counts in the resident size once per
        // connection that touched a page, which made a busy pool look like gigabytes.
        const std::string cacheSize = "PRAGMA cache_size=-" + std::to_string(cacheKiB);
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                   "PRAGMA journal_size_limit=16777216", "PRAGMA mmap_size=0", cacheSize.c_str()}) {
            if (sqlite3_exec(c->db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK) return Failure(c->db, pragma);
        }
        const int fflags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        if (sqlite3_create_function(c->db, "regexp", 2, fflags, &c->watch, RegexpFunction, nullptr, nullptr) !=
            SQLITE_OK) {
            return Failure(c->db, "register regexp");
        }
        return c;
    }

    StoreResult<sqlite3_stmt*> Prepare(const std::string& sql) {
        if (auto it = statements.find(sql); it != statements.end()) return it->second;
        // Queries with long id lists make many distinct texts; keep the cache bounded.
        if (statements.size() >= 256) {
            for (auto& [s, st] : statements) sqlite3_finalize(st);
            statements.clear();
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
            SQLITE_OK) {
            return Failure(db, "prepare");
        }
        statements.emplace(sql, st);
        return st;
    }

    // Runs a statement; onRow sees each result row. Answers the final SQLite result code.
    template <class OnRow>
    StoreResult<int> Run(const SqlStatement& s, OnRow&& onRow) {
        auto prepared = Prepare(s.sql);
        if (!prepared) return prepared.Error();
        sqlite3_stmt* st = prepared.Value();
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (size_t i = 0; i < s.params.size(); ++i) {
            const int idx = int(i) + 1;
            const SqlValue& v = s.params[i];
            if (std::holds_alternative<int64_t>(v)) {
                sqlite3_bind_int64(st, idx, std::get<int64_t>(v));
            } else if (std::holds_alternative<bool>(v)) {
                sqlite3_bind_int(st, idx, std::get<bool>(v) ? 1 : 0);
            } else if (std::holds_alternative<std::string>(v)) {
                const auto& t = std::get<std::string>(v);
                // Not copied: the text outlives the step, and every use binds afresh.
                sqlite3_bind_text(st, idx, t.data(), int(t.size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(st, idx);
            }
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
        sqlite3_reset(st);
        return rc;
    }

    StoreResult<Done> Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return Failure(db, "exec");
        return Done{};
    }

    // A statement without values that the writer runs for every write (transaction and savepoint
    // control), prepared once rather than on every call as Exec does.
    StoreResult<Done> Step(const char* sql) {
        auto rc = Run(SqlStatement{sql, {}}, [](sqlite3_stmt*) {});
        if (!rc) return rc.Error();
        if (rc.Value() != SQLITE_DONE) return Failure(db, sql);
        return Done{};
    }
};

namespace {

Record RowToRecord(const ClassDef& def, sqlite3_stmt* st) {
    Record r = Record::object();
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const int col = int(i);
        if (sqlite3_column_type(st, col) == SQLITE_NULL) continue;
        const FieldDef& f = def.fields[i];
        switch (f.type) {
            case FieldType::TEXT:
                r[f.name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                        size_t(sqlite3_column_bytes(st, col)));
                break;
            case FieldType::INTEGER: r[f.name] = sqlite3_column_int64(st, col); break;
            case FieldType::BOOLEAN: r[f.name] = sqlite3_column_int(st, col) != 0; break;
        }
    }
    return r;
}

// Looks at a query's budget every few thousand virtual-machine steps and in every regexp()
// call, so a scan stops between rows; installed for one query at a time.
class BudgetGuard {
public:
    static constexpr int STEPS = 1000;
    BudgetGuard(SqliteStore::Connection& c, BudgetWatch& watch) : _c(c) {
        _c.watch = &watch;
        sqlite3_progress_handler(_c.db, STEPS, &BudgetGuard::Check, &watch);
    }
    ~BudgetGuard() {
        sqlite3_progress_handler(_c.db, 0, nullptr, nullptr);
        _c.watch = nullptr;
    }
    BudgetGuard(const BudgetGuard&) = delete;
    BudgetGuard& operator=(const BudgetGuard&) = delete;

private:
    static int Check(void* p) { return static_cast<BudgetWatch*>(p)->Spent() ? 1 : 0; }
    SqliteStore::Connection& _c;
};

StoreError UnknownClass(const std::string& name) {
    return StoreError{StoreErrorCode::UNKNOWN_CLASS, "unknown class " + name};
}

StoreError NotFound() { return StoreError{StoreErrorCode::NOT_FOUND, "Object not found."}; }

}  // namespace

SqliteStore::SqliteStore(std::string path, RecordClock clock) : _path(std::move(path)), _clock(std::move(clock)) {}
SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(_writeMutex);
        _stopWrites = true;
    }
    _writerWake.notify_one();
    if (_writerThread.joinable()) _writerThread.join();
    if (_flusherThread.joinable()) _flusherThread.join();
    {
        std::lock_guard lock(_checkpointMutex);
        _closing = true;
    }
    _checkpointWake.notify_all();
    if (_checkpointer.joinable()) _checkpointer.join();
}

void SqliteStore::CheckpointLoop(std::unique_ptr<Connection> c) {
    // Long enough for any read in progress to end (reads stop within their budget).
    sqlite3_busy_handler(c->db, ShortWaits, reinterpret_cast<void*>(intptr_t(2000)));
    const std::string wal = _path + "-wal";
    uint64_t commitsSeen = 0;
    std::unique_lock lock(_checkpointMutex);
    while (!_checkpointWake.wait_for(lock, CHECKPOINT_TICK, [this] { return _closing; })) {
        struct stat st {};
        if (::stat(wal.c_str(), &st) != 0 || st.st_size < WAL_COPY_BYTES) continue;
        lock.unlock();
        // Whether the writer committed since the last look: while writes keep coming it restarts
        // the log itself, and a reset here would only hold every write back for milliseconds
        // each time (it blocked the writer ten times a second under steady uploads).
        bool writing = false;
        {
            std::lock_guard writes(_writeMutex);
            writing = _committed != commitsSeen || _transactionOpen;
            commitsSeen = _committed;
        }
        // A passive checkpoint copies the log into the file beside the writer; only the reset
        // holds the writer back, and by then little is left to copy. Busy only when the reads in
        // progress outlast the wait: the next round tries again.
        const int mode =
            st.st_size >= WAL_RESET_BYTES && !writing ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
        {
            std::lock_guard running(_checkpointRun);
            sqlite3_wal_checkpoint_v2(c->db, nullptr, mode, nullptr, nullptr);
        }
        lock.lock();
    }
}

StoreResult<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::string& path, int readers, RecordClock clock) {
    std::unique_ptr<SqliteStore> s(new SqliteStore(path, std::move(clock)));
    // A new file is readable by its owner only (it holds sessions); SQLite gives its side files
    // the mode of the database file. An empty file is a new database to SQLite.
    if (const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    auto writer = Connection::Open(path, Connection::WRITER_CACHE_KIB);
    if (!writer) return writer.Error();
    s->_writer = std::move(writer.Value());
    if (auto m = s->Migrate(); !m) return m.Error();
    // The log's file, open since the migrations wrote to it: the store flushes it itself, and
    // checkpoints run on their own thread rather than inside a commit.
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(s->_writer->db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) == SQLITE_OK && log &&
        log->pMethods) {
        for (const char* pragma : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0"}) {
            if (auto e = s->_writer->Exec(pragma); !e) return e.Error();
        }
        s->_writer->Run({"PRAGMA page_size", {}},
                        [&](sqlite3_stmt* row) { s->_pageBytes = sqlite3_column_int64(row, 0); });
        // After each commit of the writer: how much the log holds (a frame is a page and its header).
        sqlite3_wal_hook(
            s->_writer->db,
            [](void* store, sqlite3*, const char*, int frames) {
                auto* self = static_cast<SqliteStore*>(store);
                self->_logBytes = frames * (self->_pageBytes + 24);
                return SQLITE_OK;
            },
            s.get());
        s->_log = log;
        s->_flusherThread = std::thread([store = s.get()] { store->FlushLoop(); });
    }
    s->_writerThread = std::thread([store = s.get()] { store->WriteLoop(); });
    // Readers never block each other in WAL mode; enough of them that request threads rarely wait.
    const int n = readers > 0 ? readers : int(std::clamp(4u * std::thread::hardware_concurrency(), 8u, 64u));
    s->_readers = std::make_unique<ConnectionPool<Connection>>(size_t(n), [path] { return Connection::Open(path); });
    for (VersionReader& v : s->_versionReaders) {
        auto versions = Connection::Open(path);
        if (!versions) return versions.Error();
        v.connection = std::move(versions.Value());
    }
    auto checkpoints = Connection::Open(path);
    if (!checkpoints) return checkpoints.Error();
    s->_checkpointer = std::thread(
        [store = s.get(), c = std::move(checkpoints.Value())]() mutable { store->CheckpointLoop(std::move(c)); });
    return s;
}

StoreResult<Done> SqliteStore::Migrate() {
    Connection& c = *_writer;
    auto made = c.Exec(R"(CREATE TABLE IF NOT EXISTS "_Migration" ("version" INTEGER PRIMARY KEY,
                            "description" TEXT NOT NULL, "appliedAt" TEXT NOT NULL))");
    if (!made) return made;
    for (const Migration& m : StoreMigrations()) {
        // BEGIN IMMEDIATE: two processes opening a fresh file at once apply each step once.
        if (auto b = c.Exec("BEGIN IMMEDIATE"); !b) return b;
        bool applied = false;
        auto seen = c.Run({R"(SELECT 1 FROM "_Migration" WHERE "version" = ?1)", {int64_t(m.version)}},
                          [&](sqlite3_stmt*) { applied = true; });
        if (!seen || seen.Value() != SQLITE_DONE) {
            c.Exec("ROLLBACK");
            return Failure(c.db, "read migrations");
        }
        if (!applied) {
            for (const char* sql : m.sqlite) {
                if (auto r = c.Exec(sql); !r) {
                    c.Exec("ROLLBACK");
                    return StoreError{StoreErrorCode::FAILURE,
                                      "migration " + std::to_string(m.version) + ": " + r.Error().message};
                }
            }
            auto rec = c.Run({R"(INSERT INTO "_Migration" VALUES (?1, ?2, ?3))",
                              {int64_t(m.version), std::string(m.description), Now()}},
                             [](sqlite3_stmt*) {});
            if (!rec || rec.Value() != SQLITE_DONE) {
                c.Exec("ROLLBACK");
                return Failure(c.db, "record migration");
            }
        }
        if (auto e = c.Exec("COMMIT"); !e) return e;
    }
    return Done{};
}

SqliteStore::WriteOutcome SqliteStore::Write(const SqlStatement& st, const std::function<void(sqlite3_stmt*)>& onRow) {
    return Write([&](Connection& c) { return OutcomeOf(c, c.Run(st, onRow)); });
}

SqliteStore::WriteOutcome SqliteStore::Write(WriteSteps steps) {
    return Await<WriteOutcome>([&](WriteDone done) { Submit(std::move(steps), std::move(done)); });
}

void SqliteStore::Submit(WriteSteps steps, WriteDone done) {
    std::unique_lock lock(_writeMutex);
    if (_flushError != 0 || _stopWrites) {
        const WriteOutcome refused =
            _flushError != 0 ? WriteOutcome{_flushError, "an earlier flush of the log failed; restart the server"}
                             : WriteOutcome{SQLITE_MISUSE, "the store is closing"};
        lock.unlock();
        done(refused);
        return;
    }
    const bool idle = _pendingWrites.empty();
    _pendingWrites.push_back(std::make_unique<WriteJob>(WriteJob{std::move(steps), std::move(done), {}, 0}));
    _writeMetrics.Queued(_pendingWrites.size());
    if (idle) _writerWake.notify_one();
}

void SqliteStore::WriteLoop() {
    std::unique_lock lock(_writeMutex);
    // A full transaction takes more writes only after its commit.
    auto room = [this] { return MAX_TRANSACTION_WRITES - _openWrites.size(); };
    for (;;) {
        _writerWake.wait(lock, [&] {
            return (!_pendingWrites.empty() && room() > 0) || (_transactionOpen && !_flushing) ||
                   (_stopWrites && !_transactionOpen);
        });
        if (_pendingWrites.empty() && !_transactionOpen) break;  // stopping, and every write answered or flushing
        WriteJobs finished;
        if (!_pendingWrites.empty() && room() > 0) {
            WriteJobs batch;
            const size_t n = std::min(_pendingWrites.size(), room());
            std::move(_pendingWrites.begin(), _pendingWrites.begin() + ptrdiff_t(n), std::back_inserter(batch));
            _pendingWrites.erase(_pendingWrites.begin(), _pendingWrites.begin() + ptrdiff_t(n));
            _writeMetrics.Queued(_pendingWrites.size());
            const bool begin = !_transactionOpen;
            if (begin) _openSince = std::chrono::steady_clock::now();
            lock.unlock();
            const bool open = RunBatch(batch, begin);
            lock.lock();
            for (auto& j : batch) _openWrites.push_back(std::move(j));
            _transactionOpen = open;
            if (!open) EndOpenWrites(false, finished);
        }
        // Writes that queued meanwhile join the transaction before it commits, for a while: a
        // commit writes every page it changed to the log (the trigram index a segment of its
        // own), so a few large commits cost each write far less than many small ones.
        const bool joining = _transactionOpen && !_pendingWrites.empty() && room() > 0 &&
                             std::chrono::steady_clock::now() - _openSince < MAX_COMMIT_DELAY;
        // While a flush runs the transaction stays open for the writes that come meanwhile.
        if (_transactionOpen && !joining && (!_flushing || !_log)) CommitOpenWrites(lock, finished);
        const bool restart = !_transactionOpen && _logBytes >= _restartAt;
        if (!finished.empty() || restart) {
            lock.unlock();
            Deliver(finished);
            if (restart) RestartLog();
            lock.lock();
        }
    }
    _writerEnded = true;
    _flusherWake.notify_one();
}

void SqliteStore::RestartLog() {
    // Writes wait meanwhile, so the copy can reach the log's end: with writes that never pause,
    // a checkpoint beside the writer never does, and SQLite starts the log afresh only then.
    // The wait for reads is bounded by the writer's lock wait, longer than any read's budget.
    // While the checkpointer copies the log (a passive checkpoint and the file's flush, up to
    // milliseconds) the writes go on: the writer tries again after its next commit, with less
    // left to copy, and the log grows meanwhile by the writes of one checkpoint at most.
    std::unique_lock running(_checkpointRun, std::try_to_lock);
    if (!running.owns_lock()) return;
    const bool done =
        sqlite3_wal_checkpoint_v2(_writer->db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr) == SQLITE_OK;
    _restartAt = done ? WAL_RESTART_BYTES : _logBytes + WAL_RESTART_BYTES;
    if (done) _logBytes = 0;  // until the next commit tells
}

void SqliteStore::FlushLoop() {
    std::unique_lock lock(_writeMutex);
    for (;;) {
        _flusherWake.wait(lock, [this] { return !_unflushed.empty() || _writerEnded; });
        if (_unflushed.empty()) return;
        // Every commit made so far is flushed by this one flush.
        _flushing = true;
        const uint64_t through = _committed;
        lock.unlock();
        const int rc = _log->pMethods->xSync(_log, SQLITE_SYNC_NORMAL);
        lock.lock();
        _flushing = false;
        // A failed flush may have dropped the log's pages, so no later flush proves anything:
        // the commits it covered and every later write fail (the log is replayed at the next start).
        if (rc != SQLITE_OK && _flushError == 0) _flushError = rc;
        WriteJobs finished;
        WriteJobs still;
        for (auto& j : _unflushed) {
            if (j->commit > through) {
                still.push_back(std::move(j));
                continue;
            }
            if (_flushError != 0 && j->outcome.rc == SQLITE_DONE) {
                // The commit is in the log, but whether it reached the disk is unknown.
                j->outcome = {_flushError, "flush of the log failed"};
            }
            finished.push_back(std::move(j));
        }
        _unflushed.swap(still);
        // The writes that joined the open transaction during the flush commit now.
        _writerWake.notify_one();
        lock.unlock();
        Deliver(finished);
        lock.lock();
    }
}

void SqliteStore::CommitOpenWrites(std::unique_lock<std::mutex>& lock, WriteJobs& finished) {
    lock.unlock();
    auto committed = _writer->Step("COMMIT");
    if (!committed) _writer->Exec("ROLLBACK");
    lock.lock();
    _transactionOpen = false;
    if (committed) _writeMetrics.Committed(_openWrites.size());
    if (!committed) {
        for (auto& j : _openWrites) j->outcome = {SQLITE_ERROR, committed.Error().message};
    }
    EndOpenWrites(bool(committed), finished);
}

void SqliteStore::EndOpenWrites(bool committed, WriteJobs& finished) {
    const uint64_t commit = committed ? ++_committed : 0;
    const bool toFlush = committed && _log;
    for (auto& j : _openWrites) {
        j->commit = commit;
        // Never committed, or flushed by its commit (synchronous=FULL): the outcome is final.
        (toFlush ? _unflushed : finished).push_back(std::move(j));
    }
    _openWrites.clear();
    if (toFlush) _flusherWake.notify_one();
}

void SqliteStore::Deliver(WriteJobs& finished) {
    for (auto& j : finished) j->done(std::move(j->outcome));
    finished.clear();
}

bool SqliteStore::RunBatch(const WriteJobs& batch, bool begin) {
    Connection& c = *_writer;
    auto failAll = [&](const std::string& why) {
        for (auto& j : _openWrites) j->outcome = {SQLITE_ERROR, why};
        for (auto& j : batch) j->outcome = {SQLITE_ERROR, why};
        return false;
    };
    if (begin) {
        if (auto b = c.Step("BEGIN IMMEDIATE"); !b) return failAll(b.Error().message);
    }
    for (auto& j : batch) {
        j->outcome = j->steps(c);
        // A failed statement (a clashing id) undoes only itself; a failure that ends the whole
        // transaction undoes the writes before it too, so none of them may report success.
        if (sqlite3_get_autocommit(c.db)) return failAll("transaction rolled back: " + j->outcome.error);
    }
    return true;
}

void SqliteStore::CreateThen(const std::string& className, const Record& fields, CreateDone done) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return done(UnknownClass(className));
    auto made = _sql.Insert(*def, fields, NewObjectId(), Now());
    if (!made) return done(made.Error());
    // The writer runs only the statement: the answer's record was made here, and its JSON is
    // built on the thread that delivers it.
    auto insert = std::make_shared<SqlInsert>(std::move(made.Value()));
    WriteSteps steps = [insert](Connection& c) -> WriteOutcome {
        // A clash of random ids is astronomically rare; a fresh id settles it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const WriteOutcome w = OutcomeOf(c, c.Run(insert->statement, [](sqlite3_stmt*) {}));
            if (w.rc != SQLITE_CONSTRAINT_PRIMARYKEY) return w;
            insert->ChangeId(NewObjectId());
        }
        return {SQLITE_CONSTRAINT_PRIMARYKEY, "could not allocate an object id"};
    };
    Submit(std::move(steps), [insert, done = std::move(done)](WriteOutcome w) {
        if (w.rc == SQLITE_CONSTRAINT_UNIQUE) return done(StoreError{StoreErrorCode::DUPLICATE, w.error});
        if (w.rc != SQLITE_DONE) return done(StoreError{StoreErrorCode::FAILURE, "insert: " + w.error});
        done(std::move(insert->record));
    });
}

StoreResult<Record> SqliteStore::Fetch(const std::string& className, const std::string& objectId) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    auto conn = _readers->Acquire();
    if (!conn) return conn.Error();
    std::optional<Record> found;
    auto rc =
        conn.Value()->Run(_sql.SelectById(*def, objectId), [&](sqlite3_stmt* st) { found = RowToRecord(*def, st); });
    if (!rc) return rc.Error();
    if (rc.Value() != SQLITE_DONE) return Failure(conn.Value()->db, "fetch");
    if (!found) return NotFound();
    return *found;
}

StoreResult<Record> SqliteStore::Save(const std::string& className, const std::string& objectId,
                                      const Changes& changes) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    auto st = _sql.Update(*def, objectId, changes, Now());
    if (!st) return st.Error();
    std::optional<Record> after;
    const WriteOutcome w = Write(st.Value(), [&](sqlite3_stmt* row) { after = RowToRecord(*def, row); });
    if (w.rc == SQLITE_CONSTRAINT_UNIQUE) return StoreError{StoreErrorCode::DUPLICATE, w.error};
    if (w.rc != SQLITE_DONE) return StoreError{StoreErrorCode::FAILURE, "update: " + w.error};
    if (!after) return NotFound();
    return *after;
}

StoreResult<MarkedSave> SqliteStore::SaveMarked(const std::string& className, const std::string& objectId,
                                                const PlayMark& mark, const Changes& changes) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    auto update = _sql.Update(*def, objectId, changes, Now());
    if (!update) return update.Error();
    const SqlStatement move = _sql.MovePlayMark(*def, objectId, mark);
    const SqlStatement current = _sql.SelectLiveById(*def, objectId);
    const SqlStatement count = _sql.CountTry(*def, objectId, mark);
    std::optional<MarkedSave> out;
    const WriteSteps steps = [&](Connection& c) -> WriteOutcome {
        // Under a savepoint: a missing record or a failed update leaves no mark behind.
        if (auto b = c.Step("SAVEPOINT marked"); !b) return {SQLITE_ERROR, b.Error().message};
        bool moved = false;
        MarkedSave save;
        bool found = false;
        auto takeRow = [&](sqlite3_stmt* row) {
            save.record = RowToRecord(*def, row);
            found = true;
        };
        WriteOutcome w = OutcomeOf(c, c.Run(move, [&](sqlite3_stmt*) { moved = true; }));
        if (w.rc == SQLITE_DONE) w = OutcomeOf(c, moved ? c.Run(update.Value(), takeRow) : c.Run(current, takeRow));
        if (w.rc == SQLITE_DONE && found && mark.countsTry) w = OutcomeOf(c, c.Run(count, [](sqlite3_stmt*) {}));
        if (w.rc == SQLITE_DONE && found) {
            save.applied = moved;
            out = std::move(save);
            c.Step("RELEASE marked");
            return w;
        }
        c.Step("ROLLBACK TO marked");
        c.Step("RELEASE marked");
        return w;
    };
    const WriteOutcome w = Write(steps);
    if (w.rc != SQLITE_DONE) return StoreError{StoreErrorCode::FAILURE, "marked update: " + w.error};
    if (!out) return NotFound();
    return std::move(*out);
}

SqliteStore::WriteOutcome SqliteStore::OutcomeOf(Connection& c, const StoreResult<int>& rc) {
    if (!rc) return {SQLITE_ERROR, rc.Error().message};
    return {rc.Value(), rc.Value() == SQLITE_DONE ? "" : sqlite3_errmsg(c.db)};
}

namespace {

void RowToText(const ClassDef& def, sqlite3_stmt* st, std::string& out) {
    JsonObjectWriter w(out);
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const int col = int(i);
        // Secret fields are answered by no query.
        if (def.fields[i].secret || sqlite3_column_type(st, col) == SQLITE_NULL) continue;
        const FieldDef& f = def.fields[i];
        switch (f.type) {
            case FieldType::TEXT:
                w.Text(f.name, std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                                size_t(sqlite3_column_bytes(st, col))));
                break;
            case FieldType::INTEGER: w.Integer(f.name, sqlite3_column_int64(st, col)); break;
            case FieldType::BOOLEAN: w.Boolean(f.name, sqlite3_column_int(st, col) != 0); break;
        }
    }
    w.End();
}

}  // namespace

StoreResult<std::optional<int64_t>> SqliteStore::RunFind(
    const Query& q, const std::function<void(const ClassDef&, sqlite3_stmt*)>& onRow) {
    const ClassDef* def = Schema().FindClass(q.className);
    if (!def) return UnknownClass(q.className);
    auto sel = _sql.Find(*def, q, true);
    if (!sel) return sel.Error();
    if (auto why = q.budget.Exhausted()) return BudgetError(*why);
    auto conn = _readers->Acquire();
    if (!conn) return conn.Error();
    Connection& c = *conn.Value();
    BudgetWatch watch{&q.budget, std::nullopt};
    BudgetGuard guard(c, watch);
    auto finished = [&](const StoreResult<int>& rc) -> std::optional<StoreError> {
        if (!rc) return rc.Error();
        if (watch.stopped) return BudgetError(*watch.stopped);
        if (rc.Value() != SQLITE_DONE) return StoreError{StoreErrorCode::INVALID_QUERY, sqlite3_errmsg(c.db)};
        return std::nullopt;
    };
    std::optional<int64_t> count;
    if (q.limit > 0) {
        if (auto e = finished(c.Run(sel.Value().rows, [&](sqlite3_stmt* st) { onRow(*def, st); }))) return *e;
    }
    if (q.count) {
        int64_t n = 0;
        if (auto e = finished(c.Run(sel.Value().count, [&](sqlite3_stmt* st) { n = sqlite3_column_int64(st, 0); }))) {
            return *e;
        }
        count = n;
    }
    return count;
}

StoreResult<QueryResult> SqliteStore::Find(const Query& q) {
    QueryResult out;
    auto run = RunFind(q, [&](const ClassDef& def, sqlite3_stmt* st) { out.results.push_back(RowToRecord(def, st)); });
    if (!run) return run.Error();
    out.count = run.Value();
    return out;
}

StoreResult<QueryText> SqliteStore::FindText(const Query& q) {
    QueryText out;
    out.results.reserve(size_t(std::min<int64_t>(q.limit, 1000)) * 320 + 2);
    out.results.push_back('[');
    auto run = RunFind(q, [&](const ClassDef& def, sqlite3_stmt* st) {
        if (out.results.size() > 1) out.results.push_back(',');
        RowToText(def, st, out.results);
    });
    if (!run) return run.Error();
    out.results.push_back(']');
    out.count = run.Value();
    return out;
}

StoreResult<Done> SqliteStore::CreateSession(const std::string& tokenHash, const std::string& accountId) {
    const WriteOutcome w = Write({R"(INSERT INTO "_Session" ("tokenHash", "account", "createdAt") VALUES (?1, ?2, ?3))",
                                  {tokenHash, accountId, Now()}},
                                 [](sqlite3_stmt*) {});
    if (w.rc != SQLITE_DONE) return StoreError{StoreErrorCode::FAILURE, "insert session: " + w.error};
    return Done{};
}

StoreResult<std::string> SqliteStore::FindSession(const std::string& tokenHash) {
    auto conn = _readers->Acquire();
    if (!conn) return conn.Error();
    std::optional<std::string> account;
    auto rc = conn.Value()->Run(
        {R"(SELECT "account" FROM "_Session" WHERE "tokenHash" = ?1)", {tokenHash}},
        [&](sqlite3_stmt* st) { account = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
    if (!rc) return rc.Error();
    if (rc.Value() != SQLITE_DONE) return Failure(conn.Value()->db, "find session");
    if (!account) return NotFound();
    return *account;
}

StoreResult<PlayRecord> SqliteStore::PlayOf(const std::string& stageId, const std::string& account) {
    auto conn = _readers->Acquire();
    if (!conn) return conn.Error();
    PlayRecord play;
    auto rc = conn.Value()->Run(
        {R"(SELECT "tries", "cleared" FROM "_StagePlay" WHERE "stage" = ?1 AND "account" = ?2)", {stageId, account}},
        [&](sqlite3_stmt* st) {
            play.tries = sqlite3_column_int64(st, 0);
            play.cleared = sqlite3_column_int(st, 1) != 0;
        });
    if (!rc) return rc.Error();
    if (rc.Value() != SQLITE_DONE) return Failure(conn.Value()->db, "play of a stage");
    return play;
}

StoreResult<Done> SqliteStore::Ping() {
    auto conn = _readers->Acquire();
    if (!conn) return conn.Error();
    auto rc = conn.Value()->Run({"SELECT 1", {}}, [](sqlite3_stmt*) {});
    if (!rc) return rc.Error();
    if (rc.Value() != SQLITE_DONE) return Failure(conn.Value()->db, "ping");
    return Done{};
}

StoreResult<std::string> SqliteStore::ReadVersion() {
    // A free reader if there is one; else wait for one in turn.
    const uint64_t first = _nextVersionReader.fetch_add(1, std::memory_order_relaxed);
    VersionReader* reader = nullptr;
    std::unique_lock<std::mutex> lock;
    for (size_t i = 0; i < VERSION_READERS && !reader; ++i) {
        VersionReader& r = _versionReaders[(first + i) % VERSION_READERS];
        std::unique_lock<std::mutex> tried(r.mutex, std::try_to_lock);
        if (!tried.owns_lock()) continue;
        reader = &r;
        lock = std::move(tried);
    }
    if (!reader) {
        reader = &_versionReaders[first % VERSION_READERS];
        lock = std::unique_lock<std::mutex>(reader->mutex);
    }
    // Each reading is a read transaction of its own, so it sees every commit made before it.
    int64_t seen = 0;
    Connection& c = *reader->connection;
    auto rc = c.Run({"PRAGMA data_version", {}}, [&](sqlite3_stmt* st) { seen = sqlite3_column_int64(st, 0); });
    if (!rc) return rc.Error();
    if (rc.Value() != SQLITE_DONE) return Failure(c.db, "data version");
    if (seen != reader->seen) {
        reader->seen = seen;
        _version.fetch_add(1);
    }
    return std::to_string(_version.load());
}

}  // namespace store
