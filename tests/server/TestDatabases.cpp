// Test databases on SQLite (a temporary folder) and on the throwaway PostgreSQL cluster.
#include "TestDatabases.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <libpq-fe.h>

namespace servertest {

// Each function makes a fresh database and returns its URL with a closure that removes it again.
// The closure holds copies of what it needs, so it can run long after the function returned, but
// the caller has to call it.
Database SqliteDatabase() {
    char tmpl[] = "/tmp/vantile-server-db.XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    return {"sqlite:" + dir + "/db.sqlite", [dir] { std::filesystem::remove_all(dir); }};
}

Database PostgresDatabase(const std::string& prefix) {
    const char* pg = std::getenv("VANTILE_TEST_PG");
    if (!pg || !*pg) return {};
    const std::string base = pg;
    const std::string name = prefix + std::to_string(getpid());
    auto exec = [base](const std::string& sql) {
        PGconn* c = PQconnectdb(base.c_str());
        bool ok = PQstatus(c) == CONNECTION_OK;
        if (ok) {
            PGresult* r = PQexec(c, sql.c_str());
            ok = PQresultStatus(r) == PGRES_COMMAND_OK;
            PQclear(r);
        }
        PQfinish(c);
        return ok;
    };
    exec("DROP DATABASE IF EXISTS " + name);
    if (!exec("CREATE DATABASE " + name)) return {};
    // Only the last path segment is swapped: a base ending in "/postgres" becomes "/" plus the new
    // name.
    const auto slash = base.rfind('/');
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
    return {base.substr(0, slash + 1) + name,
            [exec, name] { exec("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)"); }};
}

}  // namespace servertest
