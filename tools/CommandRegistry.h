// Subcommands of vantile-tool register themselves here, one source file per family.
#pragma once

#include <string>
#include <vector>

namespace tool {

using Args = std::vector<std::string>;
// Returns the process exit status: 0 success, 1 partial result, 2 bad arguments or input.
using CommandFn = int (*)(const Args& args);

struct Command {
    const char* name;
    const char* usage;
    CommandFn run;
};

const std::vector<Command>& Commands();

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFn run);
};

// A whole number of at most 12 decimal digits between `low` and `high`, as an option's value.
inline bool ParseCount(const std::string& text, long long low, long long high, long long* out) {
    if (text.empty() || text.size() > 12) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

}  // namespace tool
