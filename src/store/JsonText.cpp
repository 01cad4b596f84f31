// A plain-ASCII fast path; escapes and UTF-8 checks only where a byte needs them.
#include "store/JsonText.h"

namespace store {

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The bounds test runs before the read, so a sequence cut off by the end of s counts as
    // invalid and nothing past the end is touched.
    auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    // Leads 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes; like a
    // stray continuation byte, they fall through to the final 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        const unsigned char c1 = b(i + 1);
        if (c == 0xE0 && c1 < 0xA0) return 0;   // overlong
        if (c == 0xED && c1 >= 0xA0) return 0;  // surrogates
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const unsigned char c1 = b(i + 1);
        if (c == 0xF0 && c1 < 0x90) return 0;
        // Anything higher would lie above U+10FFFF, the last code point.
        if (c == 0xF4 && c1 >= 0x90) return 0;
        return 4;
    }
    return 0;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
    static const char* HEX = "0123456789abcdef";
    out.push_back('"');
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            // Byte i has already passed the test, so the run starts with it and goes out in one
            // append: ab"c copies ab, then stops at the quote.
            size_t j = i + 1;
            while (j < s.size()) {
                const unsigned char d = static_cast<unsigned char>(s[j]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
                ++j;
            }
            out.append(s.data() + i, j - i);
            i = j;
            continue;
        }
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
            ++i;
        } else if (c < 0x20) {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    out += "\\u00";
                    out.push_back(HEX[c >> 4]);
                    out.push_back(HEX[c & 15]);
            }
            ++i;
        } else if (const size_t n = Utf8Length(s, i)) {
            out.append(s.data() + i, n);
            i += n;
        } else {
            // Only one byte is skipped, so the next is judged afresh: E2 82 followed by A gives
            // two replacement characters, then A.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

// Leaves the object waiting for a value, so each caller must append exactly one right after it.
void JsonObjectWriter::Key(std::string_view key) {
    if (!_first) _out.push_back(',');
    _first = false;
    AppendJsonString(_out, key);
    _out.push_back(':');
}

void JsonObjectWriter::Text(std::string_view key, std::string_view value) {
    Key(key);
    AppendJsonString(_out, value);
}

void JsonObjectWriter::Integer(std::string_view key, int64_t value) {
    Key(key);
    _out += std::to_string(value);
}

void JsonObjectWriter::Boolean(std::string_view key, bool value) {
    Key(key);
    // The conditional binds tighter than +=, so the chosen word is appended, unquoted.
    _out += value ? "true" : "false";
}

}  // namespace store
