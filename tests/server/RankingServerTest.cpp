// Leaderboard totals through a real vantile-server on each store: the server replays every
// stage's moves on the stage list it was started with and stores the total it computed.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "support/StageSolutions.h"

namespace {

using nlohmann::json;
using servertest::Database;
using servertest::ServerProcess;

// Each test starts a server process of its own on a scratch database and drops that database at
// the end. One shared body, run once per store, creates an account over HTTP, posts rankings that
// must be refused, posts an honest one, then tries to lower it and reads it back. The last test
// expects startup itself to fail. The server gets this key pair through its environment, and the
// request headers must carry the same pair.
const std::vector<std::string> KEYS_ENV = {"VANTILE_APP_ID=rank-app", "VANTILE_REST_KEY=rank-key"};

httplib::Headers Keys(const std::string& token = "") { return servertest::ParseKeys("rank-app", "rank-key", token); }

// The ASSERT macros need a void function and leave only this one, so the caller still drops its
// database after a failure. `server` is destroyed on return, before that drop.
void ForgedTotalsAreRefused(const std::string& url) {
    ServerProcess server(servertest::WithoutRateLimits({"--db", url}), KEYS_ENV);
    ASSERT_TRUE(server.Started()) << server.ErrorOutput();
    httplib::Client c("127.0.0.1", server.Port());
    c.set_read_timeout(20, 0);
    auto acc = c.Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json");
    ASSERT_TRUE(acc && acc->status == 201);
    const json a = json::parse(acc->body);
    const std::string me = a["objectId"], token = a["sessionToken"];

    const json honest = stagesolutions::ShortestMoves();
    // One entry differs from the honest moves, so a refusal comes down to that stage alone.
    json unfinished = honest;
    unfinished["50"] = "L";
    struct Case {
        const char* what;
        json body;
        int status;
    };
    // The last case sends no score, so only its moves can be at fault; the middle one pairs honest
    // moves with 859, a total they do not give.
    const Case cases[] = {
        {"a bare total", {{"account", me}, {"name", "A"}, {"score", 100}}, 400},
        {"a total lower than the moves give",
         {{"account", me}, {"name", "A"}, {"score", 859}, {"stageMoves", honest}},
         400},
        {"moves that leave a stage uncleared", {{"account", me}, {"name", "A"}, {"stageMoves", unfinished}}, 400},
    };
    for (const auto& cs : cases) {
        auto r = c.Post("/parse/classes/BaseRanking", Keys(token), cs.body.dump(), "application/json");
        ASSERT_TRUE(r) << cs.what;
        EXPECT_EQ(r->status, cs.status) << cs.what << ": " << r->body;
        EXPECT_EQ(json::parse(r->body).value("code", 0), 142) << cs.what;
    }
    auto made = c.Post(
        "/parse/classes/BaseRanking", Keys(token),
        json{{"account", me}, {"name", "A"}, {"score", stagesolutions::ParTotal()}, {"stageMoves", honest}}.dump(),
        "application/json");
    ASSERT_TRUE(made && made->status == 201) << (made ? made->body : "no answer");
    const std::string id = json::parse(made->body)["objectId"];
    // Uses the token that created the record, so the refusal is about the score and not about who
    // asks.
    auto forged = c.Put(("/parse/classes/BaseRanking/" + id).c_str(), Keys(token), json{{"score", 100}}.dump(),
                        "application/json");
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 400) << forged->body;
    // A 400 alone would not prove the stored total survived, hence the fresh read.
    auto got = c.Get(("/parse/classes/BaseRanking/" + id).c_str(), Keys());
    ASSERT_TRUE(got && got->status == 200);
    EXPECT_EQ(json::parse(got->body)["score"], stagesolutions::ParTotal());
    EXPECT_FALSE(json::parse(got->body).contains("stageMoves")) << "moves are checked, never stored";
}

TEST(RankingServerTest, ForgedTotalsAreRefusedOnSqlite) {
    Database db = servertest::SqliteDatabase();
    ForgedTotalsAreRefused(db.url);
    db.drop();
}

TEST(RankingServerTest, ForgedTotalsAreRefusedOnPostgres) {
    Database db = servertest::PostgresDatabase("vt_rank_");
    // GTEST_SKIP returns from the test, so neither the server nor the drop is reached without a
    // database.
    if (db.url.empty()) GTEST_SKIP() << "no PostgreSQL here (VANTILE_TEST_PG)";
    ForgedTotalsAreRefused(db.url);
    db.drop();
}

TEST(RankingServerTest, RefusesToStartWithoutAWholeStageList) {
    Database db = servertest::SqliteDatabase();
    ServerProcess server({"--db", db.url, "--stages", "/nonexistent/main_stages.txt"}, KEYS_ENV);
    EXPECT_FALSE(server.Started());
    EXPECT_NE(server.WaitExit(), 0);
    // A nonzero exit could have another cause; the message ties it to the stage list.
    EXPECT_NE(server.ErrorOutput().find("stage list"), std::string::npos) << server.ErrorOutput();
    db.drop();
}

}  // namespace
