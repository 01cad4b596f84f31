// Delayed calls on real time.
#include "engine/Timers.h"

#include <algorithm>

namespace engine {

// Runs delayed callbacks, earliest first, against a clock its caller moves forward. Negative
// delays count as zero, and an owned timer is dropped unrun once its owner's token has expired.
Timers::Id Timers::After(double seconds, GameObject* owner, std::function<void()> fn) {
    Entry entry{_nextId++, _now + std::max(0.0, seconds), owner != nullptr, owner, {}, std::move(fn)};
    if (owner) entry.ownerAlive = owner->AliveToken();
    _entries.push_back(std::move(entry));
    return _entries.back().id;
}

void Timers::Cancel(Id id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void Timers::CancelAll(GameObject* owner) {
    // The hasOwner test keeps ownerless timers even when null is passed.
    std::erase_if(_entries, [owner](const Entry& e) { return e.hasOwner && e.owner == owner; });
}

void Timers::Advance(double realtime) {
    _now = realtime;
    for (;;) {
        auto due = std::min_element(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            return a.due < b.due || (a.due == b.due && a.id < b.id);
        });
        if (due == _entries.end() || due->due > _now) return;
        // Taken out before the call, since the callback may add or cancel timers and shift the
        // list. The search then restarts, so a zero-delay timer it adds runs in this same pass.
        Entry entry = std::move(*due);
        _entries.erase(due);
        if (entry.hasOwner && entry.ownerAlive.expired()) continue;
        entry.fn();
    }
}

}  // namespace engine
