// One client connection of the front end: its socket, the request parser, what is left to send,
// and the deadline that bounds how long it may sit in its current state.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include <http_parser.h>

#include "http/HttpMessage.h"

namespace server {

struct HttpLimits {
    size_t maxHeaderBytes = 16 * 1024;  // request line and headers together
    size_t maxBodyBytes = 64 * 1024;
    std::chrono::milliseconds requestTimeout{10000};   // from a request's first byte to its last
    std::chrono::milliseconds keepAliveTimeout{5000};  // idle between requests
    std::chrono::milliseconds writeTimeout{10000};     // an answer waiting on a client that does not read
};

using HttpHandler = std::function<void(const HttpRequest&, HttpResponse&)>;
// Fills the answer to a request the front end refuses itself (400, 408, 413, 431).
using HttpRejecter = std::function<void(int status, HttpResponse&)>;
// Runs an answer's deferred work (or starts its answerLater); the result comes back through Complete.
using HttpDeferrer = std::function<void(HttpResponse pending)>;

class HttpConnection {
public:
    using Clock = std::chrono::steady_clock;

    // `unsentAnswers` counts this connection's answers not yet sent in full, with its loop's others.
    HttpConnection(int fd, const HttpLimits& limits, Clock::time_point now, std::atomic<size_t>& unsentAnswers);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    int Fd() const { return _fd; }

    // Reads once from the socket, answers every request completed by it, and tries to send.
    // Answers false when the connection is finished and must be closed.
    bool OnReadable(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                    Clock::time_point now);
    // The answer of the deferred work arrived: it goes out, and the requests behind it are served.
    bool Complete(HttpResponse res, const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                  Clock::time_point now);
    // Deferred work of this connection runs: nothing more is read or served until it is answered,
    // so requests of one connection take effect and are answered one after another.
    bool Busy() const { return _deferred.has_value(); }
    // Sends what it can of the pending output, then serves the requests waiting on it; false when
    // the connection is finished.
    bool OnWritable(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer,
                    Clock::time_point now);
    bool WantsWrite() const { return _sent < _out.size(); }
    // True when the deadline of its current state has passed; answers a partly received request with 408.
    bool Expired(Clock::time_point now, const HttpRejecter& reject);
    // Idle between requests with nothing to send: safe to close at a stop.
    bool Idle() const { return !_receiving && !WantsWrite() && !_deferred && _ready.empty(); }
    // Idle after answering at least one request: a client that can simply connect again.
    bool IdleKeepAlive() const { return Idle() && _answered > 0; }
    // At a stop: later answers close the connection.
    void CloseAfterAnswers() { _stopping = true; }

private:
    static int OnMessageBegin(http_parser* p);
    static int OnUrl(http_parser* p, const char* at, size_t n);
    static int OnHeaderField(http_parser* p, const char* at, size_t n);
    static int OnHeaderValue(http_parser* p, const char* at, size_t n);
    static int OnHeadersComplete(http_parser* p);
    static int OnBody(http_parser* p, const char* at, size_t n);
    static int OnMessageComplete(http_parser* p);
    static const http_parser_settings& Settings();

    struct Deferred {
        bool keepAlive = true;
        bool headRequest = false;
    };
    // Answers the complete requests in order until one is deferred or the unsent answers reach
    // their bound; then the refusal of a request the parser rejected, once every request before
    // it is answered.
    void Serve(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer);
    // Serves and sends in turn while the client takes the answers; false when finished.
    bool Pump(const HttpHandler& handler, const HttpRejecter& reject, const HttpDeferrer& defer, Clock::time_point now);
    // Enough answers wait on the client: nothing more is served (or read) until it reads them.
    bool Backlogged() const;

    bool CountHead(size_t n);
    void Answer(const HttpResponse& res, bool keepAlive, bool headRequest);
    bool Send(Clock::time_point now);

    int _fd;
    std::string _remoteAddress;
    const HttpLimits& _limits;
    http_parser _parser;
    HttpRequest _current;
    bool _lastWasValue = false;
    size_t _headBytes = 0;
    int _refuse = 0;  // the status a request is refused with from inside the parser
    bool _receiving = false;
    std::deque<std::pair<HttpRequest, bool>> _ready;  // complete requests and their keep-alive
    std::optional<Deferred> _deferred;                // the request whose answer runs elsewhere
    bool _parseFailed = false;
    std::string _out;
    size_t _sent = 0;
    size_t _unsentAnswers = 0;  // answers in _out since it was last sent in full
    std::atomic<size_t>& _loopUnsentAnswers;
    bool _closeWhenSent = false;
    // After a refusal the client may still be sending: its bytes are read and dropped for a
    // moment after the answer, since closing with unread input resets the connection and can
    // destroy the answer before the client reads it.
    bool _drainWhenSent = false;
    bool _draining = false;
    size_t _drained = 0;
    bool _stopping = false;
    size_t _answered = 0;
    Clock::time_point _deadline;
};

}  // namespace server
