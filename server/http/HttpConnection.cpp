// HTTP/1.1 over one socket: the Node.js parser (libhttp-parser) splits the byte stream into
// requests; answers go out in order, pipelined requests included.
#include "http/HttpConnection.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

// The constructor stores the connection in the parser's data field, which is how the static
// callbacks reach the object they work on.
HttpConnection* Self(http_parser* p) { return static_cast<HttpConnection*>(p->data); }

// Folds ASCII letters only and ignores the locale, so "100-Continue" matches "100-continue".
bool IEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

constexpr size_t DRAIN_LIMIT = 4 * 1024 * 1024;
// Answers a client may leave unread before its connection is served no further: pipelined
// requests are answered only as fast as it reads, so it cannot make the server hold more.
constexpr size_t MAX_UNSENT_BYTES = 1024 * 1024;
constexpr size_t MAX_UNSENT_ANSWERS = 64;
// Output space kept for the next answers once everything is sent; a larger one goes back.
constexpr size_t KEPT_OUTPUT_BYTES = 64 * 1024;
constexpr std::chrono::milliseconds DRAIN_TIME{2000};

// Answers an empty string when the peer can't be read or is neither IPv4 nor IPv6.
std::string PeerAddress(int fd) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) return "";
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&peer)->sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&peer)->sin6_addr, text, sizeof text);
    }
    return text;
}

// A peer that sent its FIN (or reset) will read no answer.
bool PeerClosed(int fd) {
    // The zero timeout makes this a question that never blocks. POLLHUP and POLLERR are reported
    // without being asked for, so only POLLRDHUP is requested.
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Requests read in one go; sized for a full socket buffer of pipelined requests.
thread_local char readBuffer[64 * 1024];

}  // namespace

HttpConnection::HttpConnection(int fd, const HttpLimits& limits, Clock::time_point now,
                               std::atomic<size_t>& unsentAnswers)
    : _fd(fd),
      _remoteAddress(PeerAddress(fd)),
      _limits(limits),
      _loopUnsentAnswers(unsentAnswers),
      _deadline(now + limits.keepAliveTimeout) {
    http_parser_init(&_parser, HTTP_REQUEST);
    _parser.data = this;
}

HttpConnection::~HttpConnection() {
    _loopUnsentAnswers.fetch_sub(_unsentAnswers, std::memory_order_relaxed);
    ::close(_fd);
}

// One table serves every connection: it is built on the first call and never changes afterwards.
// Callbacks left null by the memset are skipped by the parser.
const http_parser_settings& HttpConnection::Settings() {
    static const http_parser_settings settings = [] {
        http_parser_settings s;
        std::memset(&s, 0, sizeof s);
        s.on_message_begin = &HttpConnection::OnMessageBegin;
        s.on_url = &HttpConnection::OnUrl;
        s.on_header_field = &HttpConnection::OnHeaderField;
        s.on_header_value = &HttpConnection::OnHeaderValue;
        s.on_headers_complete = &HttpConnection::OnHeadersComplete;
        s.on_body = &HttpConnection::OnBody;
        s.on_message_complete = &HttpConnection::OnMessageComplete;
        return s;
    }();
    return settings;
}

// Adds up the target, header names and header values of one request. With the default limit a
// total of 16384 passes and 16385 sets 431; the callbacks then return -1, which makes the parser
// stop with an error.
bool HttpConnection::CountHead(size_t n) {
    _headBytes += n;
    if (_headBytes <= _limits.maxHeaderBytes) return true;
    _refuse = 431;
    return false;
}

// Clears what the previous request on this connection left behind and starts the request clock,
// which runs until OnMessageComplete whatever arrives in between.
int HttpConnection::OnMessageBegin(http_parser* p) {
    HttpConnection& c = *Self(p);
    c._current = HttpRequest{};
    c._lastWasValue = false;
    c._headBytes = 0;
    c._receiving = true;
    c._deadline = Clock::now() + c._limits.requestTimeout;
    return 0;
}

// The target can arrive in pieces when it spans two reads, so each piece is appended.
int HttpConnection::OnUrl(http_parser* p, const char* at, size_t n) {
    HttpConnection& c = *Self(p);
    if (!c.CountHead(n)) return -1;
    c._current.path.append(at, n);
    return 0;
}

