// vantile-server under floods of its costliest work, move replays and pattern queries: memory
// stays bounded and normal reads stay fast, on each store.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "SeedRecords.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "TestDatabases.h"
#include "TestLayouts.h"
#include "core/rules/BuiltinStageList.h"
#include "core/rules/Define.h"
#include "core/rules/MoveReplay.h"
#include "support/StageSolutions.h"

namespace {

using nlohmann::json;
using servertest::Database;
using servertest::ServerProcess;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* APP_ID = "costly-app-id";
constexpr const char* REST_KEY = "costly-rest-key-71d0";
// The costliest pattern the checks let through: a counted repeat at its cap over alternatives.
constexpr const char* WORST_PATTERN = "(a|aa|aaa){0,100}z";

struct Reply {
    int status = 0;
    json body;
    std::string retryAfter;
};

// Kilobytes of the process's memory line `field` ("VmRSS", "VmHWM") in /proc.
long MemoryKb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    }
    return -1;
}

// `moves` padded at the front to `length` actions that still clear the layout: a swipe that
// moves without clearing and its undo, repeated (an undo with nothing to take back, first, fills
// an odd gap).
std::string Padded(const StageDataModel& layout, const std::string& moves, size_t length) {
    std::string swipe;
    for (const char s : std::string("LURD")) {
        const MoveReplay::Outcome o = MoveReplay::Replay(layout, std::string(1, s));
        if (o.stepScore == 1 && !o.cleared) swipe = std::string(1, s);
    }
    if (swipe.empty() || moves.size() > length) return moves;
    std::string padded((length - moves.size()) % 2, 'B');
    while (padded.size() + moves.size() < length) padded += swipe + "B";
    return padded + moves;
}

