#include "StoreBackup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

namespace server {

namespace {

namespace fs = std::filesystem;

constexpr const char* SQLITE_PREFIX = "sqlite:";

class Connection {
public:
    ~Connection() {
        if (_db) sqlite3_close_v2(_db);
    }
    std::optional<std::string> Open(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) return Failure("cannot open " + path);
        sqlite3_extended_result_codes(_db, 1);
        // A server's commit holds the lock for a moment; wait for it rather than fail.
        sqlite3_busy_timeout(_db, 10000);
        return std::nullopt;
    }
    std::optional<std::string> Exec(const std::string& sql) {
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return Failure(sql);
        return std::nullopt;
    }
    // The first column of the first row of `sql`, empty when there is none.
    std::optional<std::string> Scalar(const std::string& sql, std::string& value) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return Failure(sql);
        const int rc = sqlite3_step(stmt);
        value = rc == SQLITE_ROW && sqlite3_column_text(stmt, 0)
                    ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                    : "";
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Failure(sql);
        return std::nullopt;
    }
    std::string Failure(const std::string& what) const {
        return what + ": " + (_db ? sqlite3_errmsg(_db) : "out of memory");
    }
    sqlite3* Handle() const { return _db; }

private:
    sqlite3* _db = nullptr;
};

// A store of ours holds its migrations; anything else is refused before it is copied.
std::optional<std::string> CheckIsStore(Connection& db, const std::string& path, bool checkEveryPage) {
    std::string found;
    if (auto e = db.Scalar("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '_Migration'", found))
        return path + ": " + *e;
    if (found.empty()) return path + " is not a vantile-server store (it has no migrations)";
    if (!checkEveryPage) return std::nullopt;
    std::string verdict;
    if (auto e = db.Scalar("PRAGMA integrity_check(1)", verdict)) return path + ": " + *e;
    if (verdict != "ok") return path + " is damaged: " + verdict;
    return std::nullopt;
}

// Every page in one step, so the copy is one moment of the store even while a server writes
// (in WAL mode the server's writer does not wait for this reader).
std::optional<std::string> CopyPages(Connection& from, Connection& to) {
    sqlite3_backup* copy = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!copy) return to.Failure("cannot start the copy");
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 200; ++attempt) {
        rc = sqlite3_backup_step(copy, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        sqlite3_sleep(50);
    }
    const int finished = sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE) return std::string("the copy failed: ") + sqlite3_errstr(rc);
    if (finished != SQLITE_OK) return to.Failure("the copy failed");
    return std::nullopt;
}

std::optional<std::string> SyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return "cannot open " + path.string() + " to flush it";
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return "cannot flush " + path.string();
    return std::nullopt;
}

// Copies `from` into a new file beside `target` and moves it into place once it is on disk, so a
// failure half-way leaves no half-written file under the target's name.
std::optional<std::string> CopyInto(Connection& from, const fs::path& target) {
    const fs::path partial = target.string() + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    {
        Connection to;
        if (auto e = to.Open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) return e;
        if (auto e = CopyPages(from, to)) return e;
        // One self-contained file: no log beside it.
        if (auto e = to.Exec("PRAGMA journal_mode=DELETE")) return e;
    }
    if (auto e = SyncPath(partial, O_RDONLY)) return e;
    fs::rename(partial, target, ec);
    if (ec) return "cannot move " + partial.string() + " to " + target.string() + ": " + ec.message();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

struct Arguments {
    std::string store;  // the path after "sqlite:"
    std::string file;   // --to or --from
};

// Reads "--db sqlite:PATH --to|--from FILE"; a PostgreSQL store is copied with its own tools.
std::optional<std::string> ParseArguments(const std::vector<std::string>& args, const std::string& fileFlag,
                                          Arguments& out) {
    std::string db;
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--db" && hasValue) {
            db = args[++i];
        } else if (args[i] == fileFlag && hasValue) {
            out.file = args[++i];
        } else {
            return "unknown or incomplete option " + args[i];
        }
    }
    if (db.empty() || out.file.empty()) return "needs --db sqlite:PATH and " + fileFlag + " FILE";
    if (db.rfind("postgres", 0) == 0) {
        return "a PostgreSQL store is copied with pg_dump and pg_restore while it serves (docs/online-backend.md)";
    }
    if (db.rfind(SQLITE_PREFIX, 0) != 0) return "--db must be sqlite:PATH";
    out.store = db.substr(std::string(SQLITE_PREFIX).size());
    return std::nullopt;
}

int Report(const std::string& command, const std::optional<std::string>& error, const nlohmann::json& done) {
    if (error) {
        std::cerr << "vantile-server " << command << ": " << *error << "\n";
        return 1;
    }
    std::cout << done.dump() << "\n";
    return 0;
}

}  // namespace

std::optional<std::string> BackupSqliteStore(const std::string& storePath, const std::string& toFile) {
    if (!fs::exists(storePath)) return storePath + " does not exist";
    Connection from;
    if (auto e = from.Open(storePath, SQLITE_OPEN_READWRITE)) return e;
    if (auto e = CheckIsStore(from, storePath, false)) return e;
    return CopyInto(from, toFile);
}

std::optional<std::string> RestoreSqliteStore(const std::string& fromFile, const std::string& storePath) {
    Connection from;
    if (auto e = from.Open(fromFile, SQLITE_OPEN_READONLY)) return e;
    if (auto e = CheckIsStore(from, fromFile, true)) return e;

    std::error_code ec;
    if (fs::exists(storePath)) {
        const fs::path kept = storePath + ".before-restore";
        if (fs::exists(kept)) return kept.string() + " is there from an earlier restore: move it away first";
        {
            // Everything its log holds goes into the file first, so the kept copy is whole.
            Connection old;
            if (auto e = old.Open(storePath, SQLITE_OPEN_READWRITE)) return e;
            if (auto e = old.Exec("PRAGMA wal_checkpoint(TRUNCATE)")) return e;
        }
        fs::rename(storePath, kept, ec);
        if (ec) return "cannot keep " + storePath + " as " + kept.string() + ": " + ec.message();
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(storePath + suffix, ec);
    }
    return CopyInto(from, storePath);
}

int RunBackupCommand(const std::vector<std::string>& args) {
    Arguments a;
    auto error = ParseArguments(args, "--to", a);
    if (!error) error = BackupSqliteStore(a.store, a.file);
    return Report("backup", error, {{"backup", a.file}, {"of", a.store}});
}

int RunRestoreCommand(const std::vector<std::string>& args) {
    Arguments a;
    auto error = ParseArguments(args, "--from", a);
    if (!error) error = RestoreSqliteStore(a.file, a.store);
    return Report("restore", error, {{"restored", a.store}, {"from", a.file}});
}

}  // namespace server
