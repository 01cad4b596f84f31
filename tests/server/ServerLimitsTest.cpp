// vantile-server under hostile load: costly queries, clients that leave, a stop during work.
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "SeedRecords.h"
#include "ServerProcess.h"
#include "TestClient.h"
#include "TestLayouts.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;
using namespace std::chrono_literals;

constexpr const char* APP_ID = "limits-app-id";
constexpr const char* REST_KEY = "limits-rest-key-2c9e";

struct Reply {
    int status = 0;
    json body;
};

// Costs about 22 ms per 4,000-letter name in RE2, yet within the pattern caps: only the time budget bounds it.
constexpr const char* SLOW_PATTERN = "(a|aa|aaa){0,100}z";

class ServerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vantile-limits-test.XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        _server.reset();
        std::filesystem::remove_all(_dir);
    }

    // Without rate limits unless `extra` sets them (a later option wins).
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args =
            servertest::WithoutRateLimits({"--db", "sqlite:" + _dir + "/db.sqlite", "--access-log"});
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
        return {r->status, json::parse(r->body, nullptr, false)};
    }

    static std::string QueryPath(const json& where, const std::string& extra = "") {
        return "/parse/classes/EditStage?where=" + httplib::detail::encode_query_param(where.dump()) + extra;
    }
    static json NameMatches(const std::string& pattern) { return {{"stageName", {{"$regex", pattern}}}}; }

    Reply Get(const std::string& path) { return From(Client()->Get(path.c_str(), Keys())); }

    std::pair<std::string, std::string> Account() {
        Reply r = From(Client()->Post("/parse/classes/Account", Keys(), R"({"isDelete":false})", "application/json"));
        EXPECT_EQ(r.status, 201);
        return {r.body.value("objectId", ""), r.body.value("sessionToken", "")};
    }

    // Stages named with 4,000 letters "a", as in the report that found the fault: stored before
    // the server capped names at what the game writes, so put in through the store, before Start.
    std::string LongNamedStages(int n) {
        const std::string last = servertest::SeedStages("sqlite:" + _dir + "/db.sqlite", n, std::string(4000, 'a'));
        EXPECT_FALSE(last.empty());
        return last;
    }

    // A connection to the server from a loopback address of our choice (all of 127/8 is loopback).
    int Connect(const char* from = "127.0.0.1") const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(_server->Port()));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return -1;
        }
        timeval limit{20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        return fd;
    }

    static std::string Request(const std::string& method, const std::string& path, const std::string& body = "",
                               const std::string& token = "") {
        std::string r = method + " " + path + " HTTP/1.1\r\nHost: x\r\nX-Parse-Application-Id: " + APP_ID +
                        "\r\nX-Parse-REST-API-Key: " + REST_KEY + "\r\n";
        if (!token.empty()) r += "X-Parse-Session-Token: " + token + "\r\n";
        if (!body.empty())
            r += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "\r\n" + body;
    }

    // One request on its own connection from `from`; the answer's status and body (whole answer read until close).
    std::pair<int, std::string> RawExchange(const char* from, const std::string& request) const {
        const int fd = Connect(from);
        if (fd < 0) return {0, ""};
        std::string req = request;
        req.insert(req.find("\r\n") + 2, "Connection: close\r\n");
        ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        std::string answer;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, size_t(n));
        ::close(fd);
        if (answer.rfind("HTTP/1.1 ", 0) != 0) return {0, answer};
        const auto bodyAt = answer.find("\r\n\r\n");
        return {std::atoi(answer.c_str() + 9), bodyAt == std::string::npos ? "" : answer.substr(bodyAt + 4)};
    }

    // The status of the next answer on a kept-alive connection (0 when none came within its read timeout).
    static int ReadAnswer(int fd) {
        std::string got;
        char buf[4096];
        size_t end = std::string::npos;
        while ((end = got.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return 0;
            got.append(buf, size_t(n));
        }
        size_t length = 0;
        if (const auto at = got.find("Content-Length: "); at != std::string::npos && at < end) {
            length = size_t(std::atol(got.c_str() + at + 16));
        }
        while (got.size() < end + 4 + length) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return 0;
            got.append(buf, size_t(n));
        }
        return got.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(got.c_str() + 9) : 0;
    }

    static void SendText(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    // True once the server has closed the connection (nothing more will come).
    static bool ClosedByServer(int fd) {
        char c;
        const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    // A raw connection that sends one request and hangs up at once.
    void SendAndLeave(const std::string& path) const {
        const int fd = Connect();
        ASSERT_GE(fd, 0);
        const std::string req = Request("GET", path);
        ASSERT_EQ(::send(fd, req.data(), req.size(), MSG_NOSIGNAL), ssize_t(req.size()));
        ::close(fd);
    }

    // Waits (at most `limit`) until the server's log holds `text`.
    bool LogShows(const std::string& text, std::chrono::milliseconds limit) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (_server->ErrorOutput().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    std::string _dir;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(ServerLimitsTest, CostlyPatternsAreRefusedOrBoundedWhileOthersAreServed) {
    const std::string stage = LongNamedStages(300);
    Start();
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += ".{0,100}";
    struct Case {
        const char* what;
        std::string pattern;
        int status;
        int code;
    };
    const Case cases[] = {
        {"three counted repeats of 1000", "[^z]{0,1000}[^y]{0,1000}[^x]{0,1000}q", 400, 107},
        {"twelve repeats of 100, a large program", twelve + "z", 400, 107},
        {"nested repeats", "(a{0,20}){0,20}z", 400, 107},
        {"within the caps but slow on every row", SLOW_PATTERN, 400, 124},
        {"exponential for backtracking engines", "(a+)+$", 200, 0},
    };
    // Each costly query runs on four connections at once; a fetch and a list still get their answers.
    for (const auto& c : cases) {
        std::vector<std::thread> costly;
        std::vector<Reply> replies(4);
        for (auto& r : replies) {
            costly.emplace_back([&, this] { r = Get(QueryPath(NameMatches(c.pattern))); });
        }
        EXPECT_EQ(Get("/parse/classes/EditStage/" + stage).status, 200) << c.what;
        EXPECT_EQ(Get(QueryPath({{"isDelete", false}}, "&limit=1")).status, 200) << c.what;
        for (auto& t : costly) t.join();
        for (const auto& r : replies) {
            EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body.dump();
            if (c.code) {
                EXPECT_EQ(r.body.value("code", 0), c.code) << c.what << ": " << r.body.dump();
            }
        }
    }
}

TEST_F(ServerLimitsTest, AQueryStopsWhenItsClientLeaves) {
    // One event loop and no time budget to speak of: only the client's leaving can end the query early.
    LongNamedStages(600);  // about 13 s of RE2 work for the slow pattern
    Start({"--threads", "1", "--query-timeout-ms", "600000"});
    SendAndLeave(QueryPath(NameMatches(SLOW_PATTERN)));
    // The access log line is written when the request is done with.
    EXPECT_TRUE(LogShows("GET /parse/classes/EditStage 400", 5s)) << _server->ErrorOutput();
    EXPECT_EQ(Get("/health").status, 200);
}

TEST_F(ServerLimitsTest, SigtermEndsQueriesInProgress) {
    LongNamedStages(600);
    Start({"--query-timeout-ms", "600000"});
    const auto idle = _server->CpuTime();
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back([&, this] {
            Reply r = Get(QueryPath(NameMatches(SLOW_PATTERN)));
            if (r.status == 400 && r.body.value("code", 0) == 124) ++answered;
        });
    }
    // The queries are under way once the server spends CPU time on them.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (_server->CpuTime() < idle + 600ms && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(_server->CpuTime(), idle + 600ms) << "the queries never started";
    // Each query has seconds of work left; the stop must not wait for it.
    EXPECT_EQ(_server->Stop(5s), 0);
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered.load(), 3) << "every stopped query is answered";
}

TEST_F(ServerLimitsTest, AccountsAndWritesAreLimitedPerAddress) {
    Start({"--account-rate", "3", "--write-rate", "5"});
    const std::string account = R"({"isDelete":false})";
    auto made = [](const std::pair<int, std::string>& r) { return json::parse(r.second, nullptr, false); };
    std::string me, token;
    for (int i = 0; i < 3; ++i) {
        auto r = RawExchange("127.0.0.1", Request("POST", "/parse/classes/Account", account));
        ASSERT_EQ(r.first, 201) << r.second;
        me = made(r).value("objectId", "");
        token = made(r).value("sessionToken", "");
    }
    auto refused = RawExchange("127.0.0.1", Request("POST", "/parse/classes/Account", account));
    EXPECT_EQ(refused.first, 429) << refused.second;
    EXPECT_EQ(made(refused).value("code", 0), 155) << refused.second;
    // Another address has its own allowance.
    EXPECT_EQ(RawExchange("127.0.0.2", Request("POST", "/parse/classes/Account", account)).first, 201);

    const json stage = testlayouts::Proven(
        {{"account", me}, {"stageName", "S"}, {"stageData", testlayouts::Layout(1)}, {"isDelete", false}});
    auto first = RawExchange("127.0.0.1", Request("POST", "/parse/classes/EditStage", stage.dump(), token));
    ASSERT_EQ(first.first, 201) << first.second;
    const std::string path = "/parse/classes/EditStage/" + made(first).value("objectId", "");
    struct Step {
        const char* what;
        std::string method;
        std::string body;
        int status;
    };
    const json tryIt = {{"tryNum", {{"__op", "Increment"}, {"amount", 1}}},
                        {"recommend", {{"__op", "Increment"}, {"amount", 1}}}};
    const Step steps[] = {
        {"a try", "PUT", tryIt.dump(), 200},
        {"the try again (a repeat still counts as a write)", "PUT", tryIt.dump(), 200},
        {"a withdrawal", "PUT", R"({"isDelete":true})", 200},
        {"a fourth save", "PUT", R"({"isDelete":false})", 200},
        {"the sixth write", "PUT", R"({"isDelete":true})", 429},
        {"reads are not limited", "GET", "", 200},
    };
    for (const auto& s : steps) {
        auto r = RawExchange("127.0.0.1", Request(s.method, path, s.body, token));
        EXPECT_EQ(r.first, s.status) << s.what << ": " << r.second;
    }
    EXPECT_EQ(made(RawExchange("127.0.0.1", Request("GET", path))).value("isDelete", true), false)
        << "the refused write changed nothing";
}

TEST_F(ServerLimitsTest, SlowAndIdleClientsDoNotHoldOthersUp) {
    // One event loop: a client that could hold it would stop every other.
    Start({"--threads", "1", "--max-connections-per-address", "50"});
    std::vector<int> slow;  // 300 clients from one address sending a request head a line at a time
    for (int i = 0; i < 300; ++i) {
        const int fd = Connect("127.0.0.3");
        ASSERT_GE(fd, 0);
        SendText(fd, "GET /health HTTP/1.1\r\nHost: x\r\n");
        slow.push_back(fd);
    }
    std::vector<int> idle;  // 400 connections from eight addresses that send nothing
    for (int a = 0; a < 8; ++a) {
        const std::string from = "127.0.1." + std::to_string(a + 1);
        for (int i = 0; i < 50; ++i) idle.push_back(Connect(from.c_str()));
    }
    // A body announced at 60,000 bytes of which ten come.
    const int liar = Connect("127.0.0.4");
    SendText(liar, "POST /parse/classes/Account HTTP/1.1\r\nHost: x\r\nContent-Length: 60000\r\n\r\n0123456789");

    // The answer arriving at all is the check (the client gives up after 5 s; the fault was 15 s).
    timeval quick{5, 0};
    for (int round = 0; round < 20; ++round) {
        const int fd = Connect("127.0.0.2");
        ASSERT_GE(fd, 0);
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &quick, sizeof quick);
        SendText(fd, Request("GET", "/health"));
        EXPECT_EQ(ReadAnswer(fd), 200) << "round " << round;
        ::close(fd);
        for (int s : slow) SendText(s, "X-Line-" + std::to_string(round) + ": 1\r\n");
    }
    int refused = 0;
    for (int s : slow) refused += ClosedByServer(s) ? 1 : 0;
    EXPECT_GE(refused, 250) << "at most 50 connections from one address";
    for (int fd : slow) ::close(fd);
    for (int fd : idle) ::close(fd);
    ::close(liar);
}