int HttpConnection::OnHeaderField(http_parser* p, const char* at, size_t n) {
    HttpConnection& c = *Self(p);
    if (!c.CountHead(n)) return -1;
    // A name that follows a value begins a new header; a name that follows a name is the rest of a
    // split one. "Ho" and "st" from two reads thus become the single name "host".
    if (c._lastWasValue || c._current.headers.empty()) c._current.headers.emplace_back();
    c._lastWasValue = false;
    std::string& name = c._current.headers.back().first;
    for (size_t i = 0; i < n; ++i) {
        const char ch = at[i];
        name.push_back(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
    }
    return 0;
}

int HttpConnection::OnHeaderValue(http_parser* p, const char* at, size_t n) {
    HttpConnection& c = *Self(p);
    if (!c.CountHead(n)) return -1;
    if (c._current.headers.empty()) return -1;
    c._lastWasValue = true;
    c._current.headers.back().second.append(at, n);
    return 0;
}

// Completes the request's head before any body byte arrives. Returning -1 ends parsing, and Serve
// later turns `_refuse` into the answer.
int HttpConnection::OnHeadersComplete(http_parser* p) {
    HttpConnection& c = *Self(p);
    HttpRequest& r = c._current;
    // The first '?' splits the target: "/a?b=1?c" gives path "/a" and query "b=1?c". The query is
    // copied out before the path is cut.
    if (const auto q = r.path.find('?'); q != std::string::npos) {
        r.query = r.path.substr(q + 1);
        r.path.resize(q);
    }
    r.method = http_method_str(static_cast<http_method>(p->method));
    // Content-Length is known here; a chunked body is checked as it arrives.
    if (p->content_length != ULLONG_MAX && p->content_length > c._limits.maxBodyBytes) {
        c._refuse = 413;
        return -1;
    }
    // (Not while earlier answers wait: it would go out before them.)
    if (const std::string* expect = r.Header("expect");
        expect && IEquals(*expect, "100-continue") && !c._deferred && c._ready.empty()) {
        c._out += "HTTP/1.1 100 Continue\r\n\r\n";
    }
    return 0;
}

int HttpConnection::OnBody(http_parser* p, const char* at, size_t n) {
    HttpConnection& c = *Self(p);
    // Checked before appending, so the stored body never exceeds the limit, even when chunks
    // announce no total.
    if (c._current.body.size() + n > c._limits.maxBodyBytes) {
        c._refuse = 413;
        return -1;
    }
    c._current.body.append(at, n);
    return 0;
}

// Only queues the request: one read may complete several, and Serve runs the handlers after the
// parser has returned. Keep-alive is asked here because the parser's flags describe this message
// only until the next one begins.
int HttpConnection::OnMessageComplete(http_parser* p) {
    HttpConnection& c = *Self(p);
    c._receiving = false;
    c._ready.emplace_back(std::move(c._current), http_should_keep_alive(p) != 0);
    return 0;
}

void HttpConnection::Answer(const HttpResponse& res, bool keepAlive, bool headRequest) {
    ++_answered;
    ++_unsentAnswers;
    _loopUnsentAnswers.fetch_add(1, std::memory_order_relaxed);
    std::string& o = _out;
    o += "HTTP/1.1 ";
    o += std::to_string(res.status);
    o += ' ';
    o += http_status_str(static_cast<http_status>(res.status));
    o += "\r\nContent-Type: ";
    o += res.contentType;
    o += "\r\nContent-Length: ";
    o += std::to_string(res.body.size());
    for (const auto& [name, value] : res.headers) {
        o += "\r\n";
        o += name;
        o += ": ";
        o += value;
    }
    if (!keepAlive) {
        o += "\r\nConnection: close";
    } else if (_parser.http_major == 1 && _parser.http_minor == 0) {
        o += "\r\nConnection: keep-alive";
    }
    o += "\r\n\r\n";
    if (!headRequest) o += res.body;
}

bool HttpConnection::Complete(HttpResponse res, const HttpHandler& handler, const HttpRejecter& reject,
                              const HttpDeferrer& defer, Clock::time_point now) {
    if (!_deferred) return Send(now);
    const bool keepAlive = _deferred->keepAlive && !_stopping;
    Answer(res, keepAlive, _deferred->headRequest);
    _deferred.reset();
    if (!keepAlive) {
        _closeWhenSent = true;
        _ready.clear();
        return Send(now);
    }
    return Pump(handler, reject, defer, now);
}

bool HttpConnection::Backlogged() const {
    return _out.size() - _sent >= MAX_UNSENT_BYTES || _unsentAnswers >= MAX_UNSENT_ANSWERS;
}

bool HttpConnection::Pump(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                          Clock::time_point now) {
    for (;;) {
        Serve(handler, reject, defer);
        if (!Send(now)) return false;
        if (WantsWrite() || _deferred || _ready.empty()) return true;
    }
}

void HttpConnection::Serve(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer) {
    while (!_ready.empty() && !_deferred && !Backlogged()) {
        auto [request, keepAlive] = std::move(_ready.front());
        _ready.pop_front();
        keepAlive = keepAlive && !_stopping;
        request.remoteAddress = _remoteAddress;
        request.clientGone = [fd = _fd] { return PeerClosed(fd); };
        HttpResponse res;
        try {
            handler(request, res);
        } catch (const std::exception&) {
            res = HttpResponse{};
            reject(500, res);
        }
        const bool head = request.method == "HEAD";
        if (res.Pending()) {
            _deferred = Deferred{keepAlive, head};
            defer(std::move(res));
            return;
        }
        Answer(res, keepAlive, head);
        if (!keepAlive) {
            _closeWhenSent = true;
            _ready.clear();
            return;
        }
    }
    if (_parseFailed && _ready.empty() && !_deferred && !_closeWhenSent) {
        HttpResponse res;
        reject(_refuse ? _refuse : 400, res);
        Answer(res, false, false);
        _closeWhenSent = true;
        _drainWhenSent = true;
        _receiving = false;
    }
    if (_parser.upgrade && !_deferred && _ready.empty()) {
        // No protocol upgrades: the request was answered, the rest of the stream is not HTTP.
        _closeWhenSent = true;
    }
}

bool HttpConnection::OnReadable(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                                Clock::time_point now) {
    // Read again once the deferred answer is out and the requests already read are answered.
    if (_deferred || !_ready.empty()) return true;
    const ssize_t n = ::recv(_fd, readBuffer, sizeof readBuffer, 0);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (_draining) {
        _drained += size_t(n);
        return n > 0 && _drained < DRAIN_LIMIT;
    }
    if (n == 0) {
        // The client sent all it will; what is still owed to it goes out first.
        _closeWhenSent = true;
        return WantsWrite() && Send(now);
    }
    if (_parseFailed || _closeWhenSent) return Send(now);  // nothing more is taken from this client
    http_parser_execute(&_parser, &Settings(), readBuffer, size_t(n));
    if (HTTP_PARSER_ERRNO(&_parser) != HPE_OK) _parseFailed = true;
    return Pump(handler, reject, defer, now);
}

bool HttpConnection::OnWritable(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                                Clock::time_point now) {
    if (!Send(now)) return false;
    return WantsWrite() || Pump(handler, reject, defer, now);
}

bool HttpConnection::Send(Clock::time_point now) {
    while (_sent < _out.size()) {
        const ssize_t n = ::send(_fd, _out.data() + _sent, _out.size() - _sent, MSG_NOSIGNAL);
        if (n > 0) {
            _sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // What was sent goes, so a client reading slowly cannot keep it growing (once it is
            // half of the output, so each byte moves at most once on average).
            if (_sent >= KEPT_OUTPUT_BYTES && _sent >= _out.size() / 2) {
                _out.erase(0, _sent);
                _sent = 0;
            }
            _deadline = now + _limits.writeTimeout;
            return true;
        }
        return false;
    }
    if (_out.capacity() > KEPT_OUTPUT_BYTES) {
        std::string().swap(_out);
    } else {
        _out.clear();
    }
    _sent = 0;
    _loopUnsentAnswers.fetch_sub(_unsentAnswers, std::memory_order_relaxed);
    _unsentAnswers = 0;
    if (_closeWhenSent && _drainWhenSent && !_draining) {
        ::shutdown(_fd, SHUT_WR);
        _draining = true;
        _deadline = now + DRAIN_TIME;
        return true;
    }
    if (_closeWhenSent) return _draining;
    if (!_receiving) _deadline = now + _limits.keepAliveTimeout;
    return true;
}

bool HttpConnection::Expired(Clock::time_point now, const HttpRejecter& reject) {
    // Deferred work of ours is running: its answer restarts the clock.
    if (now < _deadline || _deferred) return false;
    // An idle connection, or one whose client doesn't read its answer, gets no 408: the first
    // asked nothing, and for the second the text would land behind unsent output.
    if (_receiving && !WantsWrite() && !_draining) {
        // One try to tell the client why; the connection closes either way.
        HttpResponse res;
        reject(408, res);
        Answer(res, false, false);
        ::send(_fd, _out.data(), _out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    return true;
}

}  // namespace server
