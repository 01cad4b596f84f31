// The page's slowest hint frame, measured where no built-in stage reaches it: a search that fills
// the whole default budget (WanderingBoard), run as the page runs it, one StepFor of
// SlicedHintRunner's slice per frame, compiled by the web build and run by node (the browser's
// JavaScript engine, the page's memory settings). Prints the slowest slice, which one it was, and
// how the search ended, under the hint's default budget and with no time limit (a fast machine
// fills the storage within its time).
#include <emscripten/heap.h>

#include <chrono>
#include <cstdio>

#include "WanderingBoard.h"
#include "session/HintRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Run(const char* what, const HintSolver::Budget& budget) {
    HintSolver solver;
    const auto asked = Clock::now();
    solver.Ask(WanderingBoard(), budget);
    double slowest = Ms(Clock::now() - asked);
    size_t slowestAt = 0;
    uint64_t statesBefore = 0;
    size_t heapBefore = emscripten_get_heap_size();
    size_t heapAtSlowest = heapBefore;
    size_t slices = 0;
    const auto started = Clock::now();
    while (solver.Current().state == HintSolver::STATE::SEARCHING) {
        const uint64_t states = solver.Current().states;
        const size_t heap = emscripten_get_heap_size();
        const auto begin = Clock::now();
        solver.StepFor(SlicedHintRunner::SLICE);
        const double ms = Ms(Clock::now() - begin);
        ++slices;
        if (ms <= slowest) continue;
        slowest = ms;
        slowestAt = slices;
        statesBefore = states;
        heapBefore = heap;
        heapAtSlowest = emscripten_get_heap_size();
    }
    const HintSolver::Answer& answer = solver.Current();
    std::printf("%s: %s (%s) after %zu slices, %.0f ms, %llu boards, heap %.1f MB\n", what,
                HintSolver::StateName(answer.state), HintSolver::ReasonName(answer.reason), slices,
                Ms(Clock::now() - started), static_cast<unsigned long long>(answer.states),
                static_cast<double>(emscripten_get_heap_size()) / (1 << 20));
    std::printf("  slowest slice %.2f ms (slice %zu, from %llu boards; heap %.1f -> %.1f MB)\n", slowest, slowestAt,
                static_cast<unsigned long long>(statesBefore), static_cast<double>(heapBefore) / (1 << 20),
                static_cast<double>(heapAtSlowest) / (1 << 20));
}

}  // namespace

int main() {
    std::printf("slice: StepFor(%lld ms)\n", static_cast<long long>(SlicedHintRunner::SLICE.count()));
    Run("default budget", HintRunner::DefaultBudget());
    HintSolver::Budget untimed = HintRunner::DefaultBudget();
    untimed.time = std::chrono::minutes(10);
    Run("no time limit", untimed);
    return 0;
}