TEST_F(ServerLimitsTest, AClientThatPipelinesAndNeverReadsHoldsLittleMemory) {
    // One event loop: the clients answered meanwhile share it with the one that does not read.
    Start({"--threads", "1"});
    auto [me, token] = Account();
    // A thousand sponsors: the list of all of them is an answer of about 140 kB.
    std::vector<std::thread> seeders;
    std::atomic<int> seeded{0};
    for (int t = 0; t < 8; ++t) {
        seeders.emplace_back([&, t, me = me, token = token] {
            auto cli = Client();
            for (int i = 0; i < 125; ++i) {
                const json body = {
                    {"account", me}, {"sponsorName", "S" + std::to_string(t * 1000 + i)}, {"isDelete", false}};
                if (From(cli->Post("/parse/classes/Sponsor", Keys(token), body.dump(), "application/json")).status ==
                    201)
                    ++seeded;
            }
        });
    }
    for (auto& t : seeders) t.join();
    ASSERT_EQ(seeded.load(), 1000);
    const std::string list = Request("GET", "/parse/classes/Sponsor?limit=1000");
    const Reply first = Get("/parse/classes/Sponsor?limit=1");
    ASSERT_EQ(first.status, 200);
    const std::string sponsor = "/parse/classes/Sponsor/" + first.body["results"][0].value("objectId", "");
    // Saves are answered from a worker thread, so their turn ends away from the loop.
    const std::string save = Request("PUT", sponsor, R"({"sponsorName":"RENAMED"})", token);
    struct Case {
        const char* what;
        std::string requests;  // sent again and again, 10,000 requests in all
        int perRound;
    };
    const Case cases[] = {{"lists", list, 1}, {"lists behind saves", save + list, 2}};
    for (const auto& c : cases) {
        ASSERT_EQ(RawExchange("127.0.0.1", list).first, 200) << c.what;  // the answer is cached before measuring
        const long long before = _server->ResidentBytes();
        std::string wire;
        for (int i = 0; i < 10000 / c.perRound; ++i) wire += c.requests;
        const int stalled = Connect("127.0.0.5");
        ASSERT_GE(stalled, 0);
        size_t sent = 0;
        long long peak = before;
        int answered = 0;
        // For four seconds: what the socket takes of the requests goes, another client fetches.
        const auto until = std::chrono::steady_clock::now() + 4s;
        while (std::chrono::steady_clock::now() < until) {
            const ssize_t n = ::send(stalled, wire.data() + sent, wire.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n > 0) sent += size_t(n);
            const auto asked = std::chrono::steady_clock::now();
            const auto fetched = RawExchange("127.0.0.6", Request("GET", sponsor));
            EXPECT_EQ(fetched.first, 200) << c.what << ": " << fetched.second;
            EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << c.what;
            ++answered;
            peak = std::max(peak, _server->ResidentBytes());
            pollfd room{stalled, POLLOUT, 0};
            ::poll(&room, 1, 20);
        }
        EXPECT_GT(sent, size_t(64 * 1024)) << c.what;
        EXPECT_GT(answered, 50) << c.what;
        EXPECT_LT(peak - before, 20LL * 1024 * 1024) << c.what << ": " << sent << " bytes of requests sent";
        // The connection makes no progress: the write timeout (10 s) closes it, with a reset
        // since requests it never read are left.
        pollfd p{stalled, POLLRDHUP, 0};
        EXPECT_EQ(::poll(&p, 1, 20000), 1) << c.what;
        EXPECT_NE(p.revents & (POLLHUP | POLLERR), 0) << c.what;
        ::close(stalled);
    }
}

