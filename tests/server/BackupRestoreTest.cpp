// A backup taken while the server writes holds every record acknowledged before it began, and a
// server started on its restore answers them: SQLite through vantile-server backup and restore,
// PostgreSQL through pg_dump and pg_restore as the operators' notes give them.
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "TestLayouts.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using servertest::Database;
using servertest::ServerProcess;

const std::vector<std::string> KEYS_ENV = {"VANTILE_APP_ID=backup-app", "VANTILE_REST_KEY=backup-key"};

httplib::Headers Keys(const std::string& token = "") {
    return servertest::ParseKeys("backup-app", "backup-key", token);
}

std::unique_ptr<httplib::Client> Client(int port) { return servertest::LoopbackClient(port, 10); }

struct Command {
    int status = -1;
    std::string output;  // stdout and stderr
};

Command RunCommand(const std::string& line) {
    Command c;
    FILE* pipe = popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return c;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) c.output.append(buffer, n);
    const int status = pclose(pipe);
    c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return c;
}

std::string Server() { return ServerProcess::Binary(); }

// A PostgreSQL tool of the cluster's own version where Debian keeps it, else the one on PATH.
std::string PgTool(const std::string& name) {
    for (const auto& dir : {"/usr/lib/postgresql/15/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/17/bin"}) {
        if (fs::exists(fs::path(dir) / name)) return (fs::path(dir) / name).string();
    }
    return name;
}

// Stage uploads from several clients at once until stopped; keeps the ids the server acknowledged.
class Uploads {
public:
    Uploads(int port, const std::string& token, const std::string& me) {
        for (int w = 0; w < 8; ++w) {
            _threads.emplace_back([this, port, token, me, w] {
                auto cli = Client(port);
                for (int i = 0; !_stop; ++i) {
                    const json body =
                        testlayouts::Proven({{"account", me},
                                             {"stageName", "B" + std::to_string(w) + "-" + std::to_string(i)},
                                             {"stageData", testlayouts::Layout(w * 1000000LL + i)}});
                    auto r = cli->Post("/parse/classes/EditStage", Keys(token), body.dump(), "application/json");
                    if (!r || r->status != 201) continue;
                    std::lock_guard lock(_mutex);
                    _acknowledged.push_back(json::parse(r->body)["objectId"]);
                }
            });
        }
    }
    ~Uploads() { Stop(); }
    void Stop() {
        _stop = true;
        for (auto& t : _threads) t.join();
        _threads.clear();
    }
    size_t Count() {
        std::lock_guard lock(_mutex);
        return _acknowledged.size();
    }
    std::vector<std::string> Acknowledged() {
        std::lock_guard lock(_mutex);
        return _acknowledged;
    }
    // Waits until `n` uploads were acknowledged (at most 30 s).
    bool WaitFor(size_t n) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Count() < n && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Count() >= n;
    }

private:
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::vector<std::string> _acknowledged;
    std::vector<std::thread> _threads;
};

// How many of `ids` the server at `url` has.
size_t Found(const std::string& url, const std::vector<std::string>& ids) {
    ServerProcess server({"--db", url}, KEYS_ENV);
    EXPECT_TRUE(server.Started()) << server.ErrorOutput();
    if (!server.Started()) return 0;
    auto c = Client(server.Port());
    size_t found = 0;
    for (size_t from = 0; from < ids.size(); from += 500) {
        const json chunk =
            std::vector<std::string>(ids.begin() + long(from), ids.begin() + long(std::min(ids.size(), from + 500)));
        const std::string where = json{{"objectId", {{"$in", chunk}}}}.dump();
        auto r =
            c->Get(("/parse/classes/EditStage?limit=1000&where=" + httplib::detail::encode_query_param(where)).c_str(),
                   Keys());
        EXPECT_TRUE(r && r->status == 200);
        if (r && r->status == 200) found += json::parse(r->body)["results"].size();
    }
    return found;
}

// Writes go on while `backup` runs; answers the ids acknowledged before it began.
std::vector<std::string> BackUpDuringUploads(const std::string& url, const std::function<Command()>& backup) {
    ServerProcess server({"--db", url, "--account-rate", "0", "--write-rate", "0"}, KEYS_ENV);
    EXPECT_TRUE(server.Started()) << server.ErrorOutput();
    if (!server.Started()) return {};
    auto c = Client(server.Port());
    auto acc = c->Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json");
    EXPECT_TRUE(acc && acc->status == 201);
    if (!acc || acc->status != 201) return {};
    const json account = json::parse(acc->body);

    Uploads uploads(server.Port(), account["sessionToken"], account["objectId"]);
    EXPECT_TRUE(uploads.WaitFor(300));
    const std::vector<std::string> before = uploads.Acknowledged();
    const Command done = backup();
    uploads.Stop();
    EXPECT_EQ(done.status, 0) << done.output;
    EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
    return before;
}

