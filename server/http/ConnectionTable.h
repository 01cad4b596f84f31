// The front end's count of open connections, in all and per client address, shared by the
// accepting thread and the event loops.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class ConnectionTable {
public:
    ConnectionTable(size_t maxConnections, size_t maxPerAddress)
        : _max(maxConnections), _maxPerAddress(maxPerAddress) {}

    // Counts a new connection from the address; false (and not counted) when it would pass a cap.
    bool Open(const std::string& address);
    void Closed(const std::string& address);

    size_t Total() const { return _total.load(std::memory_order_relaxed); }
    // Nearly full: idle keep-alive connections should make room before anyone is refused.
    bool UnderPressure() const { return Total() * 10 >= _max * 9; }

    // The text of a socket address (IPv4 mapped into IPv6 as IPv4), "" for other families.
    static std::string AddressText(const void* sockaddrStorage);
    // What limits count by: the address, or an IPv6 client's /64 network (a host may take any
    // address in it).
    static std::string KeyOf(const std::string& address);

private:
    const size_t _max;
    const size_t _maxPerAddress;
    std::mutex _mutex;
    std::unordered_map<std::string, size_t> _perAddress;
    std::atomic<size_t> _total{0};
};

}  // namespace server
