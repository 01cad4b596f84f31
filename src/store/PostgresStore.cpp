// PostgreSQL storage. Literal patterns run as LIKE; any other pattern is matched here with RE2
// over the rows of the remaining conditions, so a client's regular expression never runs in the database.
#include "store/PostgresStore.h"

#include <algorithm>
#include <map>
#include <thread>

#include <poll.h>
#include <unordered_map>

#include <libpq-fe.h>
#include <re2/re2.h>

#include "store/JsonText.h"
#include "store/Migrations.h"
#include "store/RecordIds.h"
#include "store/RegexPattern.h"

namespace store {

namespace {

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

StoreError Err(StoreErrorCode code, std::string m) { return StoreError{code, std::move(m)}; }

std::string FirstLine(const char* message) {
    std::string m = message ? message : "";
    if (auto nl = m.find('\n'); nl != std::string::npos) m.resize(nl);
    return m;
}

bool ValidSchemaName(const std::string& s) {
    if (s.empty() || s.size() > 48) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

}  // namespace

struct PostgresStore::Connection {
    PGconn* conn = nullptr;
    std::unordered_map<std::string, std::string> prepared;  // SQL text -> statement name
    int nextName = 0;

    ~Connection() { PQfinish(conn); }

    // A connection left in pipeline mode cannot run plain statements any more.
    bool Broken() const { return PQstatus(conn) != CONNECTION_OK || PQpipelineStatus(conn) != PQ_PIPELINE_OFF; }

    static StoreResult<std::unique_ptr<Connection>> Open(const std::string& conninfo, const std::string& schema) {
        auto c = std::make_unique<Connection>();
        // A connect timeout of our own unless the connection string sets one (later keywords win).
        const char* keys[] = {"connect_timeout", "dbname", nullptr};
        const char* vals[] = {"10", conninfo.c_str(), nullptr};
        c->conn = PQconnectdbParams(keys, vals, 1);
        if (!c->conn || PQstatus(c->conn) != CONNECTION_OK) {
            // The message names host and port, never the password.
            return Err(StoreErrorCode::FAILURE, "connect to PostgreSQL: " + FirstLine(PQerrorMessage(c->conn)));
        }
        std::string setup = "SET client_min_messages TO warning";
        if (!schema.empty()) {
            setup += "; CREATE SCHEMA IF NOT EXISTS \"" + schema + "\"; SET search_path TO \"" + schema + "\"";
        }
        PgResult r(PQexec(c->conn, setup.c_str()));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            return Err(StoreErrorCode::FAILURE, "set up connection: " + FirstLine(PQerrorMessage(c->conn)));
        }
        return c;
    }

    struct Params {
        std::vector<std::string> texts;
        std::vector<const char*> ptrs;
    };

    static Params Bind(const std::vector<SqlValue>& values) {
        Params p;
        p.texts.reserve(values.size());
        for (const auto& v : values) {
            if (std::holds_alternative<int64_t>(v)) {
                p.texts.push_back(std::to_string(std::get<int64_t>(v)));
            } else if (std::holds_alternative<bool>(v)) {
                p.texts.push_back(std::get<bool>(v) ? "true" : "false");
            } else if (std::holds_alternative<std::string>(v)) {
                p.texts.push_back(std::get<std::string>(v));
            } else {
                p.texts.emplace_back();
            }
        }
        for (size_t i = 0; i < values.size(); ++i) {
            p.ptrs.push_back(std::holds_alternative<std::monostate>(values[i]) ? nullptr : p.texts[i].c_str());
        }
        return p;
    }

