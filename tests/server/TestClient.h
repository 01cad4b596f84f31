// What every server test sends with: the keys the server was started with, and a client on loopback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

namespace servertest {

// The application keys, and the caller's session when there is one.
inline httplib::Headers ParseKeys(const std::string& appId, const std::string& restKey,
                                  const std::string& session = "") {
    httplib::Headers h = {{"X-Parse-Application-Id", appId}, {"X-Parse-REST-API-Key", restKey}};
    if (!session.empty()) h.emplace("X-Parse-Session-Token", session);
    return h;
}

// The environment that hands a test server its keys.
inline std::vector<std::string> KeysEnv(const std::string& appId, const std::string& restKey) {
    return {"VANTILE_APP_ID=" + appId, "VANTILE_REST_KEY=" + restKey};
}

// A test server's arguments with every rate limit off before `args` (a later option wins), for
// tests that send more from one address than a player would; ServerLimitsTest covers the limits.
inline std::vector<std::string> WithoutRateLimits(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--account-rate",        "0", "--network-account-rate", "0",
                                    "--server-account-rate", "0", "--write-rate",           "0"};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// A keep-alive client of the server at `port`, with time-outs so that no test can hang on it.
inline std::unique_ptr<httplib::Client> LoopbackClient(int port, int timeoutSeconds = 20) {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", port);
    c->set_tcp_nodelay(true);
    c->set_connection_timeout(5, 0);
    c->set_read_timeout(timeoutSeconds, 0);
    c->set_write_timeout(timeoutSeconds, 0);
    c->set_keep_alive(true);
    return c;
}

}  // namespace servertest
