// The one regular-expression dialect of queries (RE2) and its literal-with-anchors subset.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <re2/re2.h>

namespace store {

// Case-sensitive, '.' matches newlines (as a PostgreSQL '~' match does), no error logging.
RE2::Options RegexOptions();

// A pattern that is a plain text with optional anchors, e.g. "^.*AB\\.C" (contains "AB.C").
struct LiteralPattern {
    std::string text;
    bool anchoredStart = false;
    bool anchoredEnd = false;
};

// The literal form of a pattern, or nothing when it uses any other regular-expression feature.
std::optional<LiteralPattern> AsLiteralPattern(std::string_view pattern);

// What a pattern may cost: RE2 runs in time linear in the text, but the factor is the size of the
// compiled program, and counted repeats (nested ones multiply) are what make it large.
inline constexpr int MAX_PATTERN_PROGRAM_SIZE = 1000;
inline constexpr int MAX_PATTERN_REPEAT = 100;

// The largest counted repeat of a pattern, nested repeats multiplied: "(a{0,20}){2}" gives 40.
// Braces that are not a repeat (RE2 reads them as text) count nothing.
int LargestCountedRepeat(std::string_view pattern);

// Why a pattern is refused (invalid, too large a program, too large a repeat), or nothing.
std::optional<std::string> PatternCostError(std::string_view pattern);

// The SQL LIKE pattern (escape character '\') matching exactly what the literal pattern matches.
std::string ToLikePattern(const LiteralPattern& literal);

}  // namespace store
