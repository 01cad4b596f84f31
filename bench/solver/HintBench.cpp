// Hint answer times over every built-in stage's start and every board along its shortest clear:
// as the game asks (one solver per play, so boards along the clear are answered from it), fresh
// (a new solver for every board), and the largest slice of the fresh questions run in slices.
// Then boards of random plays, off any clear, and the largest slice of one search that fills
// the default 64 MB budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "WanderingBoard.h"
#include "core/rules/BuiltinStageList.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/HintSolver.h"

namespace {

using Clock = std::chrono::steady_clock;
using BoardRules::MOVE;

// Stages up to this level are asked without the switch action; from level 3 on the solver may use
// it.
constexpr int LAST_PLUS_ONLY_LEVEL = 2;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    std::vector<double> ms;
    std::string worst;  // which question took the longest

    // The comparison comes before the push and is strict, so of several equal maxima the first one
    // keeps its name.
    void Add(double value, const std::string& what) {
        if (ms.empty() || value > *std::max_element(ms.begin(), ms.end())) worst = what;
        ms.push_back(value);
    }
    // Takes the nearest rank, without interpolation: with 4 values the median has index 0.5 * 3 +
    // 0.5 = 2, the third smallest, and q = 1 gives the largest. It sorts a copy, so ms keeps the
    // order of the questions.
    double Quantile(double q) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
    }
    void Print(const char* name) const {
        std::printf("%-34s %6zu  max %8.2f  p99 %8.2f  median %8.3f ms  (max: %s)\n", name, ms.size(), Quantile(1.0),
                    Quantile(0.99), Quantile(0.5), worst.c_str());
    }
};

// Carries out one answer of the solver. 'S' flips the sign and costs no step, while a swipe
// changes the board in place and counts one. Any letter other than S, L, U and R is taken as down,
// so only the action of a READY answer should come in here.
void Apply(HintSolver::Position& position, char action) {
    if (action == 'S') {
        position.isPlus = !position.isPlus;
        return;
    }
    const MOVE move = action == 'L' ? MOVE::LEFT : action == 'U' ? MOVE::UP : action == 'R' ? MOVE::RIGHT : MOVE::DOWN;
    BoardRules::ResolveMove(position.board, move, position.isPlus);
    ++position.stepsTaken;
}

// A fresh question in slices: of the default work, or of SLICE_TIME when timed. Returns the
// longest slice (Ask counts as one).
constexpr std::chrono::microseconds SLICE_TIME{4000};

// Uses a solver of its own, so nothing from earlier questions shortens the search. The state
// starts as SEARCHING, so at least one slice is run after Ask.
double LongestSlice(const HintSolver::Position& position, const HintSolver::Budget& budget, bool timed) {
    HintSolver solver;
    auto started = Clock::now();
    solver.Ask(position, budget);
    double longest = Ms(Clock::now() - started);
    for (HintSolver::STATE state = HintSolver::STATE::SEARCHING; state == HintSolver::STATE::SEARCHING;) {
        started = Clock::now();
        state = timed ? solver.StepFor(SLICE_TIME) : solver.Step();
        longest = std::max(longest, Ms(Clock::now() - started));
    }
    return longest;
}

}  // namespace