    // The name of s's prepared statement on this connection, prepared on first use; null with the
    // failed preparation's result in `failure`.
    const std::string* Prepare(const SqlStatement& s, PgResult& failure) {
        auto it = prepared.find(s.sql);
        if (it != prepared.end()) return &it->second;
        if (prepared.size() >= 256) {
            PgResult d(PQexec(conn, "DEALLOCATE ALL"));
            prepared.clear();
        }
        std::string name = "s" + std::to_string(nextName++);
        PgResult r(PQprepare(conn, name.c_str(), s.sql.c_str(), int(s.params.size()), nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            failure = std::move(r);
            return nullptr;
        }
        return &prepared.emplace(s.sql, std::move(name)).first->second;
    }

    // Runs a statement through the per-connection cache of prepared statements.
    PgResult Exec(const SqlStatement& s) {
        PgResult failure;
        const std::string* name = Prepare(s, failure);
        if (!name) return failure;
        Params p = Bind(s.params);
        return PgResult(PQexecPrepared(conn, name->c_str(), int(p.ptrs.size()), p.ptrs.data(), nullptr, nullptr, 0));
    }

    PgResult ExecText(const char* sql) { return PgResult(PQexec(conn, sql)); }

    // Runs statements one after another in one round trip (libpq's pipeline mode): a result
    // for each, in order; after a failed one the rest are PGRES_PIPELINE_ABORTED. Empty when
    // they could not be sent (the failure is in `failure`). With `arrived`, the server sends each
    // result as soon as it has it, and `arrived` sees it before the next statement's ends.
    std::vector<PgResult> Pipeline(const std::vector<SqlStatement>& statements, PgResult& failure,
                                   const std::function<void(size_t, const PGresult*)>& arrived = {}) {
        std::vector<const std::string*> names;
        for (const SqlStatement& s : statements) {
            const std::string* name = s.params.empty() ? nullptr : Prepare(s, failure);
            if (!s.params.empty() && !name) return {};
            names.push_back(name);
        }
        std::vector<PgResult> results;
        if (!PQenterPipelineMode(conn)) return results;
        bool sent = true;
        for (size_t i = 0; i < statements.size() && sent; ++i) {
            if (!names[i]) {
                sent =
                    PQsendQueryParams(conn, statements[i].sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
            } else {
                Params p = Bind(statements[i].params);
                sent = PQsendQueryPrepared(conn, names[i]->c_str(), int(p.ptrs.size()), p.ptrs.data(), nullptr, nullptr,
                                           0) == 1;
            }
            if (sent && arrived) sent = PQsendFlushRequest(conn) == 1;
        }
        if (sent) sent = PQpipelineSync(conn) == 1;
        if (!sent) {
            PQexitPipelineMode(conn);
            return results;
        }
        // Each statement's result ends with a null; the sync point's result ends the pipeline.
        for (;;) {
            PGresult* r = PQgetResult(conn);
            if (!r) {
                if (PQstatus(conn) != CONNECTION_OK) break;
                continue;
            }
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            if (results.size() < statements.size()) {
                if (arrived) arrived(results.size(), r);
                results.emplace_back(r);
            } else {
                PQclear(r);
            }
        }
        if (!PQexitPipelineMode(conn) || results.size() != statements.size()) results.clear();
        return results;
    }

    // Sends a statement (prepared once per connection) without waiting for its answer.
    bool SendPrepared(const SqlStatement& s) {
        PgResult failure;
        const std::string* name = Prepare(s, failure);
        if (!name) return false;
        Params p = Bind(s.params);
        return PQsendQueryPrepared(conn, name->c_str(), int(p.ptrs.size()), p.ptrs.data(), nullptr, nullptr, 0) == 1;
    }

    // The server's own bound on a query, as a backstop for the client-side one; set when it changes.
    bool SetStatementTimeout(std::chrono::milliseconds limit) {
        if (limit.count() == statementTimeoutMs) return true;
        const std::string sql = "SET statement_timeout = " + std::to_string(limit.count());
        PgResult r(PQexec(conn, sql.c_str()));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) return false;
        statementTimeoutMs = limit.count();
        return true;
    }

    // The next result of the statement in flight, waiting at most as the budget allows: once it
    // is spent the server is asked to cancel and `stopped` says why; the results that follow
    // still have to be read before the connection is idle again.
    PgResult NextResult(const QueryBudget& budget, std::optional<StoreErrorCode>& stopped) {
        while (PQisBusy(conn)) {
            if (!stopped) {
                stopped = budget.Exhausted();
                if (stopped) Cancel();
            }
            pollfd p{PQsocket(conn), POLLIN, 0};
            poll(&p, 1, stopped ? 1000 : WAIT_TICK_MS);
            if (!PQconsumeInput(conn)) break;
        }
        return PgResult(PQgetResult(conn));
    }

    void Cancel() {
        if (PGcancel* c = PQgetCancel(conn)) {
            char error[256];
            PQcancel(c, error, sizeof error);
            PQfreeCancel(c);
        }
    }

    static constexpr int WAIT_TICK_MS = 20;  // how often a waiting query looks at its budget
    long long statementTimeoutMs = 0;
};

namespace {

bool Ok(const PgResult& r) {
    const auto st = PQresultStatus(r.get());
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_SINGLE_TUPLE;
}

std::string SqlState(const PgResult& r) {
    const char* s = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    return s ? s : "";
}

StoreError ErrorOf(const PgResult& r, const std::string& what) {
    const std::string state = SqlState(r);
    if (state == "22003") return Err(StoreErrorCode::INVALID_TYPE, "number out of range");
    if (state == "22021") return Err(StoreErrorCode::INVALID_TYPE, "text is not valid UTF-8");
    if (state == "23505") return Err(StoreErrorCode::DUPLICATE, FirstLine(PQresultErrorMessage(r.get())));
    return Err(StoreErrorCode::FAILURE, what + ": " + FirstLine(PQresultErrorMessage(r.get())));
}

// A column's value as JSON; null when missing.
Record ValueAt(const FieldDef& f, const PGresult* r, int row, int col) {
    if (PQgetisnull(r, row, col)) return nullptr;
    const char* v = PQgetvalue(r, row, col);
    switch (f.type) {
        case FieldType::TEXT: return std::string(v, size_t(PQgetlength(r, row, col)));
        case FieldType::INTEGER: return std::strtoll(v, nullptr, 10);
        case FieldType::BOOLEAN: return v[0] == 't';
    }
    return nullptr;
}

// The column of a field in the rows of a class's statements (every field, in the class's order).
int ColumnOf(const ClassDef& def, std::string_view field) {
    int col = 0;
    while (def.fields[size_t(col)].name != field) ++col;
    return col;
}

Record RowToRecord(const ClassDef& def, const PGresult* r, int row) {
    Record rec = Record::object();
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (!PQgetisnull(r, row, int(i))) rec[def.fields[i].name] = ValueAt(def.fields[i], r, row, int(i));
    }
    return rec;
}

void RowToText(const ClassDef& def, const PGresult* r, int row, std::string& out) {
    JsonObjectWriter w(out);
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const int col = int(i);
        // Secret fields are answered by no query.
        if (def.fields[i].secret || PQgetisnull(r, row, col)) continue;
        const FieldDef& f = def.fields[i];
        const char* v = PQgetvalue(r, row, col);
        switch (f.type) {
            case FieldType::TEXT: w.Text(f.name, std::string_view(v, size_t(PQgetlength(r, row, col)))); break;
            case FieldType::INTEGER: w.Integer(f.name, std::strtoll(v, nullptr, 10)); break;
            case FieldType::BOOLEAN: w.Boolean(f.name, v[0] == 't'); break;
        }
    }
    w.End();
}

StoreError UnknownClass(const std::string& name) { return Err(StoreErrorCode::UNKNOWN_CLASS, "unknown class " + name); }

// Asks for the transaction's id (one is taken at once), so that its end can be told apart in the
// snapshots the answer cache keeps answers at.
const SqlStatement TRANSACTION_ID{"SELECT pg_current_xact_id()::text", {}};

std::optional<uint64_t> TransactionId(const PGresult* r) {
    if (PQntuples(r) != 1) return std::nullopt;
    const char* text = PQgetvalue(r, 0, PQnfields(r) - 1);
    char* end = nullptr;
    const uint64_t xid = std::strtoull(text, &end, 10);
    if (end == text) return std::nullopt;
    return xid;
}

// The error of a transaction that failed at `r` (null: the connection's own), after taking the
// transaction back, or dropping the connection when it broke.
StoreError AbandonTransaction(ConnectionPool<PostgresStore::Connection>::Lease& lease, const PgResult& r,
                              const std::string& what) {
    PostgresStore::Connection& c = *lease;
    const StoreError e =
        r ? ErrorOf(r, what) : Err(StoreErrorCode::FAILURE, what + ": " + FirstLine(PQerrorMessage(c.conn)));
    if (c.Broken()) {
        lease.Discard();
    } else {
        c.ExecText("ROLLBACK");
    }
    return e;
}

// Runs statements from BEGIN to COMMIT in one round trip (see Connection::Pipeline); when one
// fails, nothing of them stays.
StoreResult<std::vector<PgResult>> RunTransaction(ConnectionPool<PostgresStore::Connection>& pool,
                                                  const std::vector<SqlStatement>& statements, const std::string& what,
                                                  const std::function<void(size_t, const PGresult*)>& arrived) {
    auto lease = pool.Acquire();
    if (!lease) return lease.Error();
    PostgresStore::Connection& c = *lease.Value();
    PgResult failure;
    std::vector<PgResult> done = c.Pipeline(statements, failure, arrived);
    const auto bad = std::find_if(done.begin(), done.end(), [](const PgResult& r) { return !Ok(r); });
    if (!done.empty() && bad == done.end()) return done;
    return AbandonTransaction(lease.Value(), done.empty() ? failure : *bad, what);
}

// What an update changed: the changed fields' values in the record after it.
StoreChange ChangeOf(const ClassDef& def, const std::string& objectId, const Changes& changes, const Record& after) {
    StoreChange change{def.name, objectId, Record::object()};
    for (const FieldChange& c : changes) change.values[c.field] = after.value(c.field, Record());
    change.values[std::string(FIELD_UPDATED_AT)] = after.value(std::string(FIELD_UPDATED_AT), Record());
    return change;
}

StoreError NotFound() { return Err(StoreErrorCode::NOT_FOUND, "Object not found."); }

}  // namespace

