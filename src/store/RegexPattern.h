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

// The SQL LIKE pattern (escape character '\') matching exactly what the literal pattern matches.
std::string ToLikePattern(const LiteralPattern& literal);

}  // namespace store
