// The literal form must match exactly what RE2 matches, or PostgreSQL and SQLite would disagree.
#include "store/RegexPattern.h"

#include <gtest/gtest.h>

namespace {

using store::AsLiteralPattern;

// Stands in for the database's comparison, so the literal form can be checked without a store. The
// case with both anchors has to come first: for ^AB$ the start test alone would accept "ABx".
bool LikeMatch(const store::LiteralPattern& lit, const std::string& s) {
    if (lit.anchoredStart && lit.anchoredEnd) return s == lit.text;
    // Searching backwards from position 0 can only match at index 0, which makes this a prefix
    // test.
    if (lit.anchoredStart) return s.rfind(lit.text, 0) == 0;
    // The length check guards the unsigned subtraction, which would wrap for an input shorter than
    // the text and make compare throw.
    if (lit.anchoredEnd)
        return s.size() >= lit.text.size() && s.compare(s.size() - lit.text.size(), lit.text.size(), lit.text) == 0;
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
    // A leading ^.* cancels the start anchor, so ^.*AB is a plain substring. A final dollar counts
    // as an anchor only when unescaped: \$ adds "$" to the text, while a\\$ is an escaped
    // backslash followed by a real anchor.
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
        // Rows expecting no literal end here, so their text and anchor values are never compared.
        if (!lit) continue;
        EXPECT_EQ(lit->text, c.text) << c.pattern;
        EXPECT_EQ(lit->anchoredStart, c.start) << c.pattern;
        EXPECT_EQ(lit->anchoredEnd, c.end) << c.pattern;
    }
}

TEST(RegexPatternTest, LiteralFormAgreesWithRe2) {
    const char* patterns[] = {"^.*AB", "AB", "^AB", "AB$", "^AB$", "^.*A\\.B", "\\$", "^\\^", "a\\\\", "^.*x.*$", "$"};
    // "line\nAB" pins the newline rules: ^.*AB must match it, so the dot has to cross lines, and
    // ^AB must not, so the anchor means the start of the whole input.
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

TEST(RegexPatternTest, CostlyPatternsAreRefused) {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += ".{0,100}";
    twelve += "z";
    struct Case {
        std::string pattern;
        // 1 when nothing is counted; {3,} counts as 3, and ((a{2}){3}){4} gives 2*3*4 = 24.
        int repeat;   // the largest counted repeat, nesting multiplied
        bool costly;  // refused by PatternCostError
    };
    const Case cases[] = {
        {"^.*\\QWORD\\E", 1, false},
        {"^.*A\\.B\\{3\\}", 1, false},
        {"^.*" + std::string(500, 'x'), 1, false},
        {"(a+)+$", 1, false},
        {"a{100}", 100, false},
        {"a{3,}b{2,7}", 7, false},
        {"(a{0,10}){0,10}z", 100, false},
        {"[{]{5}", 5, false},
        {"[]{]x{9}", 9, false},
        {"\\p{Greek}{4}", 4, false},
        {"\\Q{500}\\E", 1, false},
        {"x{,5}", 1, false},  // not a repeat: RE2 reads the braces as text
        {"a{101}", 101, true},
        {"[^z]{0,1000}[^y]{0,1000}[^x]{0,1000}q", 1000, true},
        {twelve, 100, true},  // every repeat small, the program large
        {"(a{0,20}){0,20}z", 400, true},
        {"((a{2}){3}){4}", 24, false},
        {"\\pL{0,50}", 50, true},  // a large class repeated
        {"(unclosed", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::LargestCountedRepeat(c.pattern), c.repeat) << c.pattern;
        // Checked apart from the repeat, which does not settle the cost: a{100} passes, yet
        // \pL{0,50} is refused.
        EXPECT_EQ(store::PatternCostError(c.pattern).has_value(), c.costly) << c.pattern;
    }
}

TEST(RegexPatternTest, LikePatternEscapesWildcards) {
    store::LiteralPattern lit{"50%_a\\b", false, true};
    // Only the end is anchored, so an unescaped % leads and none trails.
    EXPECT_EQ(store::ToLikePattern(lit), "%50\\%\\_a\\\\b");
}

}  // namespace
