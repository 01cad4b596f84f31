// vantile-server: the shared online backend over SQLite or PostgreSQL.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include <httplib.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>

#include "HttpRoutes.h"
#include "ServerConfig.h"
#include "base/Log.h"
#include "store/ObjectStore.h"
#include "store/RecordService.h"

namespace {

// The library listens with a backlog of 5, which drops connection bursts; Linux lets a
// listening socket be given a longer queue by calling listen() again.
constexpr int LISTEN_BACKLOG = 4096;

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = server::ParseServerConfig(args);
    if (!parsed) {
        std::cerr << "vantile-server: " << parsed.Error() << "\n"
                  << "usage: vantile-server --listen HOST:PORT --db sqlite:PATH|postgresql://... [--config FILE]\n"
                  << "       [--threads N] [--db-connections N] [--access-log]\n";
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

    auto opened = store::OpenObjectStore(config.databaseUrl, config.dbConnections);
    if (!opened) {
        std::cerr << "vantile-server: cannot open the database: " << opened.Error().message << "\n";
        return 1;
    }
    std::unique_ptr<store::ObjectStore> db = std::move(opened.Value());
    store::RecordService service(*db);
    server::HttpRoutes routes(service, config.appId, config.restKey, config.accessLog);

    httplib::Server http;
    const int threads = config.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    http.set_tcp_nodelay(true);
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(5);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    http.set_payload_max_length(server::HttpRoutes::MAX_BODY_BYTES);
    int listenFd = -1;
    http.set_socket_options([&listenFd](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenFd = sock;
    });
    routes.Install(http);

    int port = config.port;
    if (port == 0) {
        port = http.bind_to_any_port(config.host);
        if (port <= 0) {
            std::cerr << "vantile-server: cannot listen on " << config.host << "\n";
            return 1;
        }
    } else if (!http.bind_to_port(config.host, port)) {
        std::cerr << "vantile-server: cannot listen on " << config.host << ":" << port << "\n";
        return 1;
    }
    if (listenFd >= 0) ::listen(listenFd, LISTEN_BACKLOG);

    std::thread stopper([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        http.stop();
    });

    std::printf("listening %s:%d\n", config.host.c_str(), port);
    std::fflush(stdout);
    base::Log::Info("vantile-server listening on " + config.host + ":" + std::to_string(port));

    const bool ok = http.listen_after_bind();
    // A stop that did not come from a signal still has to release the signal thread.
    if (!ok) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    base::Log::Info("vantile-server stopped");
    return ok ? 0 : 1;
}
