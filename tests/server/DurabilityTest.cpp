// Every write the server acknowledged is still there after the server is killed (SIGKILL) or
// stopped (SIGTERM) in the middle of a stream of writes, on SQLite and on PostgreSQL.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "TestLayouts.h"

namespace {

using nlohmann::json;
using servertest::Database;
using servertest::PostgresDatabase;
using servertest::ServerProcess;
using servertest::SqliteDatabase;

// Both servers of a run start with these keys, and Keys() below spells the same two values, so a
// change here must be made there too.
const std::vector<std::string> KEYS_ENV = {"VANTILE_APP_ID=kill-app", "VANTILE_REST_KEY=kill-key"};

httplib::Headers Keys(const std::string& token = "") { return servertest::ParseKeys("kill-app", "kill-key", token); }

// A client sends one request at a time, so each writer thread makes its own and the writes
// overlap.
std::unique_ptr<httplib::Client> Client(int port) { return servertest::LoopbackClient(port, 10); }

enum class Ending { KILLED, STOPPED };

// Runs a first server under sixteen writers, ends it, then starts a second one on the same
// database and compares what it finds with what the writers noted down. A failed ASSERT returns
// from this function alone, so the calling test still drops its database.
void EndDuringWrites(const std::string& url, Ending ending) {
    std::string stage;
    std::string token;
    // Guards `created` and `highestTry` while the writers run. After the joins they are read
    // without it.
    std::mutex mutex;
    std::vector<std::string> created;  // acknowledged creates
    int highestTry = 0;                // the largest acknowledged tryNum
    {
        // A writer quits at its first refused request, so rate limits could end the writers before
        // enough writes were made. The enclosing block destroys this server before the second one
        // opens the database.
        ServerProcess server(servertest::WithoutRateLimits({"--db", url}), KEYS_ENV);
        ASSERT_TRUE(server.Started()) << server.ErrorOutput();
        auto c = Client(server.Port());
        auto acc = c->Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json");
        ASSERT_TRUE(acc && acc->status == 201);
        const json a = json::parse(acc->body);
        token = a["sessionToken"];
        const std::string me = a["objectId"];
        auto st = c->Post("/parse/classes/EditStage", Keys(token),
                          testlayouts::Proven({{"account", me},
                                               {"stageName", "HOT"},
                                               {"stageData", testlayouts::Layout("HOT")},
                                               {"tryNum", 0},
                                               {"recommend", 0}})
                              .dump(),
                          "application/json");
        ASSERT_TRUE(st && st->status == 201);
        stage = json::parse(st->body)["objectId"];

        // Writers go on until the server is gone; the kill comes once enough writes were acknowledged.
        constexpr int WRITERS = 16;
        // Counts creates and increments together. It must stay well under the limit=1000 of the
        // final query, or a long `created` list would come back cut short.
        constexpr size_t KILL_AFTER = 400;
        std::atomic<size_t> acknowledged{0};
        std::vector<std::thread> writers;
        for (int w = 0; w < WRITERS; ++w) {
            // `w` is copied because the loop goes on changing it. The rest is captured by
            // reference and outlives the threads, which are joined inside this block.
            writers.emplace_back([&, w] {
                auto cli = Client(server.Port());
                for (int i = 0;; ++i) {
                    if (w % 2 == 0) {
                        // Names and layout numbers differ between writers and rounds: writer 4 in
                        // round 17 sends "S4-17" and layout 4000017.
                        const json body =
                            testlayouts::Proven({{"account", me},
                                                 {"stageName", "S" + std::to_string(w) + "-" + std::to_string(i)},
                                                 {"stageData", testlayouts::Layout(w * 1000000LL + i)}});
                        auto r = cli->Post("/parse/classes/EditStage", Keys(token), body.dump(), "application/json");
                        // A failed request is the normal way out once the server is gone, so it is
                        // neither recorded nor reported as a failure.
                        if (!r || r->status != 201) return;
                        std::lock_guard lock(mutex);
                        created.push_back(json::parse(r->body)["objectId"]);
                    } else {
                        // A try counts once per account, so each one comes from a new player.
                        auto player =
                            cli->Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json");
                        if (!player || player->status != 201) return;
                        const json body = {{"tryNum", {{"__op", "Increment"}, {"amount", 1}}},
                                           {"recommend", {{"__op", "Increment"}, {"amount", 1}}}};
                        auto r =
                            cli->Put(("/parse/classes/EditStage/" + stage).c_str(),
                                     Keys(json::parse(player->body)["sessionToken"]), body.dump(), "application/json");
                        if (!r || r->status != 200) return;
                        std::lock_guard lock(mutex);
                        // Answers to parallel increments can arrive out of order, so the largest
                        // is kept and not the latest.
                        highestTry = std::max(highestTry, json::parse(r->body)["tryNum"].get<int>());
                    }
                    ++acknowledged;
                }
            });
        }
        // The deadline keeps a stalled server from hanging the test. The count is then too low and
        // the ASSERT_GE below fails.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (acknowledged < KILL_AFTER && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        if (ending == Ending::KILLED) {
            server.Kill();
        } else {
            // A stop waits for the writes under way, whose answers may come after their clients left.
            EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
        }
        // The writers loop until a request fails, so they can be joined only after the server has
        // ended. The join also has to precede the ASSERT, because returning with running threads
        // would terminate the process.
        for (auto& t : writers) t.join();
        ASSERT_GE(acknowledged.load(), KILL_AFTER);
    }

