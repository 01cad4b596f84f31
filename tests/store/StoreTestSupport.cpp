// Test stores: nothing is shared between tests, so they run in any order and in parallel.
#include "StoreTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "store/PostgresStore.h"
#include "store/RecordIds.h"
#include "store/SqliteStore.h"
#include "support/SteppingClock.h"

namespace storetest {

// Builds the StoreHandle for each storage and clears its data away afterwards. The SQLite handle
// keeps one database file in a TempDir, while the PostgreSQL handle opens its store in a schema
// named after a new object id and drops that schema at the end. In both, the constructor opens the
// store, and Exec and Columns reach the same data over a short-lived connection of their own, so
// they see only what the store has committed. A store that cannot be opened throws from the
// constructor but comes back as null from OpenAgain.
TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vantile-test.XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the real path is known only after
    // the call and _path is taken from tmpl then.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    _path = tmpl;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

namespace {

class SqliteHandle final : public StoreHandle {
public:
    SqliteHandle() : _file(_dir.Path() + "/store.sqlite") {
        auto s = store::SqliteStore::Open(_file, 4, _clock);
        if (!s) throw std::runtime_error(s.Error().message);
        _store = std::move(s.Value());
    }
    store::ObjectStore& Store() override { return *_store; }
    std::unique_ptr<store::ObjectStore> OpenAgain() override {
        auto s = store::SqliteStore::Open(_file, 4, _clock);
        if (!s) return nullptr;
        return std::move(s.Value());
    }
    bool Exec(const std::string& sql) override {
        sqlite3* db = nullptr;
        bool ok = sqlite3_open(_file.c_str(), &db) == SQLITE_OK;
        // The store's own connections may hold a lock on the file; this waits up to 5 seconds for
        // it instead of failing at once with SQLITE_BUSY.
        if (ok) sqlite3_busy_timeout(db, 5000);
        ok = ok && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }
    std::map<std::string, std::string> Columns(const std::string& table) override {
        std::map<std::string, std::string> columns;
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT name, lower(type) FROM pragma_table_info(?1)";
        if (sqlite3_open(_file.c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW) {
                columns[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            }
        }
        // The statement must go before the connection, since sqlite3_close refuses while one is
        // open. Both calls accept null, which covers a failed open or prepare.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return columns;
    }

private:
    // Members are destroyed in reverse order, so _store closes the database before _dir deletes
    // the folder; _file is built from _dir and must also come after it.
    TempDir _dir;
    std::string _file;
    store::RecordClock _clock = testsupport::SteppingClock();
    std::unique_ptr<store::ObjectStore> _store;
};

class PostgresHandle final : public StoreHandle {
public:
    explicit PostgresHandle(std::string conninfo) : _conninfo(std::move(conninfo)) {
        std::string id = store::NewObjectId();
        // PostgreSQL folds unquoted names to lower case, so a lower-case schema name means the
        // same quoted or not, and matches the exact comparison in Columns.
        for (auto& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
        _schema = "vt_" + id;
        auto s = store::PostgresStore::Open(_conninfo, 8, _schema, _clock);
        if (!s) throw std::runtime_error(s.Error().message);
        _store = std::move(s.Value());
    }
    ~PostgresHandle() override {
        // The store goes first, so that it no longer uses the schema when DROP SCHEMA asks for its
        // locks.
        _store.reset();
        PGconn* c = PQconnectdb(_conninfo.c_str());
        if (PQstatus(c) == CONNECTION_OK) PQclear(PQexec(c, ("DROP SCHEMA \"" + _schema + "\" CASCADE").c_str()));
        PQfinish(c);
    }
    store::ObjectStore& Store() override { return *_store; }
    std::unique_ptr<store::ObjectStore> OpenAgain() override {
        auto s = store::PostgresStore::Open(_conninfo, 8, _schema, _clock);
        if (!s) return nullptr;
        return std::move(s.Value());
    }
    bool Exec(const std::string& sql) override {
        PGconn* c = PQconnectdb(_conninfo.c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        // The search path is set first so that unqualified table names in `sql` mean this test's
        // schema. If that fails the loop ends, and `sql` never runs against the default schema.
        for (const std::string& st : {"SET search_path TO \"" + _schema + "\"", sql}) {
            if (!ok) break;
            PGresult* r = PQexec(c, st.c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
            PQclear(r);
        }
        PQfinish(c);
        return ok;
    }
    std::map<std::string, std::string> Columns(const std::string& table) override {
        std::map<std::string, std::string> columns;
        PGconn* c = PQconnectdb(_conninfo.c_str());
        if (PQstatus(c) == CONNECTION_OK) {
            const char* params[] = {_schema.c_str(), table.c_str()};
            PGresult* r = PQexecParams(c,
                                       "SELECT column_name, lower(data_type) FROM information_schema.columns "
                                       "WHERE table_schema = $1 AND table_name = $2",
                                       2, nullptr, params, nullptr, nullptr, 0);
            if (PQresultStatus(r) == PGRES_TUPLES_OK) {
                for (int i = 0; i < PQntuples(r); ++i) columns[PQgetvalue(r, i, 0)] = PQgetvalue(r, i, 1);
            }
            PQclear(r);
        }
        PQfinish(c);
        return columns;
    }

private:
    std::string _conninfo;
    std::string _schema;
    store::RecordClock _clock = testsupport::SteppingClock();
    std::unique_ptr<store::ObjectStore> _store;
};

}  // namespace

std::unique_ptr<StoreHandle> MakeSqliteStore() { return std::make_unique<SqliteHandle>(); }

std::unique_ptr<StoreHandle> MakePostgresStore() {
    const char* pg = std::getenv("VANTILE_TEST_PG");
    // A variable set to nothing counts as unset. A value that is set but cannot be opened throws
    // from PostgresHandle instead of passing for an unavailable storage.
    if (!pg || !*pg) return nullptr;
    return std::make_unique<PostgresHandle>(pg);
}

}  // namespace storetest
