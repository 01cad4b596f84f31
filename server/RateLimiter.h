// Limits on how often a kind of request may come: a token bucket for each address (an IPv6
// client's /64 network, as the front end counts connections), for each network, or one for all.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    enum class Scope {
        ADDRESS,
        NETWORK,  // an IPv4 /24, an IPv6 /48 (NetworkOf)
        SERVER,   // every client together
    };

    // perMinute requests a minute on average and as many at once; 0 sets no limit.
    explicit RateLimiter(int perMinute, Scope scope = Scope::ADDRESS) : _perMinute(perMinute), _scope(scope) {}

    Scope CountedBy() const { return _scope; }

    // Counts one request of the address; false when it is over its limit (and is not counted).
    bool Allow(const std::string& address, Clock::time_point now = Clock::now());
    // Whole seconds until the address may make its next request (for Retry-After).
    int SecondsUntilAllowed(const std::string& address, Clock::time_point now = Clock::now());

    // Buckets kept at most; beyond it the full ones (idle addresses) are dropped.
    static constexpr size_t MAX_ADDRESSES = 100000;

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    Bucket& Refill(const std::string& key, Clock::time_point now);
    std::string KeyOf(const std::string& address) const;

    const int _perMinute;
    const Scope _scope;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server
