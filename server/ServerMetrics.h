// What the admin address's /metrics shows: requests by route and status, their latencies and
// rate-limit refusals, counted on the hot path with relaxed atomics in per-thread shards that a
// scrape sums; the other figures come as gauges read at the scrape.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace server {

// Writes the Prometheus text exposition format: each family's HELP and TYPE, then its samples.
class PrometheusText {
public:
    void Family(const std::string& name, const char* type, const std::string& help);
    // labels: the text between the braces (`route="find",status="200"`), or "" for none.
    void Sample(const std::string& name, const std::string& labels, double value);
    void Sample(const std::string& name, const std::string& labels, uint64_t value);
    std::string Take() { return std::move(_text); }

private:
    void Head(const std::string& name, const std::string& labels);
    std::string _text;
};

class ServerMetrics {
public:
    static constexpr size_t MAX_ROUTES = 16;
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 14> LATENCY_BOUNDS = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                              0.1,    0.25,  0.5,    1,     2.5,  5,     10};
    enum class Limit : uint8_t { ACCOUNT, NETWORK_ACCOUNT, SERVER_ACCOUNT, WRITE, PATTERN, COUNT };

    // The route labels, by index (at most MAX_ROUTES).
    explicit ServerMetrics(std::vector<std::string> routes);
    ServerMetrics(const ServerMetrics&) = delete;
    ServerMetrics& operator=(const ServerMetrics&) = delete;

    // From any thread: one answer of the route, and the time from its request to its answer.
    void Answered(size_t route, int status, std::chrono::steady_clock::duration took);
    void Refused(Limit limit) { _refused[size_t(limit)].fetch_add(1, std::memory_order_relaxed); }

    // Adds the request counts, the latency histograms and the refusals.
    void Write(PrometheusText& out) const;

private:
    // The statuses the routes answer with, each its own label value; any other counts as "other".
    static constexpr std::array<int, 13> STATUSES = {200, 201, 400, 403, 404, 405, 408, 413, 429, 431, 500, 503, 0};
    static size_t StatusIndex(int status);

    struct alignas(64) Shard {
        std::array<std::array<std::atomic<uint64_t>, STATUSES.size()>, MAX_ROUTES> requests{};
        // Not cumulative here: a scrape adds them up.
        std::array<std::array<std::atomic<uint64_t>, LATENCY_BOUNDS.size() + 1>, MAX_ROUTES> buckets{};
        std::array<std::atomic<uint64_t>, MAX_ROUTES> latencyMicros{};
    };
    static constexpr size_t SHARDS = 32;
    Shard& Mine();

    const std::vector<std::string> _routes;
    std::unique_ptr<Shard[]> _shards;
    std::array<std::atomic<uint64_t>, size_t(Limit::COUNT)> _refused{};
};

}  // namespace server
