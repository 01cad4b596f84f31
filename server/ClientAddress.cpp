// Addresses are compared as bytes; an IPv4-mapped IPv6 address is taken as the IPv4 address it maps.
#include "ClientAddress.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace server {

namespace {

// Works out which address a request counts under and which network that address belongs to.
// ParseIp turns text into an Ip, Masked clears the bits past a prefix, and TextOf writes the
// result back in one standard spelling. AddressRange keeps its bytes already masked, and
// ClientAddress uses such ranges to decide which forwarded hops to believe.
struct Ip {
    bool v6 = false;
    std::array<uint8_t, 16> bytes{};  // IPv4 in the first four
};

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::optional<Ip> ParseIp(std::string text) {
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    Ip ip;
    if (inet_pton(AF_INET, text.c_str(), ip.bytes.data()) == 1) return ip;
    in6_addr a6{};
    if (inet_pton(AF_INET6, text.c_str(), &a6) != 1) return std::nullopt;
    // The last four bytes hold the IPv4 address. v6 stays false, so the address matches IPv4
    // ranges and takes a prefix of at most 32.
    if (IN6_IS_ADDR_V4MAPPED(&a6)) {
        std::memcpy(ip.bytes.data(), &a6.s6_addr[12], 4);
        return ip;
    }
    ip.v6 = true;
    std::memcpy(ip.bytes.data(), a6.s6_addr, 16);
    return ip;
}

std::string TextOf(const Ip& ip) {
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(ip.v6 ? AF_INET6 : AF_INET, ip.bytes.data(), text, sizeof text);
    return text;
}

// The first `bits` bits kept, the rest cleared.
Ip Masked(Ip ip, int bits) {
    for (int i = 0; i < 16; ++i) {
        // How many leading bits of this byte survive, from 0 to 8. With bits = 20, bytes 0 and 1
        // keep 8, byte 2 keeps 4 (0xFF00 >> 4 ends in 0xF0), and the rest keep 0.
        const int keep = std::max(0, std::min(8, bits - 8 * i));
        ip.bytes[size_t(i)] = uint8_t(ip.bytes[size_t(i)] & (0xFF00 >> keep));
    }
    return ip;
}

}  // namespace

std::optional<AddressRange> AddressRange::Parse(const std::string& text) {
    const auto slash = text.find('/');
    const auto ip = ParseIp(text.substr(0, slash));
    if (!ip) return std::nullopt;
    const int most = ip->v6 ? 128 : 32;
    int prefix = most;
    if (slash != std::string::npos) {
        const std::string bits = text.substr(slash + 1);
        // At most three digits and no sign, so atoi cannot overflow or go negative; 999 passes
        // here and fails the range test.
        if (bits.empty() || bits.size() > 3 || bits.find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        prefix = std::atoi(bits.c_str());
        if (prefix > most) return std::nullopt;
    }
    AddressRange r;
    r._v6 = ip->v6;
    r._prefix = prefix;
    r._bytes = Masked(*ip, prefix).bytes;
    return r;
}

bool AddressRange::Contains(const std::string& address) const {
    const auto ip = ParseIp(address);
    // The family is compared too, since an IPv4 and an IPv6 address can share their leading bytes.
    return ip && ip->v6 == _v6 && Masked(*ip, _prefix).bytes == _bytes;
}

std::string ClientAddress(const HttpRequest& req, const std::vector<AddressRange>& proxies) {
    auto trusted = [&](const std::string& address) {
        for (const auto& p : proxies) {
            if (p.Contains(address)) return true;
        }
        return false;
    };
    // The header counts only when a listed proxy delivered it; any other peer could write what it
    // likes there.
    if (proxies.empty() || !trusted(req.remoteAddress)) return req.remoteAddress;
    // Every X-Forwarded-For header in order, as one list.
    std::vector<std::string> hops;
    for (const auto& [name, value] : req.headers) {
        if (name != "x-forwarded-for") continue;
        size_t start = 0;
        for (;;) {
            const auto comma = value.find(',', start);
            // Empty items are kept as hops, and one of them ends the walk below because it does
            // not parse.
            hops.push_back(Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    std::string client = req.remoteAddress;
    // Runs from the nearest hop outwards. With proxies P and Q, peer P and the list "X, C, Q", Q
    // is trusted, C is not, so C is the answer and X is never looked at. If every hop is trusted,
    // the left-most is returned.
    for (auto it = hops.rbegin(); it != hops.rend(); ++it) {
        const auto ip = ParseIp(*it);
        if (!ip) break;
        client = TextOf(*ip);
        if (!trusted(client)) break;
    }
    return client;
}

std::string NetworkOf(const std::string& address) {
    const auto ip = ParseIp(address);
    if (!ip) return address;
    const int bits = ip->v6 ? 48 : 24;
    // Masking and rewriting give all addresses of one network the same text, whatever spelling
    // they came in.
    return TextOf(Masked(*ip, bits)) + "/" + std::to_string(bits);
}

}  // namespace server
