// vantile-bench-insert-limit: the most stage uploads one SQLite writer stores on this machine.
// One thread inserts stages into a file with the server's own schema and indexes (the trigram
// index included), with the server's insert statement, 32 to a transaction, each commit flushed
// (WAL, synchronous=FULL), for --seconds. No request handling, no queue, no other thread: what the
// server's creates are measured against. Run it on one core: taskset -c 0 vantile-bench-insert-limit.
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "store/RecordIds.h"
#include "store/SqlBuilder.h"
#include "store/SqliteStore.h"

namespace {

// Reports the failing statement itself, so callers only have to return.
bool Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    std::cerr << "insert-limit: " << sql << ": " << sqlite3_errmsg(db) << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    int seconds = 8;
    int batch = 32;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--db") path = argv[i + 1];
        if (a == "--seconds") seconds = std::atoi(argv[i + 1]);
        if (a == "--batch") batch = std::atoi(argv[i + 1]);
    }
    // A batch has to hold at least one row, otherwise the loop would commit empty transactions
    // until the time is up.
    if (path.empty() || seconds <= 0 || batch <= 0) {
        std::cerr << "usage: vantile-bench-insert-limit --db FILE [--seconds N] [--batch N]   (FILE: a new file)\n";
        return 2;
    }
    {
        // The server's schema, indexes and triggers, made by its own migrations.
        auto made = store::SqliteStore::Open(path, 1);
        if (!made) {
            std::cerr << "insert-limit: " << made.Error().message << "\n";
            return 1;
        }
    }
    // The store above has gone out of scope by now, so the timed inserts run over this plain
    // connection alone.
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        std::cerr << "insert-limit: cannot open " << path << "\n";
        return 1;
    }
    // Apart from the WAL mode, which is kept in the file, these settings belong to a connection,
    // so they have to be made again on this one. The negative cache size is in KiB, which makes it
    // 4 MiB.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA mmap_size=0", "PRAGMA cache_size=-4096"}) {
        if (!Exec(db, pragma)) return 1;
    }

    const store::ClassDef& def = *store::RecordSchema::Game().FindClass("EditStage");
    const store::SqlBuilder sql(store::SqlDialect::SQLITE);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // The fixed seed repeats the same layouts in every run; object ids and times still differ.
    std::mt19937 rng(20270103u);
    sqlite3_stmt* insert = nullptr;
    long long rows = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    // The deadline is looked at only between batches, so the last batch is always finished and the
    // run may last a little longer than asked. The rate is therefore worked out from the time
    // really spent.
    while (std::chrono::steady_clock::now() < end) {
        // IMMEDIATE takes the write lock at the start of the transaction instead of at its first
        // insert.
        if (!Exec(db, "BEGIN IMMEDIATE")) return 1;
        // The row counter runs on across batches, so every stage name gets its own number.
        for (int i = 0; i < batch; ++i, ++rows) {
            std::string layout;
            for (int k = 0; k < 108; ++k) layout.push_back(alphabet[rng() % 64]);
            const store::Record r = {{"account", "BenchLimit"},
                                     {"code", layout.substr(0, 6)},
                                     {"stageName", "MIX " + std::to_string(rows)},
                                     {"editorName", "BENCH"},
                                     {"stageData", layout},
                                     {"tryNum", 0},
                                     {"clearNum", 0},
                                     {"likeNum", 0},
                                     {"recommend", 0},
                                     {"isDelete", false}};
            // The statement text and its parameters are built anew for each row, and that work is
            // part of the measured time.
            auto st =
                sql.Insert(def, r, store::NewObjectId(), store::FormatRecordTime(std::chrono::system_clock::now()));
            if (!st) {
                std::cerr << "insert-limit: " << st.Error().message << "\n";
                return 1;
            }
            const auto& s = st.Value().statement;
            // Prepared from the first row's text only; later rows just bind new values. This holds
            // as long as each record has the same fields, so that the text and the order of the
            // parameters do not change.
            if (!insert && sqlite3_prepare_v3(db, s.sql.c_str(), int(s.sql.size()), SQLITE_PREPARE_PERSISTENT, &insert,
                                              nullptr) != SQLITE_OK) {
                std::cerr << "insert-limit: prepare: " << sqlite3_errmsg(db) << "\n";
                return 1;
            }
            // A statement that has been stepped must be reset before it can take new values. On
            // the first row this changes nothing.
            sqlite3_reset(insert);
            for (size_t p = 0; p < s.params.size(); ++p) {
                // SQLite counts parameters from 1, the vector from 0.
                const int idx = int(p) + 1;
                const store::SqlValue& v = s.params[p];
                if (std::holds_alternative<int64_t>(v)) {
                    sqlite3_bind_int64(insert, idx, std::get<int64_t>(v));
                } else if (std::holds_alternative<bool>(v)) {
                    sqlite3_bind_int(insert, idx, std::get<bool>(v) ? 1 : 0);
                } else if (std::holds_alternative<std::string>(v)) {
                    const auto& t = std::get<std::string>(v);
                    // SQLITE_TRANSIENT makes SQLite copy the text. The string belongs to st, which
                    // is gone at the end of this pass, while the binding stays until the next row
                    // replaces it.
                    sqlite3_bind_text(insert, idx, t.data(), int(t.size()), SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_null(insert, idx);
                }
            }
            int rc;
            // Reads past any rows the insert hands back; only SQLITE_DONE means that it ran to its
            // end.
            while ((rc = sqlite3_step(insert)) == SQLITE_ROW) {}
            if (rc != SQLITE_DONE) {
                std::cerr << "insert-limit: insert: " << sqlite3_errmsg(db) << "\n";
                return 1;
            }
        }
        // The flush to disk happens here, once per batch, so a larger batch spreads its cost over
        // more rows.
        if (!Exec(db, "COMMIT")) return 1;
    }
    // Taken before the statement and the file are closed, so closing is not part of the rate.
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    // The CPU apart from the waits for the disk: what a faster disk would leave of the limit.
    rusage used{};
    // RUSAGE_SELF counts the whole process from its start, so the CPU figure also holds making the
    // schema and closing the file.
    getrusage(RUSAGE_SELF, &used);
    const double cpu = double(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                       double(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
    std::printf("rows %lld in %.2f s: %.0f rows/s (batches of %d); CPU %.2f s, %.0f rows per CPU second\n", rows, spent,
                double(rows) / spent, batch, cpu, double(rows) / cpu);
    return 0;
}
