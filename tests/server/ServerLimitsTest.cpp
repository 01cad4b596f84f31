// vantile-server under hostile load: costly queries, clients that leave, a stop during work.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"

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

    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--db", "sqlite:" + _dir + "/db.sqlite", "--access-log"};
        args.insert(args.end(), extra.begin(), extra.end());
        _server = std::make_unique<ServerProcess>(
            args, std::vector<std::string>{std::string("VANTILE_APP_ID=") + APP_ID,
                                           std::string("VANTILE_REST_KEY=") + REST_KEY});
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    std::unique_ptr<httplib::Client> Client() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", _server->Port());
        c->set_tcp_nodelay(true);
        c->set_connection_timeout(5, 0);
        c->set_read_timeout(20, 0);
        c->set_write_timeout(20, 0);
        c->set_keep_alive(true);
        return c;
    }

    static httplib::Headers Keys(const std::string& session = "") {
        httplib::Headers h = {{"X-Parse-Application-Id", APP_ID}, {"X-Parse-REST-API-Key", REST_KEY}};
        if (!session.empty()) h.emplace("X-Parse-Session-Token", session);
        return h;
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

    // Stages named with 4,000 letters "a", as in the report that found the fault.
    std::string LongNamedStages(int n) {
        auto [me, token] = Account();
        const json body = {{"account", me}, {"stageName", std::string(4000, 'a')}, {"isDelete", false}};
        auto cli = Client();
        std::string last;
        for (int i = 0; i < n; ++i) {
            Reply r = From(cli->Post("/parse/classes/EditStage", Keys(token), body.dump(), "application/json"));
            EXPECT_EQ(r.status, 201);
            last = r.body.value("objectId", "");
        }
        return last;
    }

    // A raw connection that sends one request and hangs up at once.
    void SendAndLeave(const std::string& path) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(_server->Port()));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        const std::string req = "GET " + path + " HTTP/1.1\r\nHost: x\r\nX-Parse-Application-Id: " + APP_ID +
                                "\r\nX-Parse-REST-API-Key: " + REST_KEY + "\r\n\r\n";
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
    Start();
    const std::string stage = LongNamedStages(300);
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
    Start({"--threads", "1", "--query-timeout-ms", "600000"});
    LongNamedStages(600);  // about 13 s of RE2 work for the slow pattern
    SendAndLeave(QueryPath(NameMatches(SLOW_PATTERN)));
    // The access log line is written when the request is done with.
    EXPECT_TRUE(LogShows("GET /parse/classes/EditStage 400", 5s)) << _server->ErrorOutput();
    EXPECT_EQ(Get("/health").status, 200);
}

TEST_F(ServerLimitsTest, SigtermEndsQueriesInProgress) {
    Start({"--query-timeout-ms", "600000"});
    LongNamedStages(600);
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
    while (_server->CpuTime() < idle + 600ms && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
    ASSERT_GE(_server->CpuTime(), idle + 600ms) << "the queries never started";
    // Each query has seconds of work left; the stop must not wait for it.
    EXPECT_EQ(_server->Stop(3s), 0);
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered.load(), 3) << "every stopped query is answered";
}

}  // namespace
