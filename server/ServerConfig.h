// vantile-server's settings: command line, then the environment, then an optional config file.
#pragma once

#include <string>
#include <vector>

#include "ClientAddress.h"
#include "store/Result.h"

namespace server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port, printed at start
    // The admin address, where /metrics answers (never on the public one); port 0: any free
    // port, printed at start; -1: none ("--admin-listen off").
    std::string adminHost = "127.0.0.1";
    int adminPort = 0;
    std::string databaseUrl;
    std::string appId;    // never logged
    std::string restKey;  // never logged
    int threads = 0;      // front-end event loops; 0: two per core
    int dbConnections = 0;
    std::vector<std::string> corsOrigins;  // none by default
    bool accessLog = false;
    int queryTimeoutMs = 1000;   // every query's time budget
    int accountsPerMinute = 30;  // per client address; 0: no limit
    // Per IPv4 /24 or IPv6 /48, and for all clients together; 0: no limit.
    int networkAccountsPerMinute = 60;
    int serverAccountsPerMinute = 600;
    // Reverse proxies whose X-Forwarded-For names the client; none by default.
    std::vector<AddressRange> trustedProxies;
    int writesPerMinute = 600;    // per client address; 0: no limit
    int patternsPerMinute = 120;  // pattern ($regex) queries per client address; 0: no limit
    int maxConnections = 0;       // 0: as many as the process may open files, at most 10,000
    int maxConnectionsPerAddress = 256;
    int requestTimeoutMs = 10000;  // a request's head and body, from its first byte
    std::string webRoot;           // a folder with the game's web page to serve beside the routes
    // Where players open the game's page ("https://play.example"), without a trailing "/": the
    // base of a shared stage's link; empty: none, and shares carry no link.
    std::string publicUrl;
    // The built-in stage list the game ships: leaderboard totals are replayed on its layouts.
    std::string stageList = VANTILE_DEFAULT_STAGE_LIST;
    bool acceptUnprovenStages = false;  // stages uploaded without their clearing moves (older clients)
    int reportsToHide = 5;              // accounts whose reports hide a stage until reviewed
    // The solver's budget for a stage's par: time, and boards stored (0: as many as fit in 64 MB).
    int parMs = 2000;
    int parStates = 0;
    std::string masterKey;  // the admin command's key: only from the config file, never logged
};

// Reads "--listen HOST:PORT --db URL [--admin-listen HOST:PORT|off] [--config FILE] [--threads N] [--db-connections N]
// [--access-log]
// [--query-timeout-ms N] [--account-rate N] [--network-account-rate N] [--server-account-rate N]
// [--write-rate N] [--pattern-rate N] [--trusted-proxy CIDR]... [--web-root DIR] [--stages FILE] [--max-connections N]
// [--max-connections-per-address N] [--request-timeout-ms N] [--accept-unproven-stages] [--reports-to-hide N]
// [--par-seconds X] [--par-states N] [--public-url URL]".
// VANTILE_APP_ID, VANTILE_REST_KEY, VANTILE_CORS_ORIGINS (origins separated by commas or
// spaces), VANTILE_TRUSTED_PROXIES (networks so separated, added to those of --trusted-proxy)
// and VANTILE_PUBLIC_URL (which --public-url overrides) come from the environment, or from the
// config file's "KEY=VALUE" lines; the file wins where both set a key. VANTILE_MASTER_KEY comes
// from the file alone. Errors come back as text.
store::Result<ServerConfig, std::string> ParseServerConfig(const std::vector<std::string>& args);

// Why `url` cannot be the public address ("" when it can): an http or https scheme, a host (with
// an optional port and path), no spaces or other control characters, no query or fragment.
std::string PublicUrlProblem(const std::string& url);

}  // namespace server