PostgresStore::PostgresStore(RecordClock clock) : _clock(std::move(clock)) {}
PostgresStore::~PostgresStore() {
    {
        std::lock_guard lock(_createMutex);
        _closing = true;
    }
    _createWake.notify_all();
    for (auto& t : _creators) t.join();
}

StoreResult<std::unique_ptr<PostgresStore>> PostgresStore::Open(const std::string& conninfo, int poolSize,
                                                                const std::string& schema, RecordClock clock) {
    if (!schema.empty() && !ValidSchemaName(schema)) return Err(StoreErrorCode::FAILURE, "invalid schema name");
    std::unique_ptr<PostgresStore> s(new PostgresStore(std::move(clock)));
    const int n = poolSize > 0 ? poolSize : int(std::clamp(2u * std::thread::hardware_concurrency(), 4u, 32u));
    s->_pool = std::make_unique<ConnectionPool<Connection>>(
        size_t(n), [conninfo, schema] { return Connection::Open(conninfo, schema); });
    if (auto m = s->Migrate(); !m) return m.Error();
    for (int i = 0; i < CREATE_THREADS; ++i) s->_creators.emplace_back([store = s.get()] { store->CreateLoop(); });
    return s;
}

StoreResult<Done> PostgresStore::Migrate() {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    Connection& c = *lease.Value();
    auto fail = [&](const PgResult& r, const std::string& what) {
        c.ExecText("ROLLBACK");
        return ErrorOf(r, what);
    };
    // One transaction under an advisory lock: server processes starting together migrate once.
    for (const char* sql : {"BEGIN", "SELECT pg_advisory_xact_lock(hashtext(current_schema()))",
                            R"(CREATE TABLE IF NOT EXISTS "_Migration" ("version" INTEGER PRIMARY KEY,
                                 "description" TEXT NOT NULL, "appliedAt" TEXT NOT NULL))"}) {
        PgResult r = c.ExecText(sql);
        if (!Ok(r)) return fail(r, "migrate");
    }
    for (const Migration& m : StoreMigrations()) {
        PgResult seen = c.Exec({R"(SELECT 1 FROM "_Migration" WHERE "version" = $1)", {int64_t(m.version)}});
        if (!Ok(seen)) return fail(seen, "read migrations");
        if (PQntuples(seen.get()) > 0) continue;
        for (const char* sql : m.postgres) {
            PgResult r = c.ExecText(sql);
            if (!Ok(r)) return fail(r, "migration " + std::to_string(m.version));
        }
        PgResult rec = c.Exec({R"(INSERT INTO "_Migration" VALUES ($1, $2, $3))",
                               {int64_t(m.version), std::string(m.description), Now()}});
        if (!Ok(rec)) return fail(rec, "record migration");
    }
    PgResult done = c.ExecText("COMMIT");
    if (!Ok(done)) return ErrorOf(done, "commit migrations");
    // Statements prepared before the tables existed are dropped with the connection's cache.
    PgResult d = c.ExecText("DEALLOCATE ALL");
    c.prepared.clear();
    return Done{};
}

