// Runs the built vantile-tool as a separate process, as a user would.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Arguments are ours and contain no quotes; stdin comes from stdinText through a file.
inline ToolResult RunTool(const std::string& args, const std::string& stdinText = "") {
    // Tests run in parallel processes: one input file per process and call.
    static int calls = 0;
    const std::string input = std::string(::testing::TempDir()) + "tool-stdin-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++calls) + ".txt";
    if (FILE* f = std::fopen(input.c_str(), "w")) {
        std::fputs(stdinText.c_str(), f);
        std::fclose(f);
    }
    const std::string errors = input + ".err";
    const std::string command = std::string("timeout 30 ") + VANTILE_BINARY_DIR + "/tools/vantile-tool " + args +
                                " < " + input + " 2>" + errors;
    ToolResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* f = std::fopen(errors.c_str(), "r")) {
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) result.err.append(buffer.data(), n);
        std::fclose(f);
    }
    std::remove(input.c_str());
    std::remove(errors.c_str());
    return result;
}
