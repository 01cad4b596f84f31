// The literal form must match exactly what RE2 matches, or PostgreSQL and SQLite would disagree.
#include "store/RegexPattern.h"

#include <gtest/gtest.h>

namespace {

using store::AsLiteralPattern;

bool LikeMatch(const store::LiteralPattern& lit, const std::string& s) {
    if (lit.anchoredStart && lit.anchoredEnd) return s == lit.text;
    if (lit.anchoredStart) return s.rfind(lit.text, 0) == 0;
    if (lit.anchoredEnd) return s.size() >= lit.text.size() && s.compare(s.size() - lit.text.size(), lit.text.size(), lit.text) == 0;
    return s.find(lit.text) != std::string::npos;
}

TEST(RegexPatternTest, RecognisesLiteralsWithAnchors) {
    struct Case {
        const char* pattern;
        bool literal;
        const char* text;
        bool start;
        bool end;
    };
    const Case cases[] = {
        {"^.*AB", true, "AB", false, false},
        {"^AB", true, "AB", true, false},
        {"AB$", true, "AB", false, true},
        {"^AB$", true, "AB", true, true},
        {"^.*AB.*$", true, "AB", false, false},
        {"^.*a\\.b\\*c\\$", true, "a.b*c$", false, false},
        {"\\Qa.b\\E$", true, "a.b", false, true},
        {"a\\\\$", true, "a\\", false, true},
        {"", true, "", false, false},
        {"^$", true, "", true, true},
        {"a.b", false, "", false, false},
        {"a\\.*", false, "", false, false},
        {"\\d", false, "", false, false},
        {"(a+)+$", false, "", false, false},
        {"\\Qa.b", false, "", false, false},
        {"[ab]", false, "", false, false},
        {"a|b", false, "", false, false},
    };
    for (const auto& c : cases) {
        auto lit = AsLiteralPattern(c.pattern);
        ASSERT_EQ(lit.has_value(), c.literal) << c.pattern;
        if (!lit) continue;
        EXPECT_EQ(lit->text, c.text) << c.pattern;
        EXPECT_EQ(lit->anchoredStart, c.start) << c.pattern;
        EXPECT_EQ(lit->anchoredEnd, c.end) << c.pattern;
    }
}

TEST(RegexPatternTest, LiteralFormAgreesWithRe2) {
    const char* patterns[] = {"^.*AB", "AB", "^AB", "AB$", "^AB$", "^.*A\\.B", "\\$", "^\\^", "a\\\\", "^.*x.*$", "$"};
    const char* inputs[] = {"", "AB", "xAB", "ABx", "xABx", "A.B", "AxB", "$", "^a", "a\\", "x", "ab", "line\nAB"};
    for (const char* p : patterns) {
        auto lit = AsLiteralPattern(p);
        ASSERT_TRUE(lit) << p;
        RE2 re(p, store::RegexOptions());
        ASSERT_TRUE(re.ok()) << p;
        for (const char* s : inputs) {
            EXPECT_EQ(LikeMatch(*lit, s), RE2::PartialMatch(s, re)) << p << " on " << s;
        }
    }
}

TEST(RegexPatternTest, LikePatternEscapesWildcards) {
    store::LiteralPattern lit{"50%_a\\b", false, true};
    EXPECT_EQ(store::ToLikePattern(lit), "%50\\%\\_a\\\\b");
}

}  // namespace