void PostgresStore::CreateThen(const std::string& className, const Record& fields, CreateDone done) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return done(UnknownClass(className));
    auto st = _sql.Insert(*def, fields, NewObjectId(), Now());
    if (!st) return done(st.Error());
    std::unique_lock lock(_createMutex);
    if (_closing) {
        lock.unlock();
        return done(Err(StoreErrorCode::FAILURE, "the store is closing"));
    }
    _creates.push_back({std::move(st.Value()), std::move(done)});
    _writeMetrics.Queued(_creates.size());
    _createWake.notify_one();
}

void PostgresStore::CreateLoop() {
    std::unique_lock lock(_createMutex);
    for (;;) {
        _createWake.wait(lock, [this] { return _closing || !_creates.empty(); });
        if (_creates.empty()) return;
        std::vector<PendingCreate> batch;
        if (_creates.size() <= MAX_CREATE_BATCH) {
            batch.swap(_creates);
        } else {
            batch.assign(std::make_move_iterator(_creates.begin()),
                         std::make_move_iterator(_creates.begin() + MAX_CREATE_BATCH));
            _creates.erase(_creates.begin(), _creates.begin() + MAX_CREATE_BATCH);
        }
        _writeMetrics.Queued(_creates.size());
        lock.unlock();
        _writeMetrics.Committed(batch.size());
        RunCreateBatch(batch);
        lock.lock();
    }
}

