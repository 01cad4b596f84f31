// vantile-tool stages check|generate|encode: the built-in stage list, verified by the solver.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRegistry.h"
#include "StageGenerator.h"
#include "StagesText.h"
#include "base/Log.h"
#include "core/BuiltinStages.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace {

// Checks a list of stages against the solver, and dispatches to the generator and to the grid
// encoder. The check loads the built-in list or a given file, indexes it by level, then decodes
// and solves each level in turn while printing a table. Problems are gathered along the way and
// reported at the end, so one run shows them all. RunStages strips the subcommand name before it
// hands the remaining arguments on.
constexpr const char* USAGE = "stages check [--file PATH] | stages generate OPTIONS | stages encode GRID";
// The switch refuses on these levels, so their stages are solved in plus mode only.
constexpr int LAST_PLUS_ONLY_LEVEL = 2;
// A built-in stage that takes more boards than this to decide is too big to check in CI.
constexpr size_t CHECK_MAX_STATES = 8'000'000;

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool stages: %s\n", message.c_str());
    return 2;
}

// Copies each cell to its reflected place. In the grid of 5 by 8, index 7 is x 2, y 1; flipping y
// gives y 6 and index 32.
StageDataModel Mirrored(const StageDataModel& stage, bool flipX, bool flipY) {
    StageDataModel out;
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        int x = i % Define::STAGE_TILE_NUM_X;
        int y = i / Define::STAGE_TILE_NUM_X;
        if (flipX) x = Define::STAGE_TILE_NUM_X - 1 - x;
        if (flipY) y = Define::STAGE_TILE_NUM_Y - 1 - y;
        out.MapDataAry()[static_cast<size_t>(y * Define::STAGE_TILE_NUM_X + x)] =
            stage.MapDataAry()[static_cast<size_t>(i)];
    }
    return out;
}

// One name for a layout and its mirror images, which play alike.
std::string AlikeKey(const StageDataModel& stage) {
    std::string key = stage.Encode();
    // Bit 1 of f flips x and bit 2 flips y, so f from 1 to 3 covers the other three images. Taking
    // the smallest of the four encodings gives every image of a layout the same key, whichever one
    // is listed.
    for (int f = 1; f < 4; ++f) key = std::min(key, Mirrored(stage, f & 1, f & 2).Encode());
    return key;
}

