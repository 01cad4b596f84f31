// vantile-tool: layouts, move replay, solver, stage checks and save inspection.
#include <cstdio>
#include <cstring>

#include "CommandRegistry.h"
#include "engine/Resources.h"

namespace tool {
namespace {
// The vector is created on first call because registrations run during static initialisation,
// whose order across source files is not fixed. A namespace-scope vector might not exist yet when
// the first command registers.
std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}
}  // namespace

const std::vector<Command>& Commands() { return Registry(); }

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn run) {
    Registry().push_back({name, usage, run});
}

}  // namespace tool

int main(int argc, char** argv) {
    engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
    if (argc >= 2) {
        for (const tool::Command& command : tool::Commands()) {
            // Skips the program and command names, so the command receives only what follows them,
            // and its return value becomes the exit code.
            if (std::strcmp(argv[1], command.name) == 0) return command.run(tool::Args(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "usage: vantile-tool COMMAND ...\n");
    for (const tool::Command& command : tool::Commands()) std::fprintf(stderr, "  vantile-tool %s\n", command.usage);
    return 2;
}
