// Recognises the patterns the game sends ("^.*" and an escaped word) so a database can run them as LIKE.
#include "store/RegexPattern.h"

#include <algorithm>
#include <cctype>
#include <vector>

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
            if (std::isalnum(static_cast<unsigned char>(n)) || static_cast<unsigned char>(n) >= 0x80)
                return std::nullopt;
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

namespace {

// "{n}", "{n,}" or "{n,m}" at p[i]: its largest count and its length, or nothing.
std::optional<std::pair<int, size_t>> CountedRepeatAt(std::string_view p, size_t i) {
    if (i >= p.size() || p[i] != '{') return std::nullopt;
    size_t j = i + 1;
    auto number = [&](int& out) {
        const size_t from = j;
        long long v = 0;
        while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j]))) {
            v = std::min<long long>(v * 10 + (p[j] - '0'), 1 << 30);
            ++j;
        }
        out = int(v);
        return j > from;
    };
    int low = 0;
    int high = 0;
    if (!number(low)) return std::nullopt;
    high = low;
    if (j < p.size() && p[j] == ',') {
        ++j;
        if (j < p.size() && p[j] != '}' && !number(high)) return std::nullopt;
    }
    if (j >= p.size() || p[j] != '}') return std::nullopt;
    return std::make_pair(std::max(low, high), j + 1 - i);
}

// The end of the character class opening at p[i] ('['), one past its ']'.
size_t ClassEnd(std::string_view p, size_t i) {
    size_t j = i + 1;
    if (j < p.size() && p[j] == '^') ++j;
    if (j < p.size() && p[j] == ']') ++j;  // a leading ']' is a member
    while (j < p.size() && p[j] != ']') {
        if (p[j] == '\\') {
            j += 2;
        } else if (p.substr(j, 2) == "[:") {
            const size_t close = p.find(":]", j + 2);
            j = close == std::string_view::npos ? p.size() : close + 2;
        } else {
            ++j;
        }
    }
    return std::min(j + 1, p.size());
}

// The end of the escape at p[i]: \Q...\E, \p{Greek}, \x{41} or a backslash and one character.
size_t EscapeEnd(std::string_view p, size_t i) {
    if (i + 1 >= p.size()) return p.size();
    const char n = p[i + 1];
    if (n == 'Q') {
        const size_t close = p.find("\\E", i + 2);
        return close == std::string_view::npos ? p.size() : close + 2;
    }
    if ((n == 'p' || n == 'P' || n == 'x') && i + 2 < p.size() && p[i + 2] == '{') {
        const size_t close = p.find('}', i + 3);
        return close == std::string_view::npos ? p.size() : close + 1;
    }
    return i + 2;
}

}  // namespace

int LargestCountedRepeat(std::string_view p) {
    // One entry per open group: the largest repeat inside it so far.
    std::vector<int> groups{1};
    int largest = 1;
    size_t i = 0;
    while (i < p.size()) {
        // The atom at i and, for a group, the largest repeat within it.
        int inner = 1;
        const char c = p[i];
        if (c == '(') {
            groups.push_back(1);
            ++i;
            continue;
        }
        if (c == ')') {
            if (groups.size() > 1) {
                inner = groups.back();
                groups.pop_back();
            }
            ++i;
        } else if (c == '[') {
            i = ClassEnd(p, i);
        } else if (c == '\\') {
            i = EscapeEnd(p, i);
        } else {
            ++i;
        }
        int here = inner;
        if (auto rep = CountedRepeatAt(p, i)) {
            here = int(std::min<long long>(static_cast<long long>(inner) * std::max(rep->first, 1), 1 << 30));
            i += rep->second;
        }
        groups.back() = std::max(groups.back(), here);
        largest = std::max(largest, here);
    }
    return largest;
}

std::optional<std::string> PatternCostError(std::string_view pattern) {
    const int repeat = LargestCountedRepeat(pattern);
    if (repeat > MAX_PATTERN_REPEAT) {
        return "$regex repeats " + std::to_string(repeat) + " times; at most " + std::to_string(MAX_PATTERN_REPEAT) +
               " (nested counts multiply)";
    }
    RE2 re(re2::StringPiece(pattern.data(), pattern.size()), RegexOptions());
    if (!re.ok()) return "invalid regular expression: " + re.error();
    if (re.ProgramSize() > MAX_PATTERN_PROGRAM_SIZE) {
        return "$regex is too complex (program size " + std::to_string(re.ProgramSize()) + ", at most " +
               std::to_string(MAX_PATTERN_PROGRAM_SIZE) + ")";
    }
    return std::nullopt;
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
