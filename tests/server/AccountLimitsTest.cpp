// How many accounts vantile-server lets clients make: per address, per network, for the whole
// server, and who the client is behind a reverse proxy the server trusts.
#include <filesystem>
#include <fstream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "TestClient.h"

namespace {

using nlohmann::json;
using servertest::ServerProcess;

constexpr const char* APP_ID = "accounts-app-id";
constexpr const char* REST_KEY = "accounts-rest-key-71d0";

struct Answer {
    int status = 0;
    std::string head;
    json body;
};

class AccountLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vantile-accounts-test.XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        _server.reset();
        std::filesystem::remove_all(_dir);
    }

    void Start(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--db", "sqlite:" + _dir + "/db.sqlite"};
        args.insert(args.end(), extra.begin(), extra.end());
        _server = std::make_unique<ServerProcess>(args, servertest::KeysEnv(APP_ID, REST_KEY));
        ASSERT_TRUE(_server->Started()) << _server->ErrorOutput();
    }

    // A new account asked for from a loopback address of our choice (all of 127/8 is loopback),
    // with an X-Forwarded-For header when `forwarded` is not empty.
    Answer NewAccount(const char* from, const std::string& forwarded = "") const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(_server->Port()));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            ::close(fd);
            return {};
        }
        timeval limit{20, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        const std::string body = R"({"isDelete":false})";
        std::string req = std::string("POST /parse/classes/Account HTTP/1.1\r\nHost: x\r\nConnection: close\r\n") +
                          "X-Parse-Application-Id: " + APP_ID + "\r\nX-Parse-REST-API-Key: " + REST_KEY + "\r\n";
        if (!forwarded.empty()) req += "X-Forwarded-For: " + forwarded + "\r\n";
        req += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        ::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
        std::string got;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, size_t(n));
        ::close(fd);
        const auto bodyAt = got.find("\r\n\r\n");
        if (got.rfind("HTTP/1.1 ", 0) != 0 || bodyAt == std::string::npos) return {};
        return {std::atoi(got.c_str() + 9), got.substr(0, bodyAt), json::parse(got.substr(bodyAt + 4), nullptr, false)};
    }

    struct Case {
        const char* what;
        const char* from;
        std::string forwarded;
        int status;
        const char* refusal;  // a word of the 429's message
    };
    void Run(const std::vector<Case>& cases) const {
        for (const Case& c : cases) {
            const Answer a = NewAccount(c.from, c.forwarded);
            EXPECT_EQ(a.status, c.status) << c.what << ": " << a.body.dump();
            if (c.status != 429) continue;
            EXPECT_EQ(a.body.value("code", 0), 155) << c.what;
            EXPECT_NE(a.body.value("error", "").find(c.refusal), std::string::npos) << c.what << ": " << a.body.dump();
            EXPECT_NE(a.head.find("Retry-After: "), std::string::npos) << c.what;
        }
    }

    std::string _dir;
    std::unique_ptr<ServerProcess> _server;
};

TEST_F(AccountLimitsTest, NewAccountsAreLimitedPerAddressPerNetworkAndOnTheWholeServer) {
    Start({"--account-rate", "2", "--network-account-rate", "3", "--server-account-rate", "5"});
    Run({
        {"an address's first", "127.0.0.1", "", 201, ""},
        {"its second", "127.0.0.1", "", 201, ""},
        {"its third", "127.0.0.1", "", 429, "address"},
        {"a neighbour in the same /24", "127.0.0.2", "", 201, ""},
        {"another neighbour, the network's fourth", "127.0.0.3", "", 429, "network"},
        {"another network", "127.0.1.1", "", 201, ""},
        {"a third network, the server's fifth", "127.0.2.1", "", 201, ""},
        {"a fresh network over the server's ceiling", "127.0.3.1", "", 429, "server"},
    });
}

TEST_F(AccountLimitsTest, BehindATrustedProxyTheRightMostUntrustedForwardedAddressIsTheClient) {
    Start({"--account-rate", "1", "--network-account-rate", "0", "--server-account-rate", "0", "--trusted-proxy",
           "127.0.0.1", "--trusted-proxy", "10.0.0.0/8"});
    Run({
        {"a client behind the proxy", "127.0.0.1", "203.0.113.5", 201, ""},
        {"the same client again", "127.0.0.1", "203.0.113.5", 429, "address"},
        {"another client through the same proxy", "127.0.0.1", "198.51.100.7", 201, ""},
        {"a forged entry left of the address the proxy saw", "127.0.0.1", "192.0.2.1, 203.0.113.5", 429, "address"},
        {"trusted hops right of the client are passed over", "127.0.0.1", "198.51.100.7, 10.1.2.3", 429, "address"},
        {"an IPv6 client", "127.0.0.1", "2001:db8:1:2::5", 201, ""},
        {"another address of its /64", "127.0.0.1", "2001:db8:1:2:0:0:0:6", 429, "address"},
        {"the proxy's own request", "127.0.0.1", "", 201, ""},
        {"a peer that is no trusted proxy is itself the client", "127.0.0.2", "192.0.2.50", 201, ""},
        {"and its header is not believed", "127.0.0.2", "192.0.2.51", 429, "address"},
        {"an entry that is no address ends at the proxy", "127.0.0.1", "not-an-address", 429, "address"},
    });
}

// Networks counted together, the proxy list from the config file.
TEST_F(AccountLimitsTest, NetworksAreIPv4Slash24AndIPv6Slash48) {
    const std::string config = _dir + "/server.conf";
    std::ofstream(config) << "VANTILE_TRUSTED_PROXIES = 127.0.0.0/24, ::1\n";
    Start({"--config", config, "--account-rate", "0", "--network-account-rate", "2", "--server-account-rate", "0"});
    Run({
        {"an IPv6 client", "127.0.0.1", "2001:db8:7:1::1", 201, ""},
        {"another /64 of the same /48", "127.0.0.2", "2001:db8:7:ffff::9", 201, ""},
        {"a third in that /48", "127.0.0.1", "2001:db8:7::2", 429, "network"},
        {"the next /48", "127.0.0.1", "2001:db8:8::1", 201, ""},
        {"an IPv4-mapped address", "127.0.0.1", "::ffff:198.51.100.1", 201, ""},
        {"the same /24 written as IPv4", "127.0.0.1", "198.51.100.200", 201, ""},
        {"a third in that /24", "127.0.0.1", "198.51.100.3", 429, "network"},
        {"the next /24", "127.0.0.1", "198.51.101.3", 201, ""},
    });
}

TEST_F(AccountLimitsTest, AProxyThatIsNoNetworkIsRefusedAtStart) {
    for (const char* bad : {"10.0.0.0/33", "10.0.0/8", "example.org", "::1/129", "10.0.0.0/"}) {
        ServerProcess server({"--db", "sqlite:" + _dir + "/db.sqlite", "--trusted-proxy", bad},
                             {std::string("VANTILE_APP_ID=") + APP_ID, std::string("VANTILE_REST_KEY=") + REST_KEY});
        EXPECT_FALSE(server.Started()) << bad;
        EXPECT_EQ(server.WaitExit(), 2) << bad;
        EXPECT_NE(server.ErrorOutput().find("--trusted-proxy"), std::string::npos) << bad << server.ErrorOutput();
    }
}

}  // namespace
