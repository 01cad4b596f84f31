// vantile-server: the shared online backend over SQLite or PostgreSQL.
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <algorithm>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include "AdminCommand.h"
#include "HttpRoutes.h"
#include "MetricsRoute.h"
#include "ServerConfig.h"
#include "StagePar.h"
#include "StoreBackup.h"
#include "WebRoot.h"
#include "base/Log.h"
#include "http/HttpServer.h"
#include "store/ObjectStore.h"
#include "store/RecordService.h"

namespace {

// Connections the process can hold: its open-file limit raised as far as allowed, less a reserve
// for the database and logs, and at most 10,000.
int OpenFileBudget() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return 1000;
    if (files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        getrlimit(RLIMIT_NOFILE, &files);
    }
    const long long usable = static_cast<long long>(files.rlim_cur) - 200;
    return int(std::clamp<long long>(usable, 16, 10000));
}

constexpr const char* USAGE =
    R"(usage: vantile-server --listen HOST:PORT --db sqlite:PATH|postgresql://... [--config FILE]
       [--admin-listen HOST:PORT|off]   (GET /metrics; default 127.0.0.1:0)
       [--threads N] [--db-connections N] [--query-timeout-ms N] [--access-log]
       [--account-rate N] [--write-rate N] [--pattern-rate N]   (a minute per client address, 0: no limit)
       [--network-account-rate N] [--server-account-rate N]   (a minute per /24 or /48, and in all)
       [--trusted-proxy CIDR]...   (reverse proxies whose X-Forwarded-For names the client)
       [--web-root DIR] [--stages FILE]   (the game's built-in stage list)
       [--max-connections N] [--max-connections-per-address N] [--request-timeout-ms N]
       [--accept-unproven-stages]   (store stages sent without their clearing moves)
       [--reports-to-hide N]   (accounts whose reports hide a stage until reviewed, 5 by default)
       [--par-seconds N] [--par-states N]   (the solver's budget for a world stage's par)
       [--public-url URL]   (where players open the page: the base of shared stage links)
       vantile-server backup --db sqlite:PATH --to FILE
       vantile-server restore --db sqlite:PATH --from FILE   (with the server stopped)
       vantile-server admin --config FILE --db URL reported | hide CODE | restore CODE |
                            withdraw-account ACCOUNT_ID | default-name CODE
       vantile-server --help
)";
constexpr int SERVER_ARENAS = 4;
// How often the arenas give back what they hold free: their top is returned by itself, but the
// free pages between live allocations (a burst of pattern queries, long answers) stay resident.
constexpr std::chrono::seconds TRIM_INTERVAL{1};

}  // namespace