void PostgresStore::RunCreateBatch(std::vector<PendingCreate>& batch) {
    auto lease = _pool->Acquire();
    if (!lease) {
        for (auto& j : batch) j.done(lease.Error());
        return;
    }
    Connection& c = *lease.Value();
    if (batch.size() > 1) {
        // The creates of one statement text (one class, the same fields) go as statements of
        // many rows, a power of two each, so a few prepared texts serve every batch.
        std::vector<SqlStatement> statements{{"BEGIN", {}}};
        std::vector<size_t> rows;  // of each insert, in order
        std::vector<bool> taken(batch.size(), false);
        for (size_t i = 0; i < batch.size(); ++i) {
            if (taken[i]) continue;
            std::vector<const SqlStatement*> same;
            for (size_t k = i; k < batch.size(); ++k) {
                if (taken[k] || batch[k].insert.statement.sql != batch[i].insert.statement.sql) continue;
                taken[k] = true;
                same.push_back(&batch[k].insert.statement);
            }
            for (size_t at = 0; at < same.size();) {
                size_t n = MAX_INSERT_ROWS;
                while (n > same.size() - at) n /= 2;
                statements.push_back(_sql.InsertRows({same.begin() + ptrdiff_t(at), same.begin() + ptrdiff_t(at + n)}));
                rows.push_back(n);
                at += n;
            }
        }
        statements.push_back({"COMMIT", {}});
        PgResult failure;
        const std::vector<PgResult> results = c.Pipeline(statements, failure);
        if (results.size() != statements.size() && !failure) {
            // Sent, perhaps in part, with no whole answer: whether they were stored is unknown,
            // so none is sent again.
            for (auto& j : batch) j.done(Err(StoreErrorCode::FAILURE, "insert: no answer from PostgreSQL"));
            lease.Value().Discard();
            return;
        }
        bool inserted = results.size() == statements.size();
        for (size_t i = 0; inserted && i < rows.size(); ++i) {
            inserted = Ok(results[i + 1]) && PQcmdTuples(results[i + 1].get()) == std::to_string(rows[i]);
        }
        if (inserted) {
            // Every insert ran: whatever the commit says holds for all of them (after a lost
            // connection it is unknown whether they were stored, so none is tried again).
            const PgResult& commit = results.back();
            for (size_t i = 0; i < batch.size(); ++i) {
                if (Ok(commit)) {
                    batch[i].done(std::move(batch[i].insert.record));
                } else {
                    batch[i].done(ErrorOf(commit, "commit"));
                }
            }
            if (c.Broken()) lease.Value().Discard();
            return;
        }
        // An insert failed (or one could not be prepared, and nothing was sent), so the
        // transaction stored nothing: each is tried again on its own, so one bad record fails
        // only itself.
        if (!c.Broken()) c.ExecText("ROLLBACK");
    }
    for (auto& j : batch) {
        if (c.Broken()) {
            j.done(Err(StoreErrorCode::FAILURE, "insert: the connection to PostgreSQL was lost"));
            continue;
        }
        j.done(InsertAlone(c, std::move(j.insert)));
    }
    if (c.Broken()) lease.Value().Discard();
}

StoreResult<Record> PostgresStore::InsertAlone(Connection& c, SqlInsert insert) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        PgResult r = c.Exec(insert.statement);
        if (Ok(r) && std::string_view(PQcmdTuples(r.get())) == "1") return std::move(insert.record);
        const char* constraint = PQresultErrorField(r.get(), PG_DIAG_CONSTRAINT_NAME);
        const bool idClash = SqlState(r) == "23505" && constraint &&
                             std::string_view(constraint).find("_pkey") != std::string_view::npos;
        if (!idClash) return ErrorOf(r, "insert");
        // A clash of random ids is astronomically rare; a fresh id settles it.
        insert.ChangeId(NewObjectId());
    }
    return Err(StoreErrorCode::FAILURE, "could not allocate an object id");
}

StoreResult<Record> PostgresStore::Fetch(const std::string& className, const std::string& objectId) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    return OneRecord(*def, _sql.SelectById(*def, objectId), "fetch");
}

StoreResult<Record> PostgresStore::Save(const std::string& className, const std::string& objectId,
                                        const Changes& changes) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    const bool incrementsOnly =
        !changes.empty() && std::all_of(changes.begin(), changes.end(),
                                        [](const FieldChange& c) { return c.kind == FieldChange::Kind::INCREMENT; });
    if (!incrementsOnly) return SaveNow(*def, objectId, changes);
    // A bad field would fail the whole combined update; it is refused before it joins one.
    if (auto st = _sql.Update(*def, objectId, changes, Now()); !st) return st.Error();
    auto saved =
        _counters.Run(className + "/" + objectId, nullptr, changes,
                      [&](const std::vector<SaveCombiner::Job*>& batch) { RunCounterBatch(*def, objectId, batch); });
    if (!saved) return saved.Error();
    return std::move(saved.Value().record);
}

