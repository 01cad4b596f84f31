// Where a request comes from: the peer's address, or behind a trusted reverse proxy the address
// the proxy forwards; and the networks that account limits count together.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "http/HttpMessage.h"

namespace server {

// An IPv4 or IPv6 network in CIDR form ("10.0.0.0/8", "2001:db8::/32"); a bare address is one host.
class AddressRange {
public:
    static std::optional<AddressRange> Parse(const std::string& text);
    bool Contains(const std::string& address) const;

private:
    bool _v6 = false;
    std::array<uint8_t, 16> _bytes{};
    int _prefix = 0;
};

// The peer's address, unless the peer is one of `proxies`: then the right-most address of
// X-Forwarded-For that is not a trusted proxy (each proxy appends the address it was reached
// from, so that is the first one no trusted proxy could have been told by the client). An entry
// that is no address ends the walk at the last trusted hop.
std::string ClientAddress(const HttpRequest& req, const std::vector<AddressRange>& proxies);

// The network whose addresses count together: an IPv4 /24, an IPv6 /48 (an IPv4-mapped IPv6
// address counts as IPv4). Text that is no address is its own network.
std::string NetworkOf(const std::string& address);

}  // namespace server