int main(int argc, char** argv) {
    // glibc gives each of the hundred threads (loops, workers, store threads) an arena of its own
    // up to 8 per core, and each arena keeps what it freed: a few shared arenas hold far less, and
    // the threads' own caches (tcache) keep most allocations off their locks.
    mallopt(M_ARENA_MAX, SERVER_ARENAS);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "backup" || args[0] == "restore")) {
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        return args[0] == "backup" ? server::RunBackupCommand(rest) : server::RunRestoreCommand(rest);
    }
    if (!args.empty() && args[0] == "admin") return server::RunAdminCommand({args.begin() + 1, args.end()});
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << USAGE;
        return 0;
    }
    auto parsed = server::ParseServerConfig(args);
    if (!parsed) {
        std::cerr << "vantile-server: " << parsed.Error() << "\n" << USAGE;
        return 2;
    }
    const server::ServerConfig& config = parsed.Value();

    // Signals are taken by one thread with sigwait; every other thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    // Reads run on the front end's loops and saves on its workers, each holding at most one
    // database connection at a time (creates run on the store's own threads); the pools open
    // connections as they are needed.
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    server::HttpServerConfig http;
    http.loops = config.threads > 0 ? config.threads : std::max(4, 2 * cores);
    const int connections = config.dbConnections > 0 ? config.dbConnections : std::min(http.loops + http.workers, 64);
    auto opened = store::OpenObjectStore(config.databaseUrl, connections);
    if (!opened) {
        std::cerr << "vantile-server: cannot open the database: " << opened.Error().message << "\n";
        return 1;
    }
    std::unique_ptr<store::ObjectStore> db = std::move(opened.Value());
    store::RecordService::Limits limits;
    limits.queryTimeout = std::chrono::milliseconds(config.queryTimeoutMs);
    {
        std::ifstream file(config.stageList, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        auto proof = store::RankingProof::FromStageList(file ? text.str() : std::string());
        if (!file || !proof) {
            std::cerr << "vantile-server: cannot use the stage list " << config.stageList << ": "
                      << (file ? proof.Error() : std::string("unreadable")) << "\n";
            return 1;
        }
        limits.rankingProof = proof.Value();
    }
    limits.acceptUnprovenStages = config.acceptUnprovenStages;
    limits.reportsToHide = config.reportsToHide;
    // Leaderboard replays and pattern queries each get a quarter of the cores at most, so however many come
    // the loops and the other work keep theirs.
    limits.replayThreads = std::max(1, cores / 4);
    limits.patternThreads = std::max(1, cores / 4);
    // Par solves take an eighth of the cores at most, and the pass over stored stages one more.
    server::StagePar::Config parConfig;
    parConfig.time = std::chrono::milliseconds(config.parMs);
    parConfig.states = size_t(config.parStates);
    parConfig.threads = std::max(1, cores / 8);
    server::StagePar par(*db, parConfig);
    limits.stageCreated = [&par](const store::Record& stage) { par.Solve(stage); };
    store::RecordService service(*db, limits);
    server::RoutesConfig routesConfig;
    routesConfig.appId = config.appId;
    routesConfig.restKey = config.restKey;
    routesConfig.corsOrigins = config.corsOrigins;
    routesConfig.accessLog = config.accessLog;
    routesConfig.accountsPerMinute = config.accountsPerMinute;
    routesConfig.writesPerMinute = config.writesPerMinute;
    routesConfig.patternsPerMinute = config.patternsPerMinute;
    routesConfig.networkAccountsPerMinute = config.networkAccountsPerMinute;
    routesConfig.serverAccountsPerMinute = config.serverAccountsPerMinute;
    routesConfig.trustedProxies = config.trustedProxies;
    routesConfig.publicUrl = config.publicUrl;
    server::HttpRoutes routes(service, routesConfig);

    http.host = config.host;
    http.port = config.port;
    http.limits.maxBodyBytes = server::HttpRoutes::MAX_BODY_BYTES;
    http.limits.requestTimeout = std::chrono::milliseconds(config.requestTimeoutMs);
    http.maxConnections = size_t(config.maxConnections > 0 ? config.maxConnections : OpenFileBudget());
    http.maxPerAddress = size_t(config.maxConnectionsPerAddress);
    std::optional<server::WebRoot> web;
    if (!config.webRoot.empty()) {
        auto site = server::WebRoot::Open(config.webRoot, config.appId, config.restKey);
        if (!site) {
            std::cerr << "vantile-server: " << site.Error() << "\n";
            return 1;
        }
        web = std::move(site.Value());
    }
    server::HttpServer front(
        http,
        [&routes, &web](const server::HttpRequest& req, server::HttpResponse& res) {
            if (web && web->Handle(req, res)) return;
            routes.Handle(req, res);
        },
        &server::HttpRoutes::Reject);
    auto port = front.Listen();
    if (!port) {
        std::cerr << "vantile-server: " << port.Error() << "\n";
        return 1;
    }
    // The admin address has a front end of its own, so /metrics never answers on the public one.
    server::MetricsRoute metrics(routes, service);
    metrics.Watch(front);
    std::optional<server::HttpServer> admin;
    std::optional<int> adminPort;
    if (config.adminPort >= 0) {
        server::HttpServerConfig adminHttp;
        adminHttp.host = config.adminHost;
        adminHttp.port = config.adminPort;
        adminHttp.loops = 1;
        adminHttp.workers = 1;
        adminHttp.maxConnections = 64;
        admin.emplace(
            adminHttp,
            [&metrics](const server::HttpRequest& req, server::HttpResponse& res) { metrics.Handle(req, res); },
            &server::HttpRoutes::Reject);
        auto bound = admin->Listen();
        if (!bound) {
            std::cerr << "vantile-server: admin address: " << bound.Error() << "\n";
            return 1;
        }
        adminPort = bound.Value();
    }

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        // Queries in progress end at their next check instead of running to their end.
        service.Stop();
        par.Stop();
        front.Stop();
        if (admin) admin->Stop();
    });

    par.StartPass();
    std::printf("listening %s:%d\n", config.host.c_str(), port.Value());
    if (adminPort) std::printf("admin listening %s:%d\n", config.adminHost.c_str(), *adminPort);
    std::fflush(stdout);
    base::Log::Info("vantile-server listening on " + config.host + ":" + std::to_string(port.Value()));

    std::mutex trimMutex;
    std::condition_variable trimWake;
    bool stopped = false;
    std::thread trimmer([&] {
        std::unique_lock lock(trimMutex);
        while (!trimWake.wait_for(lock, TRIM_INTERVAL, [&] { return stopped; })) malloc_trim(0);
    });
    std::thread adminThread;
    if (admin) adminThread = std::thread([&admin] { admin->Run(); });

    front.Run();
    // Run ends only after a stop from the signal thread.
    stopper.join();
    if (adminThread.joinable()) adminThread.join();
    {
        std::lock_guard lock(trimMutex);
        stopped = true;
    }
    trimWake.notify_one();
    trimmer.join();
    base::Log::Info("vantile-server stopped");
    return 0;
}
