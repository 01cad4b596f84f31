// Listening socket, accept loop and the hand-off of connections to the event loops.
#include "http/HttpServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

// The initialisers read _config, not the parameter it was moved from; this works because _config
// is declared first. The counts exist before Run, so AnswersWaiting can sum them at any time.
HttpServer::HttpServer(HttpServerConfig config, HttpHandler handler, HttpRejecter reject)
    : _config(std::move(config)),
      _table(_config.maxConnections, _config.maxPerAddress),
      _handler(std::move(handler)),
      _reject(std::move(reject)),
      _unsentAnswers(std::make_unique<LoopCount[]>(size_t(std::max(1, _config.loops)))) {
    // Created here rather than in Run, so a Stop that comes before Run is kept and ends it at its
    // first poll.
    _stopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

HttpServer::~HttpServer() {
    // Workers finish first: their completions go to the loops.
    _workers.reset();
    _loops.clear();
    if (_listenFd >= 0) ::close(_listenFd);
    ::close(_stopFd);
}

// Tries the resolved addresses in order and keeps the first that binds and listens; if none does,
// the error names the last bind or listen failure.
store::Result<int, std::string> HttpServer::Listen() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(_config.port);
    if (const int e = getaddrinfo(_config.host.c_str(), port.c_str(), &hints, &found); e != 0) {
        return std::string("cannot resolve ") + _config.host + ": " + gai_strerror(e);
    }
    std::string error = "no address";
    for (addrinfo* a = found; a; a = a->ai_next) {
        // Non-blocking, because Run accepts until EAGAIN and would otherwise hang in accept4, deaf
        // to a stop.
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, _config.backlog) == 0) {
            _listenFd = fd;
            break;
        }
        // Read before close, which may overwrite errno.
        error = std::strerror(errno);
        ::close(fd);
    }
    freeaddrinfo(found);
    if (_listenFd < 0) return "cannot listen on " + _config.host + ":" + port + ": " + error;
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    // With port 0 the kernel picks the port, so it is asked which one was bound.
    getsockname(_listenFd, reinterpret_cast<sockaddr*>(&bound), &len);
    const int actual = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port)
                                                   : ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
    return actual;
}

void HttpServer::Run() {
    _workers = std::make_unique<WorkerPool>(_config.workers);
    for (int i = 0; i < std::max(1, _config.loops); ++i) {
        _loops.push_back(std::make_unique<EventLoop>(_config.limits, _handler, _reject, *_workers, _table,
                                                     _unsentAnswers[size_t(i)].value));
        _loops.back()->Start();
    }
    size_t next = 0;
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_stopFd, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // The eventfd is never read, so it stays readable once Stop has written to it.
        if (fds[1].revents) break;
        // Takes the whole queue of pending connections for one wakeup, until accept4 reports
        // EAGAIN.
        for (;;) {
            sockaddr_storage peer{};
            socklen_t peerLen = sizeof peer;
            const int fd =
                ::accept4(_listenFd, reinterpret_cast<sockaddr*>(&peer), &peerLen, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == ECONNABORTED || errno == EINTR) continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // The pending connection stays readable, so polling again at once would spin:
                    // give closing connections a moment to free a descriptor (a stop still wakes us).
                    pollfd stop{_stopFd, POLLIN, 0};
                    ::poll(&stop, 1, 50);
                }
                break;  // EAGAIN: back to poll
            }
            std::string key = ConnectionTable::KeyOf(ConnectionTable::AddressText(&peer));
            if (!_table.Open(key)) {
                ::close(fd);  // over a cap: the client may come back once others have left
                continue;
            }
            // Every loop is asked, since the idle connections may sit in any of them.
            if (_table.UnderPressure()) {
                for (auto& loop : _loops) loop->ShedIdle();
            }
            const int yes = 1;
            // Answers go out in one send, but a client's next request must not wait on Nagle.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // The key goes along with the descriptor, as the table counted the connection under
            // it. Turns are strict: with 4 loops, connections go to 0, 1, 2, 3, then 0 again.
            _loops[next]->Adopt(fd, std::move(key));
            next = (next + 1) % _loops.size();
        }
    }
    ::close(_listenFd);
    // Keeps the destructor from closing this number again, when it may already belong to another
    // descriptor.
    _listenFd = -1;
    // All loops are told to stop before the first is joined, so they finish side by side and not
    // one after another.
    for (auto& loop : _loops) loop->Stop();
    for (auto& loop : _loops) loop->Join();
}

// Goes by the configured loop count, not _loops, which Run fills on another thread. The loads are
// relaxed, so the sum is a snapshot for metrics and not an exact total.
size_t HttpServer::AnswersWaiting() const {
    size_t n = 0;
    for (int i = 0; i < std::max(1, _config.loops); ++i)
        n += _unsentAnswers[size_t(i)].value.load(std::memory_order_relaxed);
    return n;
}

void HttpServer::Stop() {
    const uint64_t one = 1;
    // The result can be ignored: a full counter makes this write fail, but then the eventfd is
    // readable already and Run wakes anyway.
    [[maybe_unused]] const ssize_t w = ::write(_stopFd, &one, sizeof one);
}

}  // namespace server
