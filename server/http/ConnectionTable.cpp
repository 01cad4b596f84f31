// Counts under one mutex; connections open and close far less often than requests arrive.
#include "http/ConnectionTable.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace server {

// Admits or refuses connections against a total cap and a cap per key, and turns socket addresses
// into the text and keys used for counting. Each successful Open needs one Closed with the same
// string, or the counts drift. Changes to both counts happen under the mutex; the total is atomic
// so that it can be read without it.
bool ConnectionTable::Open(const std::string& address) {
    std::lock_guard lock(_mutex);
    if (_total.load(std::memory_order_relaxed) >= _max) return false;
    size_t& mine = _perAddress[address];
    if (mine >= _maxPerAddress) {
        // The lookup above inserts a zero count for a new address; with a cap of 0 that entry
        // would otherwise stay forever.
        if (mine == 0) _perAddress.erase(address);
        return false;
    }
    ++mine;
    _total.fetch_add(1, std::memory_order_relaxed);
    return true;
}

void ConnectionTable::Closed(const std::string& address) {
    std::lock_guard lock(_mutex);
    const auto it = _perAddress.find(address);
    if (it == _perAddress.end()) return;
    // Dropping zero counts limits the map to addresses with open connections.
    if (--it->second == 0) _perAddress.erase(it);
    _total.fetch_sub(1, std::memory_order_relaxed);
}

std::string ConnectionTable::AddressText(const void* storage) {
    const auto* ss = static_cast<const sockaddr_storage*>(storage);
    char text[INET6_ADDRSTRLEN] = "";
    if (ss->ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(ss)->sin_addr, text, sizeof text);
    } else if (ss->ss_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6*>(ss)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a)) {
            // A mapped address holds its IPv4 part in the last four of its 16 bytes, from index
            // 12.
            inet_ntop(AF_INET, &a.s6_addr[12], text, sizeof text);
        } else {
            inet_ntop(AF_INET6, &a, text, sizeof text);
        }
    }
    return text;
}

std::string ConnectionTable::KeyOf(const std::string& address) {
    in6_addr a6{};
    if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &a6) != 1) return address;
    char text[INET6_ADDRSTRLEN] = "";
    if (IN6_IS_ADDR_V4MAPPED(&a6)) {
        inet_ntop(AF_INET, &a6.s6_addr[12], text, sizeof text);
        return text;
    }
    // Clearing bytes 8 to 15 leaves the first 64 bits, so every address of one network gives the
    // same key.
    std::memset(&a6.s6_addr[8], 0, 8);
    inet_ntop(AF_INET6, &a6, text, sizeof text);
    return std::string(text) + "/64";
}

}  // namespace server
