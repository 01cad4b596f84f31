// Per-thread shards keep the counting threads off each other's cache lines.
#include "ServerMetrics.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace server {

namespace {

// Counts answers in relaxed atomics and renders the totals as Prometheus text. Answered adds to
// the calling thread's shard, picked by Mine, in three places: a status cell, a latency bucket and
// a sum of microseconds. Write adds up the shards without a lock, so a scrape may see an answer in
// one family and miss it in the next. A route is an index into the constructor's labels.
std::string Number(double v) {
    char buf[32];
    // Fifteen digits print a bound as it was written: 0.0005, where seventeen would give
    // 0.00050000000000000001.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

}  // namespace

void PrometheusText::Family(const std::string& name, const char* type, const std::string& help) {
    _text += "# HELP " + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

void PrometheusText::Head(const std::string& name, const std::string& labels) {
    _text += name;
    if (!labels.empty()) _text += "{" + labels + "}";
    _text += ' ';
}

void PrometheusText::Sample(const std::string& name, const std::string& labels, double value) {
    Head(name, labels);
    _text += Number(value) + "\n";
}

// Counts stay exact here; through the double overload they would round beyond fifteen digits.
void PrometheusText::Sample(const std::string& name, const std::string& labels, uint64_t value) {
    Head(name, labels);
    _text += std::to_string(value) + "\n";
}

ServerMetrics::ServerMetrics(std::vector<std::string> routes)
    : _routes(std::move(routes)), _shards(std::make_unique<Shard[]>(SHARDS)) {
    // The shard arrays are sized by MAX_ROUTES and Answered indexes them unchecked, so a longer
    // list must not get through.
    if (_routes.size() > MAX_ROUTES) std::abort();
}

size_t ServerMetrics::StatusIndex(int status) {
    // Stops before the closing 0, the slot for unlisted statuses: 404 gives 4, 302 gives 12.
    for (size_t i = 0; i + 1 < STATUSES.size(); ++i) {
        if (STATUSES[i] == status) return i;
    }
    return STATUSES.size() - 1;
}

ServerMetrics::Shard& ServerMetrics::Mine() {
    static std::atomic<size_t> nextShard{0};
    // A thread draws its number once and keeps it. The 33rd thread shares shard 0 with the first,
    // which is why the counters must be atomic.
    thread_local const size_t shard = nextShard.fetch_add(1, std::memory_order_relaxed) % SHARDS;
    return _shards[shard];
}

void ServerMetrics::Answered(size_t route, int status, std::chrono::steady_clock::duration took) {
    Shard& s = Mine();
    s.requests[route][StatusIndex(status)].fetch_add(1, std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(took).count();
    // Bounds are inclusive: 3 ms passes 0.0005, 0.001 and 0.0025 and stops at index 3 (0.005).
    // Above 10 s the index is 14, the +Inf bucket.
    size_t bucket = 0;
    while (bucket < LATENCY_BOUNDS.size() && seconds > LATENCY_BOUNDS[bucket]) ++bucket;
    s.buckets[route][bucket].fetch_add(1, std::memory_order_relaxed);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    // A negative duration would wrap to a huge unsigned number, hence the floor of 0.
    s.latencyMicros[route].fetch_add(uint64_t(std::max<int64_t>(0, micros)), std::memory_order_relaxed);
}

void ServerMetrics::Write(PrometheusText& out) const {
    auto sum = [this](auto field) {
        uint64_t n = 0;
        for (size_t i = 0; i < SHARDS; ++i) n += field(_shards[i]).load(std::memory_order_relaxed);
        return n;
    };
    out.Family("vantile_http_requests_total", "counter", "Requests answered by the routes, by route and status.");
    for (size_t r = 0; r < _routes.size(); ++r) {
        for (size_t st = 0; st < STATUSES.size(); ++st) {
            const uint64_t n = sum([&](const Shard& s) -> const std::atomic<uint64_t>& { return s.requests[r][st]; });
            if (n == 0) continue;
            const std::string status = STATUSES[st] ? std::to_string(STATUSES[st]) : "other";
            out.Sample("vantile_http_requests_total", "route=\"" + _routes[r] + "\",status=\"" + status + "\"", n);
        }
    }
    out.Family("vantile_http_request_duration_seconds", "histogram",
               "Time from a request's arrival at its route to its answer, by route.");
    for (size_t r = 0; r < _routes.size(); ++r) {
        const std::string route = "route=\"" + _routes[r] + "\"";
        uint64_t cumulative = 0;
        for (size_t b = 0; b <= LATENCY_BOUNDS.size(); ++b) {
            // Buckets holding 2, 3 and 1 are written as 2, 5 and 6.
            cumulative += sum([&](const Shard& s) -> const std::atomic<uint64_t>& { return s.buckets[r][b]; });
            const std::string le = b < LATENCY_BOUNDS.size() ? Number(LATENCY_BOUNDS[b]) : "+Inf";
            out.Sample("vantile_http_request_duration_seconds_bucket", route + ",le=\"" + le + "\"", cumulative);
        }
        const uint64_t micros = sum([&](const Shard& s) -> const std::atomic<uint64_t>& { return s.latencyMicros[r]; });
        out.Sample("vantile_http_request_duration_seconds_sum", route, double(micros) / 1e6);
        // Reusing the running total keeps the count equal to the +Inf bucket even while answers
        // arrive.
        out.Sample("vantile_http_request_duration_seconds_count", route, cumulative);
    }
    out.Family("vantile_rate_limit_refusals_total", "counter", "Requests refused with 429, by the limit they passed.");
    // Indexed by Limit: keep one name per value before COUNT, in the enum's order.
    static constexpr const char* LIMITS[] = {"account", "network_account", "server_account", "write", "pattern"};
    for (size_t l = 0; l < size_t(Limit::COUNT); ++l) {
        out.Sample("vantile_rate_limit_refusals_total", std::string("limit=\"") + LIMITS[l] + "\"",
                   _refused[l].load(std::memory_order_relaxed));
    }
}

}  // namespace server