int main() {
    std::ifstream file(std::string(VANTILE_RESOURCE_DIR) + "/Stages/main_stages.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<BuiltinStageList::Stage> stages = BuiltinStageList::Parse(text.str());

    Figures asked, fresh, starts, slices, timedSlices;
    int failures = 0;
    for (const BuiltinStageList::Stage& stage : stages) {
        StageDataModel model;
        // A stage that does not decode is passed over and does not count as a failure.
        if (!model.Decode(stage.layout).ok()) continue;
        HintSolver::Position position;
        position.board = BoardCodec::FromLayout(model);
        position.allowSwitch = stage.level > LAST_PLUS_ONLY_LEVEL;
        // Declared outside the board loop so that later boards can draw on what the first search
        // found; the solver named once, inside the loop, starts empty each time.
        HintSolver game;  // the play's own solver, kept over its questions
        for (int at = 0;; ++at) {
            const std::string what = "stage " + std::to_string(stage.level) + " board " + std::to_string(at);
            auto started = Clock::now();
            const HintSolver::Answer answer = game.NextAction(position, {});
            asked.Add(Ms(Clock::now() - started), what);

            HintSolver once;
            started = Clock::now();
            const HintSolver::Answer alone = once.NextAction(position, {});
            fresh.Add(Ms(Clock::now() - started), what);
            // Board 0 is the stage's start, and its fresh time is entered a second time here
            // rather than measured again.
            if (at == 0) starts.Add(fresh.ms.back(), what);
            slices.Add(LongestSlice(position, {}, false), what);
            timedSlices.Add(LongestSlice(position, {}, true), what);

            // The kept and the fresh solver have to agree on the number of remaining steps. If
            // they differ, or the kept one is not READY, the stage counts as one failure and its
            // remaining boards are skipped.
            if (answer.state != HintSolver::STATE::READY || alone.remainingSteps != answer.remainingSteps) {
                std::printf("stage %d board %d: %s (%s)\n", stage.level, at, HintSolver::StateName(answer.state),
                            HintSolver::ReasonName(answer.reason));
                ++failures;
                break;
            }
            // Worked out before the action is applied. A switch costs no step, so with one step
            // left and the answer 'S' the loop goes round once more for the swipe that clears the
            // board.
            const bool last = answer.action != 'S' && answer.remainingSteps == 1;
            Apply(position, answer.action);
            if (last) break;
        }
    }
    // Boards off the clear: three random plays of twelve swipes on every stage, a fresh solver
    // for each board (the same seed every run).
    Figures offReady, offUnclearable;
    // One generator runs through all stages in turn, so adding or removing a stage also changes
    // the random plays of the stages after it.
    std::mt19937 rng(1);
    for (const BuiltinStageList::Stage& stage : stages) {
        StageDataModel model;
        if (!model.Decode(stage.layout).ok()) continue;
        for (int play = 0; play < 3; ++play) {
            HintSolver::Position position;
            position.board = BoardCodec::FromLayout(model);
            position.allowSwitch = stage.level > LAST_PLUS_ONLY_LEVEL;
            for (int swipe = 0; swipe < 12; ++swipe) {
                // Before a swipe the sign flips about one time in three, on stages that allow it.
                if (position.allowSwitch && rng() % 3 == 0) position.isPlus = !position.isPlus;
                BoardRules::Board next = position.board;
                // The move is tried on a copy, so one that ResolveMove turns down leaves the
                // position as it was. It still uses up one of the twelve swipes, and no question
                // is asked for it.
                if (!BoardRules::ResolveMove(next, static_cast<MOVE>(1 + rng() % 4), position.isPlus)) continue;
                // A cleared board ends the play before it is stored, since there is nothing left
                // to ask about.
                if (BoardRules::IsClear(next)) break;
                position.board = next;
                ++position.stepsTaken;
                HintSolver once;
                const auto started = Clock::now();
                const HintSolver::Answer answer = once.NextAction(position, {});
                const double ms = Ms(Clock::now() - started);
                const std::string what = "stage " + std::to_string(stage.level) + " play " + std::to_string(play);
                // The times are kept apart by outcome. A question that runs out of budget is
                // printed but enters neither table, and it does not change the exit code.
                if (answer.state == HintSolver::STATE::READY) offReady.Add(ms, what);
                if (answer.state == HintSolver::STATE::UNCLEARABLE) offUnclearable.Add(ms, what);
                if (answer.state == HintSolver::STATE::OUT_OF_BUDGET) {
                    std::printf("%s: out of budget (%s)\n", what.c_str(), HintSolver::ReasonName(answer.reason));
                }
            }
        }
    }

    std::printf("%-34s %6s\n", "question", "boards");
    asked.Print("as the game asks (solver kept)");
    fresh.Print("fresh solver for every board");
    starts.Print("fresh, stage starts only");
    slices.Print("largest Step() of a fresh question");
    timedSlices.Print("largest StepFor(4 ms)");
    offReady.Print("random plays: READY");
    offUnclearable.Print("random plays: UNCLEARABLE");

    const HintSolver::Position wandering = WanderingBoard();
    HintSolver::Budget full;
    // Ten minutes keeps the clock from ending the search early, so that the memory limit can be
    // what stops it.
    full.time = std::chrono::minutes(10);
    const auto started = Clock::now();
    HintSolver probe;
    const HintSolver::Answer filled = probe.NextAction(wandering, full);
    const double took = Ms(Clock::now() - started);
    // Each LongestSlice call searches the same board again from nothing, so the board is searched
    // three times in all; the total time printed is that of the first search.
    std::printf("64 MB budget filled: %llu boards, %s, %.0f ms; largest Step() %.2f ms, StepFor(4 ms) %.2f ms\n",
                static_cast<unsigned long long>(filled.states), HintSolver::ReasonName(filled.reason), took,
                LongestSlice(wandering, full, false), LongestSlice(wandering, full, true));
    // Only failures from the walks along the shortest clears decide the exit code.
    return failures == 0 ? 0 : 1;
}
