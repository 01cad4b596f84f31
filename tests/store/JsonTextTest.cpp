// Hand-written JSON must parse back to the same text, and never carry invalid UTF-8.
#include "store/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(JsonTextTest, StringsRoundTripOrAreRepaired) {
    struct Case {
        std::string in;
        std::string expected;  // what a JSON parser reads back
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"q\"b\\s/", "q\"b\\s/"},
        {"\n\r\t\b\f\x01\x1f", "\n\r\t\b\f\x01\x1f"},
        {"日本語 ∞ 😀", "日本語 ∞ 😀"},
        {"\xff", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                                // truncated sequence
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong '/'
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate half
        {std::string("nul\0x", 5), std::string("nul\0x", 5)},
    };
    for (const auto& c : cases) {
        std::string out;
        store::AppendJsonString(out, c.in);
        const auto parsed = nlohmann::json::parse(out, nullptr, false);
        ASSERT_TRUE(parsed.is_string()) << out;
        EXPECT_EQ(parsed.get<std::string>(), c.expected) << out;
    }
}

TEST(JsonTextTest, ObjectWriter) {
    std::string out;
    store::JsonObjectWriter w(out);
    w.Text("a", "x");
    w.Integer("n", -42);
    w.Boolean("b", false);
    w.End();
    EXPECT_EQ(out, R"({"a":"x","n":-42,"b":false})");
}

}  // namespace
