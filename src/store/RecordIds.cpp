// Ids and tokens come from getrandom(2); times are formatted by hand for a fixed width.
#include "store/RecordIds.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

#include <openssl/evp.h>
#include <sys/random.h>

namespace store {

namespace {

// Makes random ids and tokens, hashes tokens and writes times as text. Ids and tokens both draw
// their bytes through FillRandom; IsObjectId tests against the same alphabet NewObjectId picks
// from, so the two must change together. The functions share no mutable state.
constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void FillRandom(unsigned char* out, size_t n) {
    size_t got = 0;
    while (got < n) {
        // getrandom may deliver fewer bytes than asked for, so each round continues behind what
        // has already arrived.
        const ssize_t r = getrandom(out + got, n - got, 0);
        if (r < 0) continue;  // EINTR; the call never fails otherwise once the pool is ready
        got += size_t(r);
    }
}

}  // namespace

std::string NewObjectId() {
    std::string id;
    unsigned char buf[32];
    while (id.size() < 10) {
        FillRandom(buf, sizeof buf);
        for (unsigned char b : buf) {
            // 248 = 4 * 62: rejecting above it keeps every character equally likely.
            if (b >= 248 || id.size() == 10) continue;
            // Byte 61 gives '9', 62 wraps to 'A', and 247, the last one accepted, gives '9' again.
            id.push_back(ALPHABET[b % 62]);
        }
    }
    return id;
}

std::string NewSessionToken() {
    unsigned char buf[16];
    FillRandom(buf, sizeof buf);
    static const char* HEX = "0123456789abcdef";
    std::string token = "r:";
    for (unsigned char b : buf) {
        token.push_back(HEX[b >> 4]);
        token.push_back(HEX[b & 15]);
    }
    return token;
}

// Covers the whole token with its "r:" prefix and uses no salt, so equal tokens give equal hashes
// and a session can be looked up by hash. The result has 64 digits.
std::string HashToken(std::string_view token) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(token.data(), token.size(), digest, &len, EVP_sha256(), nullptr);
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(HEX[digest[i] >> 4]);
        out.push_back(HEX[digest[i] & 15]);
    }
    return out;
}

bool IsObjectId(std::string_view id) {
    if (id.size() != 10) return false;
    for (char c : id) {
        if (ALPHABET.find(c) == std::string_view::npos) return false;
    }
    return true;
}

std::string FormatRecordTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    int64_t secs = ms / 1000;
    int64_t frac = ms % 1000;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 ms becomes second -1
    // and fraction 999, written 1969-12-31T23:59:59.999Z.
    if (frac < 0) {
        frac += 1000;
        secs -= 1;
    }
    const std::time_t tt = std::time_t(secs);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, int(frac));
    return buf;
}

RecordClock WallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

}  // namespace store