// The 99th percentile of the times in milliseconds.
double P99(std::vector<double> ms) {
    if (ms.empty()) return 1e9;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

class CostlyWorkTest : public ::testing::Test {
protected:
    void TearDown() override {
        _server.reset();
        if (_db.drop) _db.drop();
    }

    // Without write limits; `extra` follows (a later option wins).
    void Start(Database db, std::vector<std::string> extra = {}) {
        _db = std::move(db);
        std::vector<std::string> args = {"--db", _db.url, "--account-rate", "0", "--write-rate", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        _server = std::make_unique<ServerProcess>(args, servertest::KeysEnv(APP_ID, REST_KEY));
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    std::unique_ptr<httplib::Client> Client() const { return servertest::LoopbackClient(_server->Port()); }

    static httplib::Headers Keys(const std::string& session = "") {
        return servertest::ParseKeys(APP_ID, REST_KEY, session);
    }

    static Reply From(const httplib::Result& r) {
        if (!r) return {};
        return {r->status, json::parse(r->body, nullptr, false), r->get_header_value("Retry-After")};
    }

    static std::string PatternPath(const std::string& pattern) {
        const json where = {{"stageName", {{"$regex", pattern}}}};
        return "/parse/classes/EditStage?where=" + httplib::detail::encode_query_param(where.dump());
    }

    std::pair<std::string, std::string> Account() {
        Reply r = From(Client()->Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json"));
        EXPECT_EQ(r.status, 201);
        return {r.body.value("objectId", ""), r.body.value("sessionToken", "")};
    }

    // Fetches `path` over one connection until `stop`; answers each fetch's time in milliseconds.
    std::thread TimedFetches(const std::string& path, const std::atomic<bool>& stop, std::vector<double>& ms,
                             std::atomic<int>& failures) const {
        return std::thread([this, path, &stop, &ms, &failures] {
            auto cli = Client();
            while (!stop) {
                const auto start = Clock::now();
                auto r = cli->Get(path.c_str(), Keys());
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (!r || r->status != 200) ++failures;
                std::this_thread::sleep_for(2ms);
            }
        });
    }

    // A pattern query from a loopback address of our choice (all of 127/8 is loopback): its status.
    int PatternFrom(const char* from) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(_server->Port()));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        timeval limit{20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return 0;
        }
        const std::string req = "GET " + PatternPath("^.*AB") +
                                " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nX-Parse-Application-Id: " + APP_ID +
                                "\r\nX-Parse-REST-API-Key: " + REST_KEY + "\r\n\r\n";
        ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        std::string answer;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, size_t(n));
        ::close(fd);
        return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
    }

    // 60 clients send the worst pattern over and over for two seconds; a fetch keeps its pace.
    void PatternFloodLeavesOtherReadsFast(Database db) {
        if (db.url.empty()) GTEST_SKIP() << "no PostgreSQL here (VANTILE_TEST_PG)";
        // Names as long as the game's, and enough of them that a pattern query takes tens of
        // milliseconds: as many at once as there are event loops would hold every loop.
        const std::string stage = servertest::SeedStages(db.url, 60000, std::string(20, 'a'));
        ASSERT_FALSE(stage.empty());
        Start(std::move(db), {"--pattern-rate", "0"});
        if (HasFatalFailure()) return;
        std::atomic<bool> stop{false};
        std::atomic<int> answered{0}, refused{0}, other{0};
        std::vector<std::thread> attackers;
        for (int i = 0; i < 60; ++i) {
            attackers.emplace_back([&, this, i] {
                auto cli = Client();
                // Each pattern new, so none is answered from the answers kept.
                for (int n = 0; !stop; ++n) {
                    const std::string pattern = WORST_PATTERN + std::to_string(i) + "-" + std::to_string(n);
                    Reply r = From(cli->Get(PatternPath(pattern).c_str(), Keys()));
                    if (r.status == 503 && r.body.value("code", 0) == 155 && r.retryAfter == "1") {
                        ++refused;
                    } else if (r.status == 200 || (r.status == 400 && r.body.value("code", 0) == 124)) {
                        ++answered;
                    } else {
                        ++other;
                    }
                }
            });
        }
        std::vector<double> ms;
        std::atomic<int> failures{0};
        std::thread fetcher = TimedFetches("/parse/classes/EditStage/" + stage, stop, ms, failures);
        std::this_thread::sleep_for(2s);
        stop = true;
        fetcher.join();
        for (auto& t : attackers) t.join();
        EXPECT_EQ(failures.load(), 0);
        EXPECT_LT(P99(ms), 50.0) << ms.size() << " fetches";
        EXPECT_GT(answered.load(), 0) << "pattern queries still run";
        EXPECT_EQ(other.load(), 0) << "each is answered, refused by its budget, or refused as busy (" << refused.load()
                                   << ")";
    }

    Database _db;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(CostlyWorkTest, ConcurrentMaximalReplaysAddLittleMemoryAndKeepFetchesFast) {
    Start(servertest::SqliteDatabase());
    // Named copies, not a structured binding: clang 14 lambdas cannot capture bindings.
    const auto account = Account();
    const std::string me = account.first, token = account.second;
    auto cli = Client();
    // Every built-in stage's shortest clear, padded to the most actions a clear may hold.
    json stageMoves = json::object();
    for (const BuiltinStageList::Stage& s : BuiltinStageList::Parse(stagesolutions::StageListText())) {
        StageDataModel layout;
        layout.Decode(s.layout);
        const std::string key = std::to_string(s.level);
        stageMoves[key] = Padded(layout, stagesolutions::ShortestMoves()[key], Define::MAX_STAGE_MOVE_ACTIONS);
        ASSERT_EQ(stageMoves[key].get<std::string>().size(), size_t(Define::MAX_STAGE_MOVE_ACTIONS)) << key;
        ASSERT_TRUE(MoveReplay::Replay(layout, stageMoves[key].get<std::string>()).cleared) << key;
    }
    Reply ranking = From(cli->Post("/parse/classes/BaseRanking", Keys(token),
                                   json{{"account", me}, {"name", "MAX"}}.dump(), "application/json"));
    ASSERT_EQ(ranking.status, 201) << ranking.body.dump();
    const std::string rankingPath = "/parse/classes/BaseRanking/" + ranking.body.value("objectId", "");
    const std::string save = json{{"stageMoves", stageMoves}}.dump();
    auto upload = [&](int n) {
        StageDataModel layout;
        layout.Decode(testlayouts::Layout(n));
        const std::string moves = Padded(layout, testlayouts::CLEAR_MOVES, Define::MAX_STAGE_MOVE_ACTIONS);
        const MoveReplay::Outcome o = MoveReplay::Replay(layout, moves);
        return json{{"account", me},       {"stageName", "MAX"},       {"stageData", testlayouts::Layout(n)},
                    {"clearMoves", moves}, {"clearStep", o.stepScore}, {"isDelete", false}}
            .dump();
    };

    // Too many actions are refused with the reason, for a stage and for one stage of a total.
    json tooLong = stageMoves;
    tooLong["7"] = "B" + tooLong["7"].get<std::string>();
    Reply r =
        From(cli->Put(rankingPath.c_str(), Keys(token), json{{"stageMoves", tooLong}}.dump(), "application/json"));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body.value("error", ""), "stageMoves 7: 301 actions are more than the 300 a clear may hold");
    json longClear = json::parse(upload(0));
    longClear["clearMoves"] = "B" + longClear["clearMoves"].get<std::string>();
    r = From(cli->Post("/parse/classes/EditStage", Keys(token), longClear.dump(), "application/json"));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body.value("error", ""), "clearMoves: 301 actions are more than the 300 a clear may hold");

    // Once each, so what every request needs anyway is there before the measure starts.
    r = From(cli->Put(rankingPath.c_str(), Keys(token), save, "application/json"));
    ASSERT_EQ(r.status, 200) << r.body.dump();
    r = From(cli->Post("/parse/classes/EditStage", Keys(token), upload(1), "application/json"));
    ASSERT_EQ(r.status, 201) << r.body.dump();
    const std::string stagePath = "/parse/classes/EditStage/" + r.body.value("objectId", "");
    const long before = MemoryKb(_server->Pid(), "VmRSS");

    std::atomic<bool> stop{false};
    std::vector<double> ms;
    std::atomic<int> failures{0};
    std::thread fetcher = TimedFetches(stagePath, stop, ms, failures);
    std::atomic<int> saved{0}, uploaded{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 64; ++i) {
        clients.emplace_back([&, this] {
            auto c = Client();
            for (int round = 0; round < 3; ++round) {
                if (From(c->Put(rankingPath.c_str(), Keys(token), save, "application/json")).status == 200) ++saved;
            }
        });
        clients.emplace_back([&, this, i] {
            auto c = Client();
            for (int round = 0; round < 3; ++round) {
                const std::string body = upload(1000 + i * 3 + round);
                if (From(c->Post("/parse/classes/EditStage", Keys(token), body, "application/json")).status == 201)
                    ++uploaded;
            }
        });
    }
    for (auto& t : clients) t.join();
    stop = true;
    fetcher.join();
    EXPECT_EQ(saved.load(), 64 * 3);
    EXPECT_EQ(uploaded.load(), 64 * 3);
    const long peak = MemoryKb(_server->Pid(), "VmHWM");
    EXPECT_LT(peak - before, 100 * 1024) << "peak " << peak << " kB from " << before << " kB";
    EXPECT_EQ(failures.load(), 0);
    EXPECT_LT(P99(ms), 20.0) << ms.size() << " fetches";
}

TEST_F(CostlyWorkTest, PatternFloodLeavesOtherReadsFastOnSqlite) {
    PatternFloodLeavesOtherReadsFast(servertest::SqliteDatabase());
}

TEST_F(CostlyWorkTest, PatternFloodLeavesOtherReadsFastOnPostgres) {
    PatternFloodLeavesOtherReadsFast(servertest::PostgresDatabase("vantile_costly_"));
}

TEST_F(CostlyWorkTest, PatternQueriesAreLimitedPerAddress) {
    Start(servertest::SqliteDatabase(), {"--pattern-rate", "3"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PatternFrom("127.0.0.1"), 200) << i;
    EXPECT_EQ(PatternFrom("127.0.0.1"), 429);
    EXPECT_EQ(PatternFrom("127.0.0.2"), 200) << "another address has its own allowance";
    EXPECT_EQ(From(Client()->Get("/parse/classes/EditStage?limit=1", Keys())).status, 200)
        << "reads without a pattern are not limited";
}

}  // namespace
