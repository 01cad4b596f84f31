// Delayed calls on real time, tied to an owner object so they die with it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Timers {
public:
    using Id = uint64_t;

    // Calls fn once `seconds` of real time from now, unless owner (when given) is destroyed first.
    Id After(double seconds, GameObject* owner, std::function<void()> fn);
    void Cancel(Id id);
    void CancelAll(GameObject* owner);
    // Fires every due call in order of due time, ties in scheduling order. Calls scheduled by a
    // callback with no delay fire in the same pass.
    void Advance(double realtime);
    // The real time of the current frame, so calls scheduled during it count from now.
    void SetNow(double realtime) { _now = realtime; }
    size_t Pending() const { return _entries.size(); }

private:
    struct Entry {
        Id id;
        double due;
        bool hasOwner;
        GameObject* owner;
        std::weak_ptr<bool> ownerAlive;
        std::function<void()> fn;
    };
    std::vector<Entry> _entries;
    Id _nextId = 1;
    double _now = 0.0;
};

}  // namespace engine