void PostgresStore::RunCounterBatch(const ClassDef& def, const std::string& objectId,
                                    const std::vector<SaveCombiner::Job*>& arrived) {
    // Two batches of one record may run at once; both take the marks' row locks in account order,
    // so one waits for the other rather than each for the other. (A batch's order is the order
    // its saves take effect in; an account's saves keep theirs.)
    std::vector<SaveCombiner::Job*> batch = arrived;
    _writeMetrics.Committed(batch.size());
    std::stable_sort(batch.begin(), batch.end(), [](const SaveCombiner::Job* a, const SaveCombiner::Job* b) {
        return (a->mark ? a->mark->account : std::string()) < (b->mark ? b->mark->account : std::string());
    });
    auto failAll = [&](const StoreError& e) {
        for (SaveCombiner::Job* j : batch) j->result = e;
    };
    auto lease = _pool->Acquire();
    if (!lease) return failAll(lease.Error());
    Connection& c = *lease.Value();
    auto fail = [&](const PgResult& r, const std::string& what) {
        failAll(AbandonTransaction(lease.Value(), r, what));
    };
    // Two round trips whatever the batch's size: the transaction's start with every mark, then
    // the one update with the commit.
    std::vector<SqlStatement> marks{{"BEGIN", {}}, TRANSACTION_ID};
    for (const SaveCombiner::Job* j : batch) {
        if (j->mark) marks.push_back(_sql.MovePlayMark(def, objectId, *j->mark));
        if (j->mark && j->mark->countsTry) marks.push_back(_sql.CountTry(def, objectId, *j->mark));
    }
    PgResult failure;
    std::vector<PgResult> marked = c.Pipeline(marks, failure);
    if (marked.empty()) return fail(failure, "play marks");
    for (const PgResult& r : marked) {
        if (!Ok(r)) return fail(r, "play mark");
    }
    const std::optional<uint64_t> xid = TransactionId(marked[1].get());
    std::vector<bool> applied(batch.size(), false);
    std::map<std::string, int64_t> totals;
    size_t next = 2;
    for (size_t i = 0; i < batch.size(); ++i) {
        const SaveCombiner::Job& j = *batch[i];
        applied[i] = !j.mark || PQntuples(marked[next++].get()) > 0;
        if (j.mark && j.mark->countsTry) ++next;
        if (!applied[i]) continue;
        for (const FieldChange& ch : *j.changes) totals[ch.field] += ch.amount;
    }
    Changes summed;
    for (const auto& [field, amount] : totals) summed.push_back({FieldChange::Kind::INCREMENT, field, nullptr, amount});
    StoreResult<SqlStatement> st = summed.empty() ? StoreResult<SqlStatement>(_sql.SelectLiveById(def, objectId))
                                                  : _sql.Update(def, objectId, summed, Now());
    if (!st) {
        c.ExecText("ROLLBACK");
        return failAll(st.Error());
    }
    // The change is told as soon as the update's row arrives. A lone save waits for that row
    // before it sends the commit, so no reader finds its end unknown (told after a quick commit,
    // every answer kept across it would be read again); a batch that other saves wait behind
    // sends both in one round trip, not to hold the row a round trip longer.
    auto tell = [&](const PGresult* r) {
        if (!xid || PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) return;
        _own.Ended(*xid, summed.empty() ? std::nullopt
                                        : std::optional(ChangeOf(def, objectId, summed, RowToRecord(def, r, 0))));
    };
    const bool alone = batch.size() == 1;
    std::vector<SqlStatement> last{st.Value()};
    if (!alone) last.push_back({"COMMIT", {}});
    std::vector<PgResult> done = c.Pipeline(last, failure, [&](size_t i, const PGresult* r) {
        if (i == 0) tell(r);
    });
    if (done.empty()) return fail(failure, "update");
    if (!Ok(done[0])) return fail(done[0], "update");
    if (alone) done.push_back(c.ExecText("COMMIT"));
    if (!Ok(done[1])) return fail(done[1], "commit");
    // A missing or withdrawn record: the marks moved nothing (they need a live record), so the
    // commit kept nothing.
    if (PQntuples(done[0].get()) == 0) return failAll(NotFound());
    SaveCombiner::Distribute(batch, applied, RowToRecord(def, done[0].get(), 0));
}

StoreResult<Record> PostgresStore::SaveNow(const ClassDef& def, const std::string& objectId, const Changes& changes) {
    auto st = _sql.Update(def, objectId, changes, Now());
    if (!st) return st.Error();
    // The row comes back with the transaction's id before the commit at the pipeline's end, so
    // the change is told before the commit ends (as a counter batch's is).
    st.Value().sql += ", pg_current_xact_id()::text";
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult failure;
    std::vector<PgResult> done = lease.Value()->Pipeline({st.Value()}, failure, [&](size_t, const PGresult* r) {
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1) return;
        if (const auto xid = TransactionId(r))
            _own.Ended(*xid, ChangeOf(def, objectId, changes, RowToRecord(def, r, 0)));
    });
    if (done.empty() || !Ok(done[0])) {
        const PgResult& r = done.empty() ? failure : done[0];
        const StoreError e =
            r ? ErrorOf(r, "update")
              : Err(StoreErrorCode::FAILURE, "update: " + FirstLine(PQerrorMessage(lease.Value()->conn)));
        if (lease.Value()->Broken()) lease.Value().Discard();
        return e;
    }
    if (PQntuples(done[0].get()) == 0) return NotFound();
    return RowToRecord(def, done[0].get(), 0);
}

StoreResult<Record> PostgresStore::OneRecord(const ClassDef& def, const SqlStatement& st, const char* what) {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r = lease.Value()->Exec(st);
    if (!Ok(r)) {
        if (lease.Value()->Broken()) lease.Value().Discard();
        return ErrorOf(r, what);
    }
    if (PQntuples(r.get()) == 0) return NotFound();
    return RowToRecord(def, r.get(), 0);
}

