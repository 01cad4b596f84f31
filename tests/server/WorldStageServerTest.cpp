// Par and the maker's clear of world stages on a real vantile-server, on each store: par found
// off the request path for new stages and, by the pass at start, for stored ones; a budget that
// runs out is remembered; a stage clear at its start is refused; the maker's clear goes only to
// its maker and to players who cleared the stage or tried it five times, and never with a read.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "TestLayouts.h"
#include "core/rules/BuiltinStageList.h"
#include "core/rules/MoveReplay.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"
#include "store/ObjectStore.h"
#include "support/StageSolutions.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

// Each test runs once per store against a server process that Start can replace in mid-test while
// the database stays. Players are made by posting accounts, and their session tokens then decide
// what later requests may do. Since par is written after the upload has been answered, tests poll
// for it with WaitFor and compare it with the steps of a clear solved inside the test program. One
// test also writes records straight into the store while no server runs, to give the next start
// something to find.
constexpr const char* APP_ID = "world-stage-app-id";
constexpr const char* REST_KEY = "world-stage-rest-key-5a1d";

// A status of 0 means no HTTP reply arrived. A reply that is not JSON leaves a discarded value in
// body instead of throwing.
struct Reply {
    int status = 0;
    json body;
};

// The id goes into a stage's account field as its maker, and the token goes into the session
// header that shows who is asking.
struct Player {
    std::string id;
    std::string token;
};

// A built-in stage of many steps with its shortest clear.
struct HardStage {
    std::string layout;
    std::string moves;
    int steps = 0;
};

// Solves the level here with the solver's default options, then replays the moves to count the
// steps. An unknown level gives an empty stage with 0 steps, which the caller's check on steps
// catches.
HardStage Stage(int level) {
    for (const BuiltinStageList::Stage& s : BuiltinStageList::Parse(stagesolutions::StageListText())) {
        if (s.level != level) continue;
        StageDataModel layout;
        layout.Decode(s.layout);
        const std::string moves = StageSolver::Solve(BoardCodec::FromLayout(layout), {}).moves;
        return {s.layout, moves, MoveReplay::Replay(layout, moves).stepScore};
    }
    return {};
}

class WorldStageServerTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        _db = GetParam() == "sqlite" ? servertest::SqliteDatabase() : servertest::PostgresDatabase("vantile_world_");
        // The skip leaves SetUp before the folder is made, yet TearDown still runs, which is why
        // it checks both the drop function and the folder name.
        if (_db.url.empty()) GTEST_SKIP() << "no PostgreSQL here (run under scripts/with-postgres.sh)";
        char tmpl[] = "/tmp/vantile-world-stage-test.XXXXXX";
        _dir = mkdtemp(tmpl);
        // The keys reach the server through this file, so Start passes an empty environment list.
        _config = _dir + "/server.conf";
        std::ofstream(_config) << "VANTILE_APP_ID=" << APP_ID << "\nVANTILE_REST_KEY=" << REST_KEY << "\n";
    }

    // The order matters: the server is released before its database is dropped, and the folder
    // with its config goes last.
    void TearDown() override {
        _server.reset();
        if (_db.drop) _db.drop();
        if (!_dir.empty()) std::filesystem::remove_all(_dir);
    }

    // May be called again within a test. The old process is released before the new one opens the
    // same database, so stored stages carry over while the extra options apply to this start only.
    void Start(std::vector<std::string> extra = {}) {
        _server.reset();
        // Polling in WaitFor alone can send close to 50 requests a second, so the usual rate
        // limits would get in the way.
        std::vector<std::string> args = servertest::WithoutRateLimits({"--db", _db.url, "--config", _config});
        args.insert(args.end(), extra.begin(), extra.end());
        _server = std::make_unique<ServerProcess>(args, std::vector<std::string>{});
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    // Any method other than GET and PUT is sent as POST, and a GET ignores the body. An empty
    // session leaves the header out, which makes the request anonymous.
    Reply Send(const std::string& method, const std::string& path, const json& body, const std::string& session) {
        httplib::Headers h = {{"X-Parse-Application-Id", APP_ID}, {"X-Parse-REST-API-Key", REST_KEY}};
        if (!session.empty()) h.emplace("X-Parse-Session-Token", session);
        httplib::Client c("127.0.0.1", _server->Port());
        c.set_read_timeout(20, 0);
        httplib::Result r = method == "GET"   ? c.Get(path.c_str(), h)
                            : method == "PUT" ? c.Put(path.c_str(), h, body.dump(), "application/json")
                                              : c.Post(path.c_str(), h, body.dump(), "application/json");
        if (!r) return {};
        return {r->status, json::parse(r->body, nullptr, false)};
    }

    // Creating an account needs no session; the reply carries the new id together with the session
    // token for later requests.
    Player NewPlayer() {
        Reply r = Send("POST", "/parse/classes/Account", {{"isDelete", false}}, "");
        EXPECT_EQ(r.status, 201) << r.body.dump();
        return {r.body.value("objectId", ""), r.body.value("sessionToken", "")};
    }

    // The steps are the maker's own claim, kept apart from par, and the counters start at 0.
    // Neither par nor parState may be added here, as the server refuses both.
    static json StageBody(const Player& maker, const std::string& layout, const std::string& moves, int steps) {
        return {{"account", maker.id}, {"code", "WORLD1"},    {"stageName", "WORLD"}, {"editorName", "MAKER"},
                {"stageData", layout}, {"clearMoves", moves}, {"clearStep", steps},   {"tryNum", 0},
                {"clearNum", 0},       {"likeNum", 0},        {"recommend", 0},       {"isDelete", false}};
    }

    std::string Upload(const Player& maker, const std::string& layout, const std::string& moves, int steps) {
        Reply r = Send("POST", "/parse/classes/EditStage", StageBody(maker, layout, moves, steps), maker.token);
        EXPECT_EQ(r.status, 201) << r.body.dump();
        return r.body.value("objectId", "");
    }

    // The stage once `field` is on it, or as it stands after the time-out.
    json WaitFor(const std::string& id, const std::string& field) {
        // The steady clock keeps the 30-second limit right even if the system time is changed
        // during the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        json stage;
        while (std::chrono::steady_clock::now() < end) {
            stage = Send("GET", "/parse/classes/EditStage/" + id, {}, "").body;
            // Leaves as soon as the field exists, whatever its value. After a time-out the last
            // reply is returned without it, so the caller's default, such as -1, makes the
            // comparison fail.
            if (stage.contains(field)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return stage;
    }

    Reply MakerClear(const std::string& id, const std::string& session) {
        return Send("POST", "/parse/functions/makerClear", {{"stage", id}}, session);
    }

    servertest::Database _db;
    std::string _dir;
    std::string _config;
    std::unique_ptr<ServerProcess> _server;
};

TEST_P(WorldStageServerTest, NewStagesGetTheirParAndClearStartsAreRefused) {
    Start();
    const Player maker = NewPlayer();
    const HardStage hard = Stage(30);
    // Guards the premise: a stage with a trivial clear, or the empty one returned for an unknown
    // level, would prove little about the solver.
    ASSERT_GT(hard.steps, 2);
    // A longer clear than the shortest one: par is the solver's, not the maker's count.
    const std::string id = Upload(maker, hard.layout, "B" + hard.moves, hard.steps);
    const std::string easy = Upload(maker, testlayouts::Layout("easy"), testlayouts::CLEAR_MOVES, 1);
    EXPECT_EQ(WaitFor(id, "par").value("par", -1), hard.steps);
    EXPECT_EQ(WaitFor(easy, "par").value("par", -1), 1);

    // Only positive numbers: nothing to play.
    StageDataModel clear;
    clear.MapDataAry()[0] = StageDataModel::MapData(StageDataModel::MAP_TYPE::NUMBER, false, 3);
    // The refusal is the answer to the upload itself, so this check runs within the request,
    // unlike the search for par.
    Reply refused = Send("POST", "/parse/classes/EditStage", StageBody(maker, clear.Encode(), "L", 0), maker.token);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body.value("code", 0), 142);
    EXPECT_NE(refused.body.value("error", "").find("already clear at its start (par 0 steps)"), std::string::npos)
        << refused.body.dump();

    // par and its state are the server's.
    for (const char* field : {"par", "parState"}) {
        json body = StageBody(maker, testlayouts::Layout(field), testlayouts::CLEAR_MOVES, 1);
        // Wrapping the literal in std::string compares text rather than pointers. Each field gets
        // a value of its usual type, so the refusal is not about a wrong type.
        body[field] = field == std::string("par") ? json(1) : json("time");
        Reply sent = Send("POST", "/parse/classes/EditStage", body, maker.token);
        EXPECT_EQ(sent.status, 400) << field;
        EXPECT_EQ(sent.body.value("code", 0), 105) << sent.body.dump();
        // The maker owns this stage, so the refusal is about the field and not about who asks.
        // Creating with it gives code 105, updating gives 119.
        Reply saved = Send("PUT", "/parse/classes/EditStage/" + easy, {{field, body[field]}}, maker.token);
        EXPECT_EQ(saved.status, 400) << field;
        EXPECT_EQ(saved.body.value("code", 0), 119) << saved.body.dump();
    }
}

TEST_P(WorldStageServerTest, AnExhaustedBudgetIsRememberedAndThePassSolvesStoredStages) {
    // A budget of 1 is too small for the level 30 stage, so the search ends with parState "states"
    // in place of a par.
    Start({"--par-states", "1"});
    const Player maker = NewPlayer();
    const HardStage hard = Stage(30);
    const std::string id = Upload(maker, hard.layout, hard.moves, hard.steps);
    // Waits for parState because par never arrives for this stage; waiting for par would use up
    // the full 30 seconds.
    const json given = WaitFor(id, "parState");
    EXPECT_EQ(given.value("parState", ""), "states") << given.dump();
    EXPECT_FALSE(given.contains("par"));

    // Stages stored without par (by an older server), behind the one given up on.
    _server.reset();
    std::vector<std::string> stored;
    {
        // The inner block closes the store again before the next server opens the same database.
        auto opened = store::OpenObjectStore(_db.url);
        ASSERT_TRUE(opened) << opened.Error().message;
        for (int i = 0; i < 3; ++i) {
            // Writing to the store directly goes round the upload route, so nothing asks for the
            // par of these stages.
            auto made = opened.Value()->Create("EditStage", {{"account", maker.id},
                                                             {"code", "OLD001"},
                                                             {"stageName", "OLD"},
                                                             {"stageData", testlayouts::Layout(i)},
                                                             {"isDelete", false}});
            ASSERT_TRUE(made) << made.Error().message;
            stored.push_back(made.Value()["objectId"].get<std::string>());
        }
    }
    // This start uses the default budget, with which the first test gets a par for the same level
    // 30. The remembered parState is therefore what has to keep the hard stage from being solved
    // now.
    Start();
    for (const auto& old : stored) EXPECT_EQ(WaitFor(old, "par").value("par", -1), 1) << old;
    // The pass walks oldest first, so it has passed the given-up stage: not tried again.
    const json after = Send("GET", "/parse/classes/EditStage/" + id, {}, "").body;
    EXPECT_FALSE(after.contains("par")) << after.dump();
    EXPECT_EQ(after.value("parState", ""), "states");
}

TEST_P(WorldStageServerTest, TheMakersClearOpensOnAClearOrFiveTries) {
    Start();
    const Player maker = NewPlayer();
    const Player trier = NewPlayer();
    const Player clearer = NewPlayer();
    const std::string id = Upload(maker, testlayouts::Layout("maker"), testlayouts::CLEAR_MOVES, 1);
    // Compared as a whole later on, so the answer may hold these two fields and nothing else.
    const json expected = {{"result", {{"clearMoves", testlayouts::CLEAR_MOVES}, {"clearStep", 1}}}};

    // No read answers it, to anyone, whatever it asks (answers kept for repeats included).
    for (int round = 0; round < 2; ++round) {
        // The maker is included: even the owner gets the moves only from the makerClear function,
        // not from a plain read.
        for (const Player* p : {&maker, &trier}) {
            EXPECT_FALSE(Send("GET", "/parse/classes/EditStage/" + id, {}, p->token).body.contains("clearMoves"));
            const Reply listed = Send("GET", "/parse/classes/EditStage?limit=10", {}, p->token);
            // An error reply would also lack the word searched for below, so the list has to
            // succeed before its absence means anything.
            ASSERT_EQ(listed.status, 200);
            EXPECT_EQ(listed.body.dump().find("clearMoves"), std::string::npos);
        }
    }
    // Filtering would leak the moves without showing them: whether the stage matches "^D" tells
    // its first letter, and further patterns would tell the rest. Sorting by the field is refused
    // below for the same kind of leak.
    const Reply probe = Send(
        "GET",
        "/parse/classes/EditStage?where=" + httplib::detail::encode_query_param(R"({"clearMoves":{"$regex":"^D"}})"),
        {}, trier.token);
    EXPECT_EQ(probe.status, 400);
    EXPECT_EQ(probe.body.value("code", 0), 107);
    EXPECT_EQ(Send("GET", "/parse/classes/EditStage?order=clearMoves", {}, trier.token).status, 400);

    // The maker gets the answer at once, with no try or clear recorded.
    const Reply own = MakerClear(id, maker.token);
    EXPECT_EQ(own.status, 200) << own.body.dump();
    EXPECT_EQ(own.body, expected);
    // No session gives 119, the same code as a player who has not earned the clear, while an
    // unknown stage gives 101.
    EXPECT_EQ(MakerClear(id, "").body.value("code", 0), 119);
    EXPECT_EQ(MakerClear("nosuchstag", trier.token).body.value("code", 0), 101);

    const json tryOnce = {{"tryNum", {{"__op", "Increment"}, {"amount", 1}}},
                          {"recommend", {{"__op", "Increment"}, {"amount", 1}}}};
    // Each round asks first and tries afterwards, so the refusals report 0, 1, 2, 3 and 4 tries.
    // The fifth PUT comes after the last refusal, and the next request succeeds. The tries are
    // counted per player, since the stage's own tryNum stays at 1 throughout.
    for (int tries = 0; tries < 5; ++tries) {
        const Reply refused = MakerClear(id, trier.token);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.body.value("code", 0), 119);
        EXPECT_NE(refused.body.value("error", "")
                      .find("cleared this stage or tried it 5 times (tried " + std::to_string(tries) + ")"),
                  std::string::npos)
            << refused.body.dump();
        const Reply tried = Send("PUT", "/parse/classes/EditStage/" + id, tryOnce, trier.token);
        ASSERT_EQ(tried.status, 200) << tried.body.dump();
        EXPECT_EQ(tried.body.value("tryNum", 0), 1);  // the stage's counter counts the account once
    }
    EXPECT_EQ(MakerClear(id, trier.token).body, expected);

    // The clear opened for the other player does not carry over: this account is refused until it
    // has a clear of its own, then gets the answer after a single try.
    EXPECT_EQ(MakerClear(id, clearer.token).status, 400);
    ASSERT_EQ(Send("PUT", "/parse/classes/EditStage/" + id, tryOnce, clearer.token).status, 200);
    ASSERT_EQ(Send("PUT", "/parse/classes/EditStage/" + id, {{"clearNum", {{"__op", "Increment"}, {"amount", 1}}}},
                   clearer.token)
                  .status,
              200);
    EXPECT_EQ(MakerClear(id, clearer.token).body, expected);
}

// The parameter doubles as the test name suffix, which may hold only letters, digits and
// underscores. SetUp compares it with "sqlite" and treats any other value as PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Stores, WorldStageServerTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& param) { return param.param; });

}  // namespace
