// A list of listeners called in the order they were added (an interface event such as a click).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Id = uint64_t;

    // A listener with an owner is skipped once the owner is destroyed.
    Id Add(std::function<void(Args...)> fn, GameObject* owner = nullptr) {
        Listener l{_nextId++, std::move(fn), owner != nullptr, {}};
        if (owner) l.owner = owner->AliveToken();
        _listeners.push_back(std::move(l));
        return _listeners.back().id;
    }
    void Remove(Id id) {
        std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
    }
    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    size_t Count() const { return _listeners.size(); }

    // Calls the listeners present when the call starts; a listener added meanwhile waits for the
    // next call, one removed meanwhile is not called.
    void Invoke(Args... args) {
        std::vector<Id> ids;
        ids.reserve(_listeners.size());
        for (const Listener& l : _listeners) ids.push_back(l.id);
        for (Id id : ids) {
            std::function<void(Args...)> fn;
            for (const Listener& l : _listeners) {
                if (l.id != id) continue;
                if (!l.hasOwner || !l.owner.expired()) fn = l.fn;
                break;
            }
            if (fn) fn(args...);
        }
    }

private:
    struct Listener {
        Id id;
        std::function<void(Args...)> fn;
        bool hasOwner;
        std::weak_ptr<bool> owner;
    };
    std::vector<Listener> _listeners;
    Id _nextId = 1;
};

}  // namespace engine
