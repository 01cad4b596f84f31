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

}  // namespace tool