StoreResult<MarkedSave> PostgresStore::SaveMarked(const std::string& className, const std::string& objectId,
                                                  const PlayMark& mark, const Changes& changes) {
    const ClassDef* def = Schema().FindClass(className);
    if (!def) return UnknownClass(className);
    const bool incrementsOnly = std::all_of(
        changes.begin(), changes.end(), [](const FieldChange& c) { return c.kind == FieldChange::Kind::INCREMENT; });
    if (incrementsOnly) {
        // A bad field would fail the whole combined transaction; it is refused before it joins one.
        if (auto st = _sql.Update(*def, objectId, changes, Now()); !st) return st.Error();
        return _counters.Run(
            className + "/" + objectId, &mark, changes,
            [&](const std::vector<SaveCombiner::Job*>& batch) { RunCounterBatch(*def, objectId, batch); });
    }
    auto st = _sql.MarkedUpdate(*def, objectId, mark, changes, Now());
    if (!st) return st.Error();
    std::vector<SqlStatement> statements{{"BEGIN", {}}, st.Value()};
    if (mark.countsTry) statements.push_back(_sql.CountTry(*def, objectId, mark));
    statements.push_back({"COMMIT", {}});
    auto done = RunTransaction(*_pool, statements, "marked update", {});
    if (!done) return done.Error();
    const PGresult* r = done.Value()[1].get();
    if (PQntuples(r) == 0) return NotFound();
    const int appliedColumn = int(def->fields.size());
    return MarkedSave{RowToRecord(*def, r, 0), PQgetvalue(r, 0, appliedColumn)[0] == 't'};
}

StoreResult<std::optional<int64_t>> PostgresStore::RunFind(
    const Query& q, const std::function<void(const ClassDef&, const PGresult*, int)>& onRow) {
    const ClassDef* def = Schema().FindClass(q.className);
    if (!def) return UnknownClass(q.className);
    auto sel = _sql.Find(*def, q, false);
    if (!sel) return sel.Error();
    if (auto why = q.budget.Exhausted()) return BudgetError(*why);
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    Connection& c = *lease.Value();
    if (!c.SetStatementTimeout(q.budget.limit)) {
        if (c.Broken()) lease.Value().Discard();
        return Err(StoreErrorCode::FAILURE, "set statement_timeout: " + FirstLine(PQerrorMessage(c.conn)));
    }
    const auto& leftOver = sel.Value().leftOver;
    // Patterns beyond the literal form are matched here with RE2 over the other conditions' rows.
    std::vector<std::pair<int, std::unique_ptr<RE2>>> patterns;
    for (const Condition* cond : leftOver) {
        patterns.emplace_back(ColumnOf(*def, cond->field), std::make_unique<RE2>(cond->pattern, RegexOptions()));
    }
    auto matches = [&](const PGresult* r, int row) {
        for (const auto& [col, re] : patterns) {
            if (PQgetisnull(r, row, col) ||
                !RE2::PartialMatch(re2::StringPiece(PQgetvalue(r, row, col), size_t(PQgetlength(r, row, col))), *re)) {
                return false;
            }
        }
        return true;
    };

    // Runs one statement within the budget; onResult sees every result (one per row when streamed).
    std::optional<StoreErrorCode> stopped;
    auto run = [&](const SqlStatement& st, bool streamed,
                   const std::function<void(const PGresult*)>& onResult) -> std::optional<StoreError> {
        if (!c.SendPrepared(st) || (streamed && !PQsetSingleRowMode(c.conn))) {
            // A failed send leaves nothing in flight; drain in case the prepare left a result.
            while (PGresult* raw = PQgetResult(c.conn)) PQclear(raw);
            if (c.Broken()) lease.Value().Discard();
            return Err(StoreErrorCode::FAILURE, "query: " + FirstLine(PQerrorMessage(c.conn)));
        }
        std::optional<StoreError> failure;
        while (PgResult r = c.NextResult(q.budget, stopped)) {
            const auto status = PQresultStatus(r.get());
            if (status == PGRES_TUPLES_OK && streamed) continue;
            if (status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
                if (!failure && !stopped)
                    failure = SqlState(r) == "57014" ? BudgetError(StoreErrorCode::TIMEOUT) : ErrorOf(r, "query");
                continue;  // drain until the connection is idle again
            }
            if (stopped || failure) continue;
            onResult(r.get());
            // Between rows: a long scan stops here once the budget is spent.
            if (streamed && (stopped = q.budget.Exhausted())) c.Cancel();
        }
        if (stopped) return BudgetError(*stopped);
        if (failure && c.Broken()) lease.Value().Discard();
        return failure;
    };

    std::optional<int64_t> count;
    if (leftOver.empty()) {
        if (q.limit > 0) {
            auto e = run(sel.Value().rows, false, [&](const PGresult* r) {
                const int n = PQntuples(r);
                for (int i = 0; i < n; ++i) onRow(*def, r, i);
            });
            if (e) return *e;
        }
        if (q.count) {
            auto e = run(sel.Value().count, false,
                         [&](const PGresult* r) { count = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10); });
            if (e) return *e;
        }
        return count;
    }

    int64_t matched = 0;
    int64_t taken = 0;
    auto e = run(sel.Value().rows, true, [&](const PGresult* r) {
        if (!matches(r, 0)) return;
        ++matched;
        if (matched > q.skip && taken < q.limit) {
            onRow(*def, r, 0);
            ++taken;
        }
    });
    if (e) return *e;
    if (q.count) count = matched;
    return count;
}

