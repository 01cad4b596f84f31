// The accounts of recently used sessions, at most CAPACITY of them: the least recently used goes
// first, and a session not here is read from the store again (a session never changes once made).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace store {

class SessionCache {
public:
    // About 150 bytes each: a few MB hold every player active at once on a busy day.
    static constexpr size_t CAPACITY = 16384;

    // tokenHash: a session's SHA-256 in hex (HashToken).
    std::optional<std::string> Find(const std::string& tokenHash);
    void Put(const std::string& tokenHash, const std::string& account);
    size_t Size();

private:
    // The hash's 32 bytes, not its 64 hex digits.
    using Key = std::array<unsigned char, 32>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = 0;
            std::memcpy(&h, k.data(), sizeof h);  // already uniform
            return h;
        }
    };
    struct Entry {
        Key key;
        std::string account;  // an object id: short enough to stay inside the string
    };
    static std::optional<Key> KeyOf(const std::string& tokenHash);

    std::mutex _mutex;
    std::list<Entry> _recent;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> _byKey;
};

}  // namespace store