    ServerProcess again({"--db", url}, KEYS_ENV);
    ASSERT_TRUE(again.Started()) << again.ErrorOutput();
    auto c = Client(again.Port());
    const json ids = created;
    auto found = c->Get(("/parse/classes/EditStage?limit=1000&where=" +
                         httplib::detail::encode_query_param(json{{"objectId", {{"$in", ids}}}}.dump()))
                            .c_str(),
                        Keys());
    ASSERT_TRUE(found && found->status == 200);
    EXPECT_EQ(json::parse(found->body)["results"].size(), created.size()) << "an acknowledged create was lost";
    auto hot = c->Get(("/parse/classes/EditStage/" + stage).c_str(), Keys());
    ASSERT_TRUE(hot && hot->status == 200);
    // More than `highestTry` is allowed: an increment may be stored although its answer was cut
    // off. With 180 acknowledged, a stored 183 passes and 179 fails.
    EXPECT_GE(json::parse(hot->body)["tryNum"].get<int>(), highestTry) << "an acknowledged increment was lost";
    // Without an acknowledged increment the check above would pass with 0 and prove nothing.
    EXPECT_GT(highestTry, 0);
}

TEST(DurabilityTest, AcknowledgedWritesSurviveAKilledServerOnSqlite) {
    Database db = SqliteDatabase();
    EndDuringWrites(db.url, Ending::KILLED);
    db.drop();
}

TEST(DurabilityTest, AcknowledgedWritesSurviveAKilledServerOnPostgres) {
    Database db = PostgresDatabase("vt_kill_");
    if (db.url.empty()) GTEST_SKIP() << "no PostgreSQL here (VANTILE_TEST_PG)";
    EndDuringWrites(db.url, Ending::KILLED);
    db.drop();
}

TEST(DurabilityTest, AStopDuringWritesEndsCleanlyAndKeepsWhatItAnswered) {
    Database sqlite = SqliteDatabase();
    EndDuringWrites(sqlite.url, Ending::STOPPED);
    sqlite.drop();
    Database pg = PostgresDatabase("vt_stop_");
    // A plain return and not GTEST_SKIP, because the SQLite half has already run and its result
    // should count.
    if (pg.url.empty()) return;
    EndDuringWrites(pg.url, Ending::STOPPED);
    pg.drop();
}

}  // namespace