StoreResult<QueryResult> PostgresStore::Find(const Query& q) {
    QueryResult out;
    auto run = RunFind(
        q, [&](const ClassDef& def, const PGresult* r, int row) { out.results.push_back(RowToRecord(def, r, row)); });
    if (!run) return run.Error();
    out.count = run.Value();
    return out;
}

StoreResult<QueryText> PostgresStore::FindText(const Query& q) {
    QueryText out;
    out.results.reserve(size_t(std::min<int64_t>(q.limit, 1000)) * 320 + 2);
    out.results.push_back('[');
    out.ids.emplace();
    auto run = RunFind(q, [&](const ClassDef& def, const PGresult* r, int row) {
        if (out.results.size() > 1) out.results.push_back(',');
        RowToText(def, r, row, out.results);
        out.ids->emplace_back(PQgetvalue(r, row, ColumnOf(def, FIELD_OBJECT_ID)));
        if (!q.orderField.empty()) {
            const int col = ColumnOf(def, q.orderField);
            out.lastOrder = ValueAt(def.fields[size_t(col)], r, row, col);
        }
    });
    if (!run) return run.Error();
    out.results.push_back(']');
    out.count = run.Value();
    return out;
}

StoreResult<Done> PostgresStore::CreateSession(const std::string& tokenHash, const std::string& accountId) {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r =
        lease.Value()->Exec({R"(INSERT INTO "_Session" ("tokenHash", "account", "createdAt") VALUES ($1, $2, $3))",
                             {tokenHash, accountId, Now()}});
    if (!Ok(r)) {
        if (lease.Value()->Broken()) lease.Value().Discard();
        return ErrorOf(r, "insert session");
    }
    return Done{};
}

StoreResult<PlayRecord> PostgresStore::PlayOf(const std::string& stageId, const std::string& account) {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r = lease.Value()->Exec(
        {R"(SELECT "tries", "cleared" FROM "_StagePlay" WHERE "stage" = $1 AND "account" = $2)", {stageId, account}});
    if (!Ok(r)) {
        if (lease.Value()->Broken()) lease.Value().Discard();
        return ErrorOf(r, "play of a stage");
    }
    PlayRecord play;
    if (PQntuples(r.get()) > 0) {
        play.tries = std::strtoll(PQgetvalue(r.get(), 0, 0), nullptr, 10);
        play.cleared = PQgetvalue(r.get(), 0, 1)[0] == 't';
    }
    return play;
}

StoreResult<std::string> PostgresStore::FindSession(const std::string& tokenHash) {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r = lease.Value()->Exec({R"(SELECT "account" FROM "_Session" WHERE "tokenHash" = $1)", {tokenHash}});
    if (!Ok(r)) {
        if (lease.Value()->Broken()) lease.Value().Discard();
        return ErrorOf(r, "find session");
    }
    if (PQntuples(r.get()) == 0) return NotFound();
    return std::string(PQgetvalue(r.get(), 0, 0));
}

StoreResult<Done> PostgresStore::Ping() {
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r = lease.Value()->ExecText("SELECT 1");
    if (!Ok(r)) {
        lease.Value().Discard();
        return ErrorOf(r, "ping");
    }
    return Done{};
}

std::optional<std::vector<StoreChange>> PostgresStore::ChangesBetween(const std::string& from, const std::string& to) {
    return _own.Between(from, to);
}

StoreResult<std::string> PostgresStore::ReadVersion() {
    // The snapshot names every transaction that has ended or is running in the cluster: equal
    // snapshots see the same rows, and any write that commits changes it.
    auto lease = _pool->Acquire();
    if (!lease) return lease.Error();
    PgResult r = lease.Value()->Exec({"SELECT pg_current_snapshot()::text", {}});
    if (!Ok(r) || PQntuples(r.get()) != 1) {
        if (lease.Value()->Broken()) lease.Value().Discard();
        return ErrorOf(r, "read snapshot");
    }
    return std::string(PQgetvalue(r.get(), 0, 0), size_t(PQgetlength(r.get(), 0, 0)));
}

}  // namespace store
