/*
 * Turns a token's hex hash into a packed key, then uses a list ordered by use and an index of
 * iterators into it, both changed together under one mutex, to look up, refresh and evict without
 * a scan.
 */
#include "store/SessionCache.h"

namespace store {

std::optional<SessionCache::Key> SessionCache::KeyOf(const std::string& tokenHash) {
    Key key{};
    if (tokenHash.size() != 2 * key.size()) return std::nullopt;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = nibble(tokenHash[2 * i]);
        const int low = nibble(tokenHash[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example "a7" gives 10 * 16 + 7 = 167.
        key[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return key;
}

std::optional<std::string> SessionCache::Find(const std::string& tokenHash) {
    const auto key = KeyOf(tokenHash);
    if (!key) return std::nullopt;
    std::lock_guard lock(_mutex);
    const auto it = _byKey.find(*key);
    if (it == _byKey.end()) return std::nullopt;
    // Relinks the node without copying it, so the iterator in the index stays valid.
    _recent.splice(_recent.begin(), _recent, it->second);
    return it->second->account;
}

void SessionCache::Put(const std::string& tokenHash, const std::string& account) {
    const auto key = KeyOf(tokenHash);
    if (!key) return;
    std::lock_guard lock(_mutex);
    if (_byKey.count(*key)) return;
    _recent.push_front(Entry{*key, account});
    _byKey.emplace(*key, _recent.begin());
    if (_recent.size() > CAPACITY) {
        // The index entry goes first: its key is read from the node that pop_back destroys.
        _byKey.erase(_recent.back().key);
        _recent.pop_back();
    }
}

size_t SessionCache::Size() {
    std::lock_guard lock(_mutex);
    return _recent.size();
}

}  // namespace store
