// Solver throughput on the hardest built-in stages and on a wide bounded search.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace {

// Times StageSolver::Solve on boards decoded from a stage file and on one board built by hand.
// Each benchmark makes its board before the timed loop, solves that same board from scratch in
// every iteration, and takes the label and counters from the last result.
std::map<int, std::string> Stages() {
    std::map<int, std::string> stages;
    std::ifstream file(std::string(VANTILE_RESOURCE_DIR) + "/Stages/main_stages.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        std::string layout;
        // A line that does not start with a number followed by a word is dropped. If a level
        // appears twice, the later layout wins.
        if (fields >> level >> layout) stages[level] = layout;
    }
    return stages;
}

BoardRules::Board StageBoard(int level) {
    // The file is read on the first call only; later calls share the map.
    static const std::map<int, std::string> stages = Stages();
    StageDataModel model;
    const auto found = stages.find(level);
    if (found != stages.end()) model.Decode(found->second);
    return BoardCodec::FromLayout(model);
}

void Report(benchmark::State& state, uint64_t states, uint64_t expansions, size_t bytes) {
    state.counters["states"] = static_cast<double>(states);
    // The library multiplies this value by the iteration count before dividing by the time, so it
    // must be the count of one solve: 1,000,000 states over 10 iterations in 5 s reads 2,000,000
    // per second.
    state.counters["states/s"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tableMB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_SolveStage(benchmark::State& state) {
    const BoardRules::Board board = StageBoard(static_cast<int>(state.range(0)));
    StageSolver::Result result;
    for (auto _ : state) {
        result = StageSolver::Solve(board, {});
        // The result must look used, or the compiler could drop work whose outcome nobody reads.
        benchmark::DoNotOptimize(result.steps);
    }
    state.SetLabel("steps " + std::to_string(result.steps));
    Report(state, result.states, result.expansions, result.tableBytes);
}
// The stages that take the most boards to decide (see RESULTS.md).
BENCHMARK(BM_SolveStage)->Arg(79)->Arg(91)->Arg(99)->Arg(100)->Unit(benchmark::kMillisecond);

// A locked -1 walled into a corner can never clear, so the search roams the whole space of the
// eight free pieces until the state limit.
BoardRules::Board WanderingBoard() {
    BoardRules::Board board;
    board.AddPiece({.tile = {0, 0}, .number = -1, .isLock = true});
    board.AddPiece({.tile = {1, 0}, .number = 0, .isLock = true, .isBlock = true});
    board.AddPiece({.tile = {0, 1}, .number = 0, .isLock = true, .isBlock = true});
    const int cells[] = {7, 11, 13, 19, 22, 26, 33, 38};
    const int numbers[] = {3, -7, 5, -8, 2, -6, 4, -5};
    // Cells are numbered row by row, five to a row: 7 becomes column 2, row 1, and 38 becomes
    // column 3, row 7.
    for (int i = 0; i < 8; ++i) board.AddPiece({.tile = {cells[i] % 5, cells[i] / 5}, .number = numbers[i]});
    board.AddTrap({{2, 2}, BoardRules::TrapKind::SWITCH});
    board.AddTrap({{1, 5}, BoardRules::TrapKind::ZERO});
    return board;
}

void BM_BoundedSearch(benchmark::State& state) {
    const BoardRules::Board board = WanderingBoard();
    StageSolver::Options options;
    options.maxStates = static_cast<size_t>(state.range(0));
    StageSolver::Result result;
    for (auto _ : state) {
        result = StageSolver::Solve(board, options);
        benchmark::DoNotOptimize(result.states);
    }
    state.SetLabel(StageSolver::OutcomeName(result.outcome));
    Report(state, result.states, result.expansions, result.tableBytes);
}
// The argument becomes maxStates, the bound that ends the search.
BENCHMARK(BM_BoundedSearch)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
