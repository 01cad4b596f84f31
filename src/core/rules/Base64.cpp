// Base64 of the layout strings; small and exactly specified, so written here.
#include "core/rules/Base64.h"

#include <array>

namespace Base64 {
namespace {

// Converts bytes to Base64 text and back, three bytes to four digits at a time through a 24-bit
// value. Encode reads ALPHABET by index; Decode uses REVERSE, the inverse table derived from it,
// so the two cannot drift apart. Decode checks characters, then length, then padding, and a
// failure leaves through Fail, so no partial result is returned. Empty text gives an empty vector,
// not nullopt.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
    std::array<int8_t, 256> table{};
    // -1 marks bytes that are not digits; '=' is among them and needs its own handling in Decode.
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(ALPHABET[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> REVERSE = MakeReverse();

std::nullopt_t Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::string Hex(uint8_t byte) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    return std::string("0x") + DIGITS[byte >> 4] + DIGITS[byte & 15];
}

// Why a byte that is neither a digit nor '=' is refused.
std::string DescribeInvalid(uint8_t c) {
    if (c >= 0x80) return "non-ASCII byte " + Hex(c);
    // Must precede the control test, since tab, LF and CR are also below 0x20.
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return "whitespace " + Hex(c);
    if (c < 0x20 || c == 0x7F) return "control character " + Hex(c);
    return std::string("invalid Base64 character '") + static_cast<char>(c) + "'";
}

}  // namespace

std::string Encode(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    const size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two digits, the second completed with four zero bits: 0x01 gives 0 and
        // 16, so "AQ==".
        const uint32_t v = bytes[i] << 16;
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error) {
    // Characters first, so a stray byte is named where it stands rather than as a length fault.
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        if (c != '=' && REVERSE[c] < 0) return Fail(error, DescribeInvalid(c) + " at offset " + std::to_string(i));
    }
    if (text.size() % 4 != 0) {
        return Fail(error, "Base64 length " + std::to_string(text.size()) + " is not a multiple of four");
    }
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t v = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                // A byte needs two digits, so '=' can stand only in the last two places of the
                // final group.
                if (!last || k < 2) return Fail(error, "misplaced Base64 padding at offset " + std::to_string(i + k));
                ++pad;
                // Padding shifts in zeros, which keeps the real digits at the same bit positions
                // as in a full group.
                v <<= 6;
                continue;
            }
            if (pad > 0) return Fail(error, "Base64 data after padding at offset " + std::to_string(i + k));
            v = (v << 6) | static_cast<uint32_t>(REVERSE[static_cast<uint8_t>(c)]);
        }
        // The bits below the last whole byte must be zero, or two texts would give one board.
        const uint32_t spare = pad == 2 ? (v & 0xFFFF) : pad == 1 ? (v & 0xFF) : 0;
        // "AR==" gives v 0x011000, whose low 16 bits are 0x1000, so it is refused at offset 1, the
        // R; "AQ==" passes.
        if (spare != 0) {
            return Fail(error, "non-zero Base64 padding bits at offset " + std::to_string(i + 3 - pad));
        }
        out.push_back(static_cast<uint8_t>(v >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(v >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(v));
    }
    return out;
}

}  // namespace Base64
