// Form-style decoding of the query part of a request target.
#include "http/QueryString.h"

namespace server {

namespace {

// Answers 0 to 15, or -1 for anything that isn't a hex digit, which Decode uses to recognise a
// broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Never fails: a '%' without two hex digits behind it stays as it is. "a%20b+c" becomes "a b c",
// and "100%" stays "100%".
std::string Decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter 'A'. The result is a raw byte and isn't
            // checked as UTF-8.
            out.push_back(char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

// Splits before decoding, so an escaped "%26" or "%3D" stays part of its name or value.
// "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y); order and duplicates are kept.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view part = query.substr(start, end - start);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            if (eq == std::string_view::npos) {
                out.emplace_back(Decode(part), "");
            } else {
                out.emplace_back(Decode(part.substr(0, eq)), Decode(part.substr(eq + 1)));
            }
        }
        // After the last part `end` is the query's size, so `start` passes it and the loop ends.
        start = end + 1;
    }
    return out;
}

}  // namespace server