TEST(BackupRestoreTest, ASqliteBackupUnderLoadRestoresEveryAcknowledgedRecord) {
    Database live = servertest::SqliteDatabase();
    Database restored = servertest::SqliteDatabase();
    const std::string copy = live.url.substr(7) + ".backup";
    const auto before = BackUpDuringUploads(
        live.url, [&] { return RunCommand(Server() + " backup --db " + live.url + " --to " + copy); });
    ASSERT_GE(before.size(), 300u);

    const Command restore = RunCommand(Server() + " restore --db " + restored.url + " --from " + copy);
    ASSERT_EQ(restore.status, 0) << restore.output;
    EXPECT_EQ(json::parse(restore.output)["restored"], restored.url.substr(7));
    EXPECT_EQ(Found(restored.url, before), before.size()) << "a record acknowledged before the backup is missing";
    live.drop();
    restored.drop();
}

TEST(BackupRestoreTest, ARestoreRefusesWhatIsNoStoreAndKeepsTheStoreItReplaces) {
    Database live = servertest::SqliteDatabase();
    const std::string path = live.url.substr(7);
    const std::string folder = fs::path(path).parent_path();
    {
        ServerProcess server({"--db", live.url}, KEYS_ENV);
        ASSERT_TRUE(server.Started()) << server.ErrorOutput();
        ASSERT_EQ(server.Stop(), 0);
    }
    ASSERT_EQ(RunCommand(Server() + " backup --db " + live.url + " --to " + folder + "/good").status, 0);
    std::ofstream(folder + "/text") << "not a database\n";
    {
        // The first half of a good backup: its pages do not add up.
        fs::copy_file(folder + "/good", folder + "/cut");
        fs::resize_file(folder + "/cut", fs::file_size(folder + "/good") / 2);
    }
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder + "/other").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    struct Case {
        const char* from;
        const char* says;
    };
    const Case refused[] = {{"missing", "unable to open"},
                            {"text", "not a database"},
                            {"cut", ""},
                            {"other", "not a vantile-server store"}};
    for (const Case& c : refused) {
        const Command r = RunCommand(Server() + " restore --db " + live.url + " --from " + folder + "/" + c.from);
        EXPECT_EQ(r.status, 1) << c.from << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.from << ": " << r.output;
        EXPECT_TRUE(fs::exists(path)) << "a refused restore touched the store";
    }

    const Command r = RunCommand(Server() + " restore --db " + live.url + " --from " + folder + "/good");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(path + ".before-restore"));
    const Command again = RunCommand(Server() + " restore --db " + live.url + " --from " + folder + "/good");
    EXPECT_EQ(again.status, 1) << "a second restore would drop the kept store";
    EXPECT_NE(again.output.find("before-restore"), std::string::npos) << again.output;
    live.drop();
}

TEST(BackupRestoreTest, APostgresDumpUnderLoadRestoresEveryAcknowledgedRecord) {
    Database live = servertest::PostgresDatabase("vt_backup_");
    if (live.url.empty()) GTEST_SKIP() << "no PostgreSQL here (VANTILE_TEST_PG)";
    Database restored = servertest::PostgresDatabase("vt_restored_");
    char folder[] = "/tmp/vantile-pgdump.XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    const std::string dump = std::string(folder) + "/world.dump";
    const auto before = BackUpDuringUploads(live.url, [&] {
        return RunCommand(PgTool("pg_dump") + " --format=custom --file=" + dump + " '" + live.url + "'");
    });
    ASSERT_GE(before.size(), 300u);

    const Command restore =
        RunCommand(PgTool("pg_restore") + " --no-owner --exit-on-error --dbname='" + restored.url + "' " + dump);
    ASSERT_EQ(restore.status, 0) << restore.output;
    EXPECT_EQ(Found(restored.url, before), before.size()) << "a record acknowledged before the dump is missing";
    fs::remove_all(folder);
    live.drop();
    restored.drop();
}

}  // namespace
