// Recognises the patterns the game sends ("^.*" and an escaped word) so a database can run them as LIKE.
#include "store/RegexPattern.h"

#include <cctype>

namespace store {

namespace {

constexpr std::string_view META = "\\.^$|?*+()[]{}";

bool IsMeta(char c) { return META.find(c) != std::string_view::npos; }

}  // namespace

RE2::Options RegexOptions() {
    RE2::Options o;
    o.set_case_sensitive(true);
    o.set_dot_nl(true);
    o.set_log_errors(false);
    o.set_max_mem(1 << 20);
    return o;
}

std::optional<LiteralPattern> AsLiteralPattern(std::string_view p) {
    LiteralPattern lit;
    size_t i = 0;
    if (i < p.size() && p[i] == '^') {
        lit.anchoredStart = true;
        ++i;
    }
    // Leading ".*" (any number of them) undoes the start anchor.
    while (p.substr(i, 2) == ".*") {
        lit.anchoredStart = false;
        i += 2;
    }
    // The end: an optional '$', and before it any number of ".*" which undo it. A character
    // preceded by an odd run of backslashes is escaped and stays part of the text.
    auto escaped = [&](size_t pos) {
        size_t slashes = 0;
        while (pos > i + slashes && p[pos - 1 - slashes] == '\\') ++slashes;
        return slashes % 2 == 1;
    };
    size_t end = p.size();
    if (end > i && p[end - 1] == '$' && !escaped(end - 1)) {
        lit.anchoredEnd = true;
        --end;
    }
    bool trailingAny = false;
    while (end >= i + 2 && p.substr(end - 2, 2) == ".*" && !escaped(end - 2)) {
        trailingAny = true;
        end -= 2;
    }
    if (trailingAny) lit.anchoredEnd = false;

    while (i < end) {
        const char c = p[i];
        if (c == '\\') {
            if (i + 1 >= end) return std::nullopt;
            const char n = p[i + 1];
            if (n == 'Q') {
                // Only a closed \Q...\E without backslashes inside is taken as plain text.
                const size_t close = p.find("\\E", i + 2);
                if (close == std::string_view::npos || close + 2 > end) return std::nullopt;
                const std::string_view body = p.substr(i + 2, close - (i + 2));
                if (body.find('\\') != std::string_view::npos) return std::nullopt;
                lit.text.append(body);
                i = close + 2;
                continue;
            }
            // Escaped punctuation stands for itself; letters and digits are classes or back-references.
            if (std::isalnum(static_cast<unsigned char>(n)) || static_cast<unsigned char>(n) >= 0x80) return std::nullopt;
            lit.text.push_back(n);
            i += 2;
            continue;
        }
        if (IsMeta(c)) return std::nullopt;
        lit.text.push_back(c);
        ++i;
    }
    return lit;
}

std::string ToLikePattern(const LiteralPattern& literal) {
    std::string out;
    if (!literal.anchoredStart) out.push_back('%');
    for (char c : literal.text) {
        if (c == '%' || c == '_' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    if (!literal.anchoredEnd) out.push_back('%');
    return out;
}

}  // namespace store
