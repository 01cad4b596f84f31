// vantile-tool hint: the next action of a shortest clear after some actions, as the Hint button
// asks it: the actions are played by the real stage construction, then the board is asked.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandRegistry.h"
#include "base/Log.h"
#include "core/BuiltinStages.h"
#include "core/MainStageController.h"
#include "flow/BoardSession.h"
#include "flow/MainController.h"
#include "solver/HintSolver.h"

namespace {

// Plays a series of actions on a board given as a layout string or a built-in level, asks the
// solver for the next action, and prints the answer as one line of JSON. RunHint checks the
// options first, then decodes the layout, then plays the actions through a BoardSession, and fills
// the solver's position from that session afterwards. Bad input ends in Fail, with text on stderr
// and nothing on stdout. The constant at the end adds the command to the registry while the
// program starts up.
constexpr const char* USAGE =
    "hint (--layout STRING | --level N) [--moves SEQ] [--no-switch] [--step-cap N] [--max-states N] [--time-ms N]";
// The switch refuses on these levels, as the play screen's switch button does.
constexpr int LAST_PLUS_ONLY_LEVEL = 2;

// Hands back the bad-input status, so a caller can print and leave in one return statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool hint: %s\n", message.c_str());
    return 2;
}

int RunHint(const tool::Args& args) {
    std::string layout;
    std::string moves;
    // Doubles as the mark for "no --level given", so it has to stay outside the range --level
    // accepts.
    int level = Define::STAGE_WORLD_LEVEL;
    HintSolver::Position position;
    HintSolver::Budget budget;
    bool noSwitch = false;
    // Options that take a value match only when another argument follows. A trailing "--level"
    // therefore drops to the last branch and is reported as unexpected.
    for (size_t i = 0; i < args.size(); ++i) {
        long long value = 0;
        if (args[i] == "--layout" && i + 1 < args.size()) {
            layout = args[++i];
        } else if (args[i] == "--level" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 1, Define::STAGE_MAX_LEVEL, &value)) {
                return Fail("--level takes a built-in level from 1 to " + std::to_string(Define::STAGE_MAX_LEVEL));
            }
            level = static_cast<int>(value);
        } else if (args[i] == "--moves" && i + 1 < args.size()) {
            moves = args[++i];
        } else if (args[i] == "--no-switch") {
            noSwitch = true;
        } else if (args[i] == "--step-cap" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 0, 100000, &value))
                return Fail("--step-cap takes a number from 0 to 100000");
            position.stepCap = static_cast<int>(value);
        } else if (args[i] == "--max-states" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 1, 1000000000, &value)) {
                return Fail("--max-states takes a number from 1 to 1000000000");
            }
            budget.maxStates = static_cast<size_t>(value);
        } else if (args[i] == "--time-ms" && i + 1 < args.size()) {
            if (!tool::ParseCount(args[++i], 1, 3600000, &value))
                return Fail("--time-ms takes a number from 1 to 3600000");
            budget.time = std::chrono::milliseconds(value);
        } else {
            return Fail("unexpected argument '" + args[i] + "'; usage: " + USAGE);
        }
    }
    // The two tests are equal when both options are given (false == false) or neither is (true ==
    // true), and both cases are refused. An empty --layout counts as not given.
    if (layout.empty() == (level == Define::STAGE_WORLD_LEVEL)) {
        return Fail(std::string("give one of --layout and --level; usage: ") + USAGE);
    }
    for (char c : moves) {
        if (std::string("LURDSB").find(c) == std::string::npos) {
            return Fail(std::string("unknown action '") + c + "' (use L U R D S B)");
        }
    }
    base::Log::SetSink({});
    if (level != Define::STAGE_WORLD_LEVEL) {
        for (const BuiltinStageList::Stage& stage : BuiltinStages::Load()) {
            if (stage.level == level) layout = stage.layout;
        }
        if (layout.empty()) return Fail("the stage list has no level " + std::to_string(level));
    }
    StageDataModel stage;
    const StageDataModel::DecodeReport report = stage.Decode(layout);
    if (!report.ok()) return Fail("unusable layout: " + report.error);
    // Level 2 gives false and level 3 gives true. A layout string keeps the STAGE_WORLD_LEVEL
    // mark, so it may switch unless --no-switch is given.
    position.allowSwitch = !noSwitch && (level == Define::STAGE_WORLD_LEVEL || level > LAST_PLUS_ONLY_LEVEL);
    if (!position.allowSwitch && moves.find('S') != std::string::npos) {
        return Fail("the switch is refused here, so the moves cannot hold S");
    }

    BoardSession session;
    session.Start(stage, true, level);
    for (char c : moves) session.Apply(c);
    if (session.Cleared()) return Fail("the moves clear the board; a cleared board takes no hint");
    // Read after the loop, because the solver must start from the board the actions left behind.
    // The step count comes from the controller, not from the length of the moves text.
    position.board = session.Board()->Snapshot();
    position.isPlus = session.Main().IsPlus();
    position.stepsTaken = session.Main().StepScore();

    // Starts after loading and replay, so the reported seconds cover the solver alone.
    const auto started = std::chrono::steady_clock::now();
    HintSolver solver;
    const HintSolver::Answer answer = solver.NextAction(position, budget);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    nlohmann::ordered_json out;
    out["state"] = HintSolver::StateName(answer.state);
    if (answer.state == HintSolver::STATE::READY) {
        // A bare char would be stored in the JSON as a number, so it is wrapped in a one-letter
        // string.
        out["action"] = std::string(1, answer.action);
        out["remainingSteps"] = answer.remainingSteps;
        out["moves"] = answer.moves;
    } else {
        out["reason"] = HintSolver::ReasonName(answer.reason);
    }
    out["stepsTaken"] = position.stepsTaken;
    out["isPlus"] = position.isPlus;
    out["states"] = answer.states;
    // Cuts to four decimals without rounding: 0.12349 becomes 1234 and then 0.1234.
    out["seconds"] = static_cast<double>(static_cast<long long>(seconds * 1e4)) / 1e4;
    std::cout << out.dump() << "\n";
    // Other states without an action also exit with 0, so a script has to read "state" to tell
    // them from READY.
    return answer.state == HintSolver::STATE::OUT_OF_BUDGET ? 1 : 0;
}

const tool::CommandRegistration reg("hint", USAGE, &RunHint);

}  // namespace
