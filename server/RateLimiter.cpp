// Token buckets refill continuously at perMinute / 60 a second up to perMinute.
#include "RateLimiter.h"

#include <algorithm>
#include <cmath>

#include "ClientAddress.h"
#include "http/ConnectionTable.h"

namespace server {

// Allow and SecondsUntilAllowed both lock, turn the address into a bucket key by scope, and have
// Refill bring that bucket up to date. Only Allow takes a token. The reference Refill returns
// points into the shared map, so it is good only while the lock is held.
RateLimiter::Bucket& RateLimiter::Refill(const std::string& key, Clock::time_point now) {
    const double full = _perMinute;
    if (_buckets.size() >= MAX_ADDRESSES && !_buckets.count(key)) {
        for (auto it = _buckets.begin(); it != _buckets.end();) {
            // A bucket that would be full by now equals a new one, so erasing it forgets nothing.
            const double idle = std::chrono::duration<double>(now - it->second.last).count();
            it = it->second.tokens + idle * full / 60.0 >= full ? _buckets.erase(it) : std::next(it);
        }
        // Every address is busy: start over rather than grow without bound.
        if (_buckets.size() >= MAX_ADDRESSES) _buckets.clear();
    }
    auto [it, fresh] = _buckets.try_emplace(key, Bucket{full, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        // Callers may read the clock before waiting for the lock, so the time can run backwards
        // here; that adds nothing.
        b.tokens = std::min(full, b.tokens + std::max(0.0, elapsed) * full / 60.0);
        b.last = now;
    }
    return b;
}

std::string RateLimiter::KeyOf(const std::string& address) const {
    switch (_scope) {
        case Scope::ADDRESS: return ConnectionTable::KeyOf(address);
        case Scope::NETWORK: return NetworkOf(address);
        case Scope::SERVER: break;
    }
    // One key whatever the address.
    return "";
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (_perMinute <= 0) return true;
    std::lock_guard lock(_mutex);
    Bucket& b = Refill(KeyOf(address), now);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

int RateLimiter::SecondsUntilAllowed(const std::string& address, Clock::time_point now) {
    if (_perMinute <= 0) return 0;
    std::lock_guard lock(_mutex);
    const Bucket& b = Refill(KeyOf(address), now);
    if (b.tokens >= 1.0) return 0;
    // At 30 a minute with 0.25 tokens, 0.75 * 60 / 30 = 1.5, rounded up to 2 seconds.
    return int(std::ceil((1.0 - b.tokens) * 60.0 / _perMinute));
}

}  // namespace server
