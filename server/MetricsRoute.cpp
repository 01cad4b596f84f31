// Gauges are read at the scrape; the counters come summed from their shards.
#include "MetricsRoute.h"

namespace server {

// Each scrape is answered with text built at that moment; a wrong path is refused with 404 before
// the method is looked at, and a method other than GET or HEAD with 405. The routes write their
// own metrics first, then the gauges of the front end, the store's write figures and the counts of
// the two work pools follow. The front end may be set after this object is built, so its gauges
// read 0 until then.
void MetricsRoute::Handle(const HttpRequest& req, HttpResponse& res) {
    res.contentType = "text/plain";
    if (req.path != "/metrics") {
        res.status = 404;
        res.body = "not found\n";
        return;
    }
    if (req.method != "GET" && req.method != "HEAD") {
        res.status = 405;
        res.body = "GET only\n";
        return;
    }
    res.status = 200;
    res.contentType = "text/plain; version=0.0.4; charset=utf-8";
    res.body = Text();
}

std::string MetricsRoute::Text() {
    PrometheusText out;
    _routes.Metrics().Write(out);
    // Loaded once, so both gauges below use the same front end even if Watch runs meanwhile.
    const HttpServer* front = _front.load();
    out.Family("vantile_open_connections", "gauge", "Client connections open on the public address.");
    out.Sample("vantile_open_connections", "", uint64_t(front ? front->OpenConnections() : 0));
    out.Family("vantile_answers_waiting", "gauge", "Answers made and not yet sent in full to their clients.");
    out.Sample("vantile_answers_waiting", "", uint64_t(front ? front->AnswersWaiting() : 0));

    const store::WriteMetrics& writes = _service.Store().Writes();
    out.Family("vantile_store_write_queue_depth", "gauge", "Writes waiting for the store's writing threads.");
    out.Sample("vantile_store_write_queue_depth", "", uint64_t(writes.QueueDepth()));
    out.Family("vantile_store_commit_batch_size", "histogram", "Writes committed together, by commit.");
    uint64_t commits = 0;
    const auto& bounds = store::WriteMetrics::BATCH_BOUNDS;
    // Prometheus buckets are cumulative, and the extra pass at bounds.size() is the +Inf bucket.
    // Batches of 3, 2 and 1 are written as 3, 5 and 6.
    for (size_t b = 0; b <= bounds.size(); ++b) {
        commits += writes.Batches(b);
        const std::string le = b < bounds.size() ? std::to_string(bounds[b]) : "+Inf";
        out.Sample("vantile_store_commit_batch_size_bucket", "le=\"" + le + "\"", commits);
    }
    out.Sample("vantile_store_commit_batch_size_sum", "", writes.BatchWrites());
    // The running total is used again because the format wants the count to equal the +Inf bucket,
    // even when commits land during the scrape.
    out.Sample("vantile_store_commit_batch_size_count", "", commits);

    // Each family's samples stay together, as the format asks.
    const store::TaskPool::Counts replays = _service.Replays();
    // One copy per pool serves all three families below, so they describe the same reading.
    const store::TaskPool::Counts patterns = _service.Patterns();
    auto pools = [&](const char* name, const char* type, const char* help, auto figure) {
        out.Family(name, type, help);
        out.Sample(name, "work=\"replay\"", uint64_t(figure(replays)));
        out.Sample(name, "work=\"pattern\"", uint64_t(figure(patterns)));
    };
    pools("vantile_costly_work_running", "gauge", "Replays of moves and pattern queries running.",
          [](const store::TaskPool::Counts& c) { return c.running; });
    pools("vantile_costly_work_waiting", "gauge", "Replays of moves and pattern queries waiting for a thread.",
          [](const store::TaskPool::Counts& c) { return c.waiting; });
    pools("vantile_costly_work_refused_total", "counter",
          "Replays of moves and pattern queries refused as busy since the start.",
          [](const store::TaskPool::Counts& c) { return c.refused; });
    return out.Take();
}

}  // namespace server
