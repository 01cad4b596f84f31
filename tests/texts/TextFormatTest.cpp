// Placeholder filling: values by index, anything that is not a whole placeholder left alone.
#include <gtest/gtest.h>

#include "texts/TextFormat.h"

namespace {

TEST(TextFormatTest, FillsPlaceholdersByIndex) {
    const struct {
        const char* pattern;
        std::vector<std::string> values;
        const char* expected;
    } cases[] = {
        {"STAGE {0}", {"7"}, "STAGE 7"},
        {"ステージ {0}", {"12"}, "ステージ 12"},
        {"{0}<size=45%> steps</size>", {"3"}, "3<size=45%> steps</size>"},
        {"{1} / {0}", {"a", "b"}, "b / a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{2} stays", {"a"}, "{2} stays"},               // no value for it
        {"{} {x} {0", {"a"}, "{} {x} {0"},               // not placeholders
        {"{0} holds {1}", {"{1}", "b"}, "{1} holds b"},  // values are not read again
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatText(c.pattern, c.values), c.expected) << c.pattern;
}

}  // namespace
