// A snapshot's text is "xmin:xmax:xip,...": every transaction below xmax has ended but those
// listed (running), and none from xmax on had started.
#include "store/OwnWrites.h"

#include <algorithm>
#include <charconv>

namespace store {

namespace {

struct Snapshot {
    uint64_t xmax = 0;
    std::vector<uint64_t> running;  // sorted

    bool Running(uint64_t xid) const { return std::binary_search(running.begin(), running.end(), xid); }
};

bool ReadNumber(const char*& at, const char* end, uint64_t& out) {
    const auto [next, error] = std::from_chars(at, end, out);
    if (error != std::errc() || next == at) return false;
    at = next;
    return true;
}

std::optional<Snapshot> Parse(const std::string& text) {
    Snapshot s;
    const char* at = text.data();
    const char* end = at + text.size();
    uint64_t xmin = 0;
    if (!ReadNumber(at, end, xmin) || at == end || *at++ != ':') return std::nullopt;
    if (!ReadNumber(at, end, s.xmax) || at == end || *at++ != ':') return std::nullopt;
    while (at != end) {
        uint64_t xid = 0;
        if (!ReadNumber(at, end, xid)) return std::nullopt;
        s.running.push_back(xid);
        if (at != end && *at++ != ',') return std::nullopt;
    }
    std::sort(s.running.begin(), s.running.end());
    return s;
}

}  // namespace

void OwnWrites::Ended(uint64_t xid, std::optional<StoreChange> change) {
    std::lock_guard lock(_mutex);
    if (!_changes.emplace(xid, std::move(change)).second) return;
    _order.push_back(xid);
    if (_order.size() > KEPT) {
        _changes.erase(_order.front());
        _order.pop_front();
    }
}

std::optional<std::vector<StoreChange>> OwnWrites::Between(const std::string& from, const std::string& to) const {
    const auto before = Parse(from);
    const auto after = Parse(to);
    if (!before || !after) return std::nullopt;
    // Every transaction ended at `to` ended at `from` too: a state at `from` lacks nothing of it.
    // (Readers read their snapshots on different connections, so one often reads an older one
    // than the snapshot an answer was just kept at.)
    if (after->xmax <= before->xmax && std::all_of(before->running.begin(), before->running.end(), [&](uint64_t xid) {
            return xid >= after->xmax || after->Running(xid);
        })) {
        return std::vector<StoreChange>{};
    }
    if (after->xmax < before->xmax || after->xmax - before->xmax > MAX_BETWEEN) return std::nullopt;
    std::vector<uint64_t> ended;
    for (const uint64_t xid : after->running) {
        // Ended at `from` but running at `to`: `to` is not the newer one.
        if (xid < before->xmax && !before->Running(xid)) return std::nullopt;
    }
    for (const uint64_t xid : before->running) {
        if (!after->Running(xid)) ended.push_back(xid);
    }
    for (uint64_t xid = before->xmax; xid < after->xmax; ++xid) {
        if (!after->Running(xid)) ended.push_back(xid);
    }
    std::vector<StoreChange> changes;
    std::lock_guard lock(_mutex);
    for (const uint64_t xid : ended) {
        const auto it = _changes.find(xid);
        if (it == _changes.end()) return std::nullopt;
        if (it->second) changes.push_back(*it->second);
    }
    return changes;
}

}  // namespace store
