// vantile-tool solve: the shortest clearing sequence of a layout, as JSON.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandRegistry.h"
#include "base/Log.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace {

// Turns a layout string and search options into a shortest clearing sequence. RunSolve reads the
// arguments, decodes the layout into a stage, converts that to a board for the solver and prints
// one JSON line on stdout. Errors go to stderr through Fail, so stdout carries nothing but the
// result. The exit code is 0 for a solved layout, 1 for one the search did not solve and 2 for bad
// arguments or a bad layout.
constexpr const char* USAGE = "solve --layout STRING [--max-steps N] [--max-states N] [--no-switch] [--minus]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool solve: %s\n", message.c_str());
    return 2;
}

int RunSolve(const tool::Args& args) {
    std::string layout;
    bool haveLayout = false;
    StageSolver::Options options;
    // An option that needs a value matches only when another word follows it. A trailing --layout
    // therefore drops through to the unexpected-argument error.
    for (size_t i = 0; i < args.size(); ++i) {
        long long value = 0;
        if (args[i] == "--layout" && i + 1 < args.size()) {
            layout = args[++i];
            haveLayout = true;
        } else if (args[i] == "--max-steps" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 1, 100000, &value))
                return Fail("--max-steps takes a number from 1 to 100000");
            options.maxSteps = static_cast<int>(value);
        } else if (args[i] == "--max-states" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 1, 1000000000, &value))
                return Fail("--max-states takes a number from 1 to 1000000000");
            options.maxStates = static_cast<size_t>(value);
        } else if (args[i] == "--no-switch") {
            options.allowSwitch = false;
        } else if (args[i] == "--minus") {
            options.startPlus = false;
        } else {
            return Fail("unexpected argument '" + args[i] + "'; usage: " + USAGE);
        }
    }
    if (!haveLayout) return Fail(std::string("usage: ") + USAGE);
    base::Log::SetSink({});
    StageDataModel stage;
    const StageDataModel::DecodeReport report = stage.Decode(layout);
    if (!report.ok()) return Fail("unusable layout: " + report.error);

    // The timed span covers building the board and the search, but not decoding.
    const auto started = std::chrono::steady_clock::now();
    const StageSolver::Result result = StageSolver::Solve(BoardCodec::FromLayout(stage), options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // The ordered variant keeps keys in insertion order, so the assignments below fix the order of
    // the output.
    nlohmann::ordered_json out;
    const bool solved = result.outcome == StageSolver::OUTCOME::SOLVED;
    out["solvable"] = solved;
    if (solved) {
        out["steps"] = result.steps;
        out["moves"] = result.moves;
    } else {
        // Proven only when every reachable board was seen; otherwise the bound was reached.
        out["proven"] = result.outcome == StageSolver::OUTCOME::UNSOLVABLE;
        out["reason"] = StageSolver::OutcomeName(result.outcome);
    }
    out["states"] = result.states;
    // Cuts to four decimals without rounding: 0.12345 s becomes 1234.5, then 1234, then 0.1234.
    out["seconds"] = static_cast<double>(static_cast<long long>(seconds * 1e4)) / 1e4;
    std::cout << out.dump() << "\n";
    return solved ? 0 : 1;
}

const tool::CommandRegistration reg("solve", USAGE, &RunSolve);

}  // namespace
