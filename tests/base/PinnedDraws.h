// Draws pinned to exact values for a few seeds. The desktop's test and the web build's check
// (tests/web/PinnedDrawsCheck.cpp, run by node) both compare against them, so one seed gives the
// same stage codes and shuffles with either standard library.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "base/Random.h"

namespace pinned_draws {

// One line per draw that differs from its pinned value; empty when all agree.
inline std::vector<std::string> Mismatches() {
    std::vector<std::string> out;
    const auto expectInt = [&out](const char* what, int got, int want) {
        if (got != want)
            out.push_back(std::string(what) + ": " + std::to_string(got) + ", pinned " + std::to_string(want));
    };
    base::Random codes(42);  // a stage code's six letters are draws over its 62 characters
    for (const int want : {46, 39, 46, 8, 56, 5}) expectInt("Range(0, 62)", codes.Range(0, 62), want);
    for (const int want : {574568, 372884, 273870, 390267})
        expectInt("Range(-5, 1000000)", codes.Range(-5, 1000000), want);
    for (const double want : {0.012382771132014692, 0.52370558897433983, 0.6852712867224986}) {
        const double got = codes.Value();
        if (got != want) {
            char text[96];
            std::snprintf(text, sizeof text, "Value(): %.17g, pinned %.17g", got, want);
            out.push_back(text);
        }
    }
    base::Random shuffle(7);  // the world page's shuffle draws over a growing range
    for (const int want : {2, 2, 1}) expectInt("Range(1, 3)", shuffle.Range(1, 3), want);
    return out;
}

}  // namespace pinned_draws
