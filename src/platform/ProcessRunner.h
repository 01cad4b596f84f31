// Runs a program with fixed arguments and waits for it: posix_spawnp, no shell, so no argument is
// ever read as shell syntax. Its output goes nowhere; a program that outlasts its time is killed.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
    int exitCode = -1;  // the program's exit status; -1 when it did not run or end normally
    std::string error;  // why it did not run, or how it ended; "" when it exited 0
    bool ok() const { return exitCode == 0 && error.empty(); }
};

// argv[0] is looked up in PATH. Blocks up to timeoutSeconds.
ProcessResult RunProcess(const std::vector<std::string>& argv, double timeoutSeconds);

// Starts the commands, one after another in a session of their own, and returns at once: they
// outlive the caller, which never waits for them. Each is run by /bin/sh from single-quoted
// words, so no argument is read as shell syntax. Returns why they could not start, or "".
std::string StartDetachedSequence(const std::vector<std::vector<std::string>>& commands);

// The first executable file named `program` in the directories of PATH, or "".
std::string FindInPath(const std::string& program);

}  // namespace platform
