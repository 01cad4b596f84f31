// The object store on PostgreSQL through libpq: a pool of connections with prepared statements.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "store/ConnectionPool.h"
#include "store/ObjectStore.h"
#include "store/OwnWrites.h"
#include "store/RecordIds.h"
#include "store/SaveCombiner.h"
#include "store/SqlBuilder.h"

struct pg_result;

namespace store {

class PostgresStore final : public ObjectStore {
public:
    // conninfo: a libpq connection string or URI. schema: empty for the connection's default,
    // else a name of lower-case letters, digits and '_' that is created and used (tests isolate themselves so).
    static StoreResult<std::unique_ptr<PostgresStore>> Open(const std::string& conninfo, int poolSize = 0,
                                                            const std::string& schema = "",
                                                            RecordClock clock = WallClock());
    ~PostgresStore() override;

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
    // Known for the counter saves, saves and counted tries of this store; creates count as unknown.
    std::optional<std::vector<StoreChange>> ChangesBetween(const std::string& from, const std::string& to) override;

    struct Connection;

private:
    explicit PostgresStore(RecordClock clock);
    std::string Now() const { return FormatRecordTime(_clock()); }
    StoreResult<Record> SaveNow(const ClassDef& def, const std::string& objectId, const Changes& changes);
    // Runs a statement that answers at most one record; none is NOT_FOUND.
    StoreResult<Record> OneRecord(const ClassDef& def, const SqlStatement& st, const char* what);
    // One transaction for a batch of counter saves of one record: each mark, then one update by
    // the sum of the applied saves' changes.
    void RunCounterBatch(const ClassDef& def, const std::string& objectId,
                         const std::vector<SaveCombiner::Job*>& arrived);
    StoreResult<Done> Migrate();
    // Runs a query; onRow sees each result row. Answers the count when the query asks for it.
    StoreResult<std::optional<int64_t>> RunFind(
        const Query& q, const std::function<void(const ClassDef&, const pg_result*, int)>& onRow);

    // Creates queue for a few threads of their own; each takes every create waiting and inserts
    // them in one transaction (one round trip, one flush), so a client's thread never waits.
    struct PendingCreate {
        SqlInsert insert;
        CreateDone done;
    };
    static constexpr int CREATE_THREADS = 8;
    static constexpr size_t MAX_CREATE_BATCH = 256;
    static constexpr size_t MAX_INSERT_ROWS = 64;  // in one statement of a batch
    void CreateLoop();
    void RunCreateBatch(std::vector<PendingCreate>& batch);
    // One insert in a transaction of its own, retried with a fresh id on a clash.
    StoreResult<Record> InsertAlone(Connection& c, SqlInsert insert);

    RecordClock _clock;
    SqlBuilder _sql{SqlDialect::POSTGRES};
    std::unique_ptr<ConnectionPool<Connection>> _pool;
    // Every update of a hot row waits for the row lock and its commit's flush: concurrent counter
    // saves of one record share one transaction, and a second one moves its marks meanwhile.
    SaveCombiner _counters{2};
    OwnWrites _own;
    std::mutex _createMutex;
    std::condition_variable _createWake;
    std::vector<PendingCreate> _creates;
    bool _closing = false;
    std::vector<std::thread> _creators;
};

}  // namespace store