// Returns 0 when no problem was found, 1 when there was at least one, and 2 when the arguments or
// the file can't be used.
int RunCheck(const tool::Args& args) {
    std::string path;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file" && i + 1 < args.size()) {
            path = args[++i];
        } else {
            return Fail("unexpected argument '" + args[i] + "'; usage: stages check [--file PATH]");
        }
    }
    base::Log::SetSink({});
    std::vector<BuiltinStageList::Stage> stages;
    if (path.empty()) {
        stages = BuiltinStages::Load();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) return Fail("cannot read " + path);
        std::stringstream text;
        text << file.rdbuf();
        stages = BuiltinStageList::Parse(text.str());
    }

    std::map<int, std::string> byLevel;
    std::map<int, int> parByLevel;
    std::vector<std::string> problems;
    for (const auto& stage : stages) {
        parByLevel[stage.level] = stage.par;
        // emplace leaves an existing entry alone, so for a repeated level the first layout is the
        // one that gets solved.
        if (!byLevel.emplace(stage.level, stage.layout).second) {
            problems.push_back("level " + std::to_string(stage.level) + " is listed twice");
        }
    }

    const auto allStarted = std::chrono::steady_clock::now();
    std::map<std::string, int> alike;
    int total = 0;
    std::printf("%5s %5s %9s %8s  %-34s %s\n", "level", "steps", "states", "ms", "mechanics", "status");
    // Walks the expected levels instead of the list, which is how gaps show up as MISSING.
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        const auto found = byLevel.find(level);
        if (found == byLevel.end()) {
            std::printf("%5d %5s %9s %8s  %-34s %s\n", level, "-", "-", "-", "", "MISSING");
            problems.push_back("level " + std::to_string(level) + " is missing");
            continue;
        }
        StageDataModel stage;
        const StageDataModel::DecodeReport report = stage.Decode(found->second);
        if (!report.ok()) {
            std::printf("%5d %5s %9s %8s  %-34s %s\n", level, "-", "-", "-", "", "UNDECODABLE");
            problems.push_back("level " + std::to_string(level) + ": " + report.error);
            continue;
        }
        std::string status = "ok";
        // On a repeated key nothing is inserted and other points to the earlier entry, so a third
        // alike stage is also reported against the first.
        const auto [other, fresh] = alike.emplace(AlikeKey(stage), level);
        if (!fresh) {
            status = "SAME AS " + std::to_string(other->second);
            problems.push_back("level " + std::to_string(level) + " plays like level " + std::to_string(other->second));
        }
        StageSolver::Options options;
        // Level 2 is solved without the switch and level 3 with it.
        options.allowSwitch = level > LAST_PLUS_ONLY_LEVEL;
        options.maxStates = CHECK_MAX_STATES;
        const auto started = std::chrono::steady_clock::now();
        const StageSolver::Result result = StageSolver::Solve(BoardCodec::FromLayout(stage), options);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // A verdict from this chain replaces a SAME AS status in the table, but both messages
        // remain in problems.
        if (result.outcome != StageSolver::OUTCOME::SOLVED) {
            status = std::string("NOT SOLVED (") + StageSolver::OutcomeName(result.outcome) + ")";
            problems.push_back("level " + std::to_string(level) + " is not solvable");
        } else if (result.steps < 2) {
            status = "TRIVIAL";
            problems.push_back("level " + std::to_string(level) + " takes fewer than 2 steps");
        } else if (parByLevel[level] != result.steps) {
            // The stage grid shows the par and crowns a best that meets it.
            status = "PAR " + std::to_string(parByLevel[level]) + " IS NOT " + std::to_string(result.steps);
            problems.push_back("level " + std::to_string(level) + " lists par " + std::to_string(parByLevel[level]) +
                               ", the optimum is " + std::to_string(result.steps));
        } else {
            // Only stages whose listed par equals the optimum add to the printed total.
            total += result.steps;
        }
        std::printf("%5d %5d %9llu %8.1f  %-34s %s\n", level, result.steps,
                    static_cast<unsigned long long>(result.states), ms, tool::StagesText::Mechanics(stage).c_str(),
                    status.c_str());
    }
    // Levels outside the range are never visited by the loop above, so they are caught here.
    for (const auto& [level, layout] : byLevel) {
        (void)layout;
        if (level < 1 || level > Define::STAGE_MAX_LEVEL)
            problems.push_back("level " + std::to_string(level) + " is out of range");
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - allStarted).count();
    std::printf("total optimal steps %d, %.2f s\n", total, seconds);
    for (const std::string& p : problems) std::fprintf(stderr, "problem: %s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("all %d stages ok\n", Define::STAGE_MAX_LEVEL);
    return 0;
}

int RunEncode(const tool::Args& args) {
    // The grid has spaces between its cells, so it must arrive quoted as a single argument.
    if (args.size() != 1) return Fail("usage: stages encode \"ROW/ROW/.../ROW\" (8 rows from the top, 5 cells each)");
    StageDataModel stage;
    if (!tool::StagesText::ParseGrid(args[0], &stage)) return Fail("not a grid of 8 rows of 5 cells: " + args[0]);
    std::cout << stage.Encode() << "\n";
    return 0;
}

int RunStages(const tool::Args& args) {
    if (args.empty()) return Fail(std::string("usage: ") + USAGE);
    // Relies on the empty check above, since begin() + 1 needs at least one element.
    const tool::Args rest(args.begin() + 1, args.end());
    if (args[0] == "check") return RunCheck(rest);
    if (args[0] == "generate") return tool::RunStageGenerate(rest);
    if (args[0] == "encode") return RunEncode(rest);
    return Fail("unknown stages command '" + args[0] + "'; usage: " + USAGE);
}

const tool::CommandRegistration reg("stages", USAGE, &RunStages);

}  // namespace
