// Builders that leave scene references empty: each case must abort, naming what it left out.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace testsupport {

struct IncompleteBind {
    const char* what;
    std::function<void()> bind;
    const char* expected;  // a regular expression over what the check logs
};

inline void ExpectEachAbortsNamingWhatIsMissing(const std::vector<IncompleteBind>& cases) {
    for (const IncompleteBind& c : cases) {
        EXPECT_DEATH(
            {
                // Whatever the services set up, the log goes to stderr, where the check reads it.
                base::Log::SetSink([](base::LogLevel, std::string_view m) { std::cerr << m << "\n"; });
                c.bind();
            },
            c.expected)
            << c.what;
    }
}

}  // namespace testsupport