TEST_F(ServerLimitsTest, ARequestHeadMustArriveWithinItsTime) {
    Start({"--request-timeout-ms", "500"});
    const int fd = Connect();
    ASSERT_GE(fd, 0);
    SendText(fd, "GET /health HTTP/1.1\r\n");
    // Each new line would have reset a read timeout; the deadline covers the whole head.
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + 10s;
    for (int line = 0; status == 0 && std::chrono::steady_clock::now() < until; ++line) {
        SendText(fd, "X-Line-" + std::to_string(line) + ": 1\r\n");
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) status = ReadAnswer(fd);
    }
    EXPECT_EQ(status, 408);
    ::close(fd);
}

TEST_F(ServerLimitsTest, NearlyFullTheServerShedsIdleKeepAliveConnectionsFirst) {
    Start({"--threads", "2", "--max-connections", "60"});
    std::vector<int> kept;  // served once, then idle: 50 of the 60 places
    for (int i = 0; i < 50; ++i) {
        const std::string from = "127.0.2." + std::to_string(i % 5 + 1);
        const int fd = Connect(from.c_str());
        ASSERT_GE(fd, 0);
        SendText(fd, Request("GET", "/health"));
        ASSERT_EQ(ReadAnswer(fd), 200);
        kept.push_back(fd);
    }
    // Fifteen newcomers who stay: without shedding the last ones would find the server full.
    std::vector<int> newcomers;
    for (int i = 0; i < 15; ++i) {
        const int fd = Connect("127.0.0.2");
        ASSERT_GE(fd, 0);
        SendText(fd, Request("GET", "/health"));
        EXPECT_EQ(ReadAnswer(fd), 200) << "newcomer " << i;
        newcomers.push_back(fd);
    }
    int shed = 0;
    for (int fd : kept) shed += ClosedByServer(fd) ? 1 : 0;
    EXPECT_GT(shed, 0);
    for (int fd : kept) ::close(fd);
    for (int fd : newcomers) ::close(fd);
}

}  // namespace
