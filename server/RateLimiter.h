// Per-address limits on how often a kind of request may come: a token bucket for each address
// (an IPv6 client's /64 network, as the front end counts connections).
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute requests a minute on average and as many at once; 0 sets no limit.
    explicit RateLimiter(int perMinute) : _perMinute(perMinute) {}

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

    const int _perMinute;
    std::mutex _mutex;
    std::unordered_map<std::string, Bucket> _buckets;
};

}  // namespace server
