// The pinned random draws under the web build's standard library (libc++), run by node; the
// desktop's RandomTest holds libstdc++ to the same values.
#include <cstdio>

#include "PinnedDraws.h"

int main() {
    const auto mismatches = pinned_draws::Mismatches();
    for (const std::string& line : mismatches) std::printf("%s\n", line.c_str());
    std::printf(mismatches.empty() ? "pinned draws: all agree\n" : "pinned draws: %zu differ\n", mismatches.size());
    return mismatches.empty() ? 0 : 1;
}
