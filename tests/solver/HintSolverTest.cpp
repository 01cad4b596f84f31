// Hints and par: the hint starts a shortest clear, boards that cannot clear are told so, the
// budget and the cancel flag stop the search, and slices answer as one call does.
#include "solver/HintSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/rules/BuiltinStageList.h"
#include "core/rules/StageDataModel.h"
#include "solver/BoardCodec.h"
#include "solver/StateTable.h"

namespace {

using BoardRules::Board;
using BoardRules::MOVE;
using BoardRules::Piece;
using BoardRules::Trap;
using BoardRules::TrapKind;
using STATE = HintSolver::STATE;
using REASON = HintSolver::REASON;

constexpr int LAST_PLUS_ONLY_LEVEL = 2;  // the switch refuses on levels 1 and 2

Piece Num(int x, int y, int n, bool lock = false) { return {{x, y}, n, lock, false, false}; }
Piece Block(int x, int y) { return {{x, y}, 0, true, false, true}; }

Board Make(std::vector<Piece> pieces, std::vector<Trap> traps = {}) {
    Board b;
    for (const Piece& p : pieces) b.AddPiece(p);
    for (const Trap& t : traps) b.AddTrap(t);
    return b;
}

const std::vector<BuiltinStageList::Stage>& Stages() {
    static const std::vector<BuiltinStageList::Stage> stages = [] {
        std::ifstream file(std::string(VANTILE_RESOURCE_DIR) + "/Stages/main_stages.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return BuiltinStageList::Parse(text.str());
    }();
    return stages;
}

HintSolver::Position StageStart(int level) {
    HintSolver::Position position;
    for (const BuiltinStageList::Stage& stage : Stages()) {
        if (stage.level != level) continue;
        StageDataModel model;
        EXPECT_TRUE(model.Decode(stage.layout).ok()) << "level " << level;
        position.board = BoardCodec::FromLayout(model);
    }
    position.allowSwitch = level > LAST_PLUS_ONLY_LEVEL;
    return position;
}

int StagePar(int level) {
    for (const BuiltinStageList::Stage& stage : Stages()) {
        if (stage.level == level) return stage.par;
    }
    return 0;
}

// Takes one hinted action as the play screen does: a switch costs no step, a swipe one.
void Apply(HintSolver::Position& position, char action) {
    if (action == 'S') {
        position.isPlus = !position.isPlus;
        return;
    }
    const MOVE move = action == 'L' ? MOVE::LEFT : action == 'U' ? MOVE::UP : action == 'R' ? MOVE::RIGHT : MOVE::DOWN;
    ASSERT_TRUE(BoardRules::ResolveMove(position.board, move, position.isPlus))
        << "the hint " << action << " moved nothing";
    ++position.stepsTaken;
}

// The shortest clear from a position by a solver that knows nothing yet.
HintSolver::Answer Fresh(const HintSolver::Position& position) {
    HintSolver solver;
    return solver.NextAction(position, {});
}

// Stage 1 and 2 without the switch, then stages up to the hardest to decide (79 and 95).
const int LEVELS[] = {1, 2, 20, 50, 79, 95, 100};

TEST(HintSolverTest, FollowingTheHintsClearsInParAndEachIsTheFirstOfAShortestClear) {
    for (int level : LEVELS) {
        SCOPED_TRACE("level " + std::to_string(level));
        HintSolver::Position position = StageStart(level);
        HintSolver solver;
        HintSolver::Answer answer = solver.NextAction(position, {});
        ASSERT_EQ(answer.state, STATE::READY) << HintSolver::ReasonName(answer.reason);
        EXPECT_EQ(answer.remainingSteps, StagePar(level));
        EXPECT_GT(answer.states, 0u);
        while (true) {
            const int remaining = answer.remainingSteps;
            const char action = answer.action;
            ASSERT_NE(std::string("LURDS").find(action), std::string::npos);
            if (action == 'S') {
                EXPECT_TRUE(position.allowSwitch);
            }
            Apply(position, action);
            if (action != 'S' && remaining == 1) {
                EXPECT_TRUE(BoardRules::IsClear(position.board));
                break;
            }
            ASSERT_FALSE(BoardRules::IsClear(position.board));
            answer = solver.NextAction(position, {});
            ASSERT_EQ(answer.state, STATE::READY);
            // A switch leaves the clear as long; a swipe shortens it by one.
            EXPECT_EQ(answer.remainingSteps, action == 'S' ? remaining : remaining - 1);
            if (action == 'S') {
                EXPECT_NE(answer.action, 'S');
            }
            EXPECT_EQ(answer.states, 0u) << "a board along the clear is answered from it";
            const HintSolver::Answer fresh = Fresh(position);
            ASSERT_EQ(fresh.state, STATE::READY);
            EXPECT_EQ(fresh.remainingSteps, answer.remainingSteps);
        }
        EXPECT_EQ(position.stepsTaken, StagePar(level));
    }
}

TEST(HintSolverTest, OffTheClearASearchAnswersAShortestClearFromThere) {
    for (int level : {20, 50, 100}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const HintSolver::Position start = StageStart(level);
        HintSolver solver;
        const HintSolver::Answer first = solver.NextAction(start, {});
        ASSERT_EQ(first.state, STATE::READY);
        // Every other swipe that moves something, in plus mode.
        for (char swipe : std::string("LURD")) {
            HintSolver::Position position = start;
            Board probe = position.board;
            const MOVE move = swipe == 'L'   ? MOVE::LEFT
                              : swipe == 'U' ? MOVE::UP
                              : swipe == 'R' ? MOVE::RIGHT
                                             : MOVE::DOWN;
            if (swipe == first.action || !BoardRules::ResolveMove(probe, move, true)) continue;
            Apply(position, swipe);
            const HintSolver::Answer answer = solver.NextAction(position, {});
            const HintSolver::Answer fresh = Fresh(position);
            EXPECT_EQ(answer.state, fresh.state);
            EXPECT_EQ(answer.remainingSteps, fresh.remainingSteps);
            EXPECT_EQ(answer.moves, fresh.moves);
            if (answer.state != STATE::READY) continue;
            EXPECT_GE(answer.remainingSteps, first.remainingSteps - 1);
            // The answer is right: its moves clear the board in exactly that many steps.
            for (char c : answer.moves) Apply(position, c);
            EXPECT_TRUE(BoardRules::IsClear(position.board));
            EXPECT_EQ(position.stepsTaken, 1 + answer.remainingSteps);
        }
    }
}

struct UnclearableCase {
    const char* name;
    Board board;
    int stepsTaken;
    STATE state;
    REASON reason;
};

TEST(HintSolverTest, BoardsThatCannotClearAreToldSo) {
    const Trap bolt{{0, 0}, TrapKind::BOLT};
    const Trap zero{{4, 7}, TrapKind::ZERO};
    // Needs three steps: the 1 slides left onto the 0 at the wall.
    const Board threeSteps = Make({Num(0, 0, 0), Num(3, 0, 1)});
    const std::vector<UnclearableCase> cases = {
        {"a bolt locked the only negative, nothing else moves", Make({Num(0, 0, -1, true), Block(2, 2)}, {bolt}), 0,
         STATE::UNCLEARABLE, REASON::NO_CLEAR},
        {"a zero trap made the last piece 0", Make({Num(4, 7, 0)}, {zero}), 4, STATE::UNCLEARABLE, REASON::NO_CLEAR},
        {"two negatives with the switch refused", Make({Num(0, 0, -2), Num(2, 0, -3)}), 0, STATE::UNCLEARABLE,
         REASON::NO_CLEAR},
        {"the clear would pass the step cap", threeSteps, Define::MAX_STAGE_STEP_SCORE - 2, STATE::UNCLEARABLE,
         REASON::STEP_CAP},
        {"the cap is already reached", threeSteps, Define::MAX_STAGE_STEP_SCORE, STATE::UNCLEARABLE, REASON::STEP_CAP},
        {"the clear just meets the step cap", threeSteps, Define::MAX_STAGE_STEP_SCORE - 3, STATE::READY, REASON::NONE},
    };
    for (const UnclearableCase& c : cases) {
        SCOPED_TRACE(c.name);
        HintSolver::Position position;
        position.board = c.board;
        position.stepsTaken = c.stepsTaken;
        position.allowSwitch = std::string(c.name).find("refused") == std::string::npos;
        const HintSolver::Answer answer = Fresh(position);
        EXPECT_EQ(answer.state, c.state) << HintSolver::StateName(answer.state);
        EXPECT_EQ(answer.reason, c.reason) << HintSolver::ReasonName(answer.reason);
        if (c.state == STATE::READY) {
            EXPECT_EQ(answer.remainingSteps, 3);
        }
    }
}

TEST(HintSolverTest, AProofThatNoClearExistsAnswersTheBoardsItReached) {
    // The -1 is locked in the corner and only the 2 roams: no clear, with a few hundred boards.
    HintSolver::Position position;
    position.board = Make({Num(0, 0, -1, true), Block(1, 0), Block(0, 1), Num(3, 4, 2)});
    HintSolver solver;
    const HintSolver::Answer first = solver.NextAction(position, {});
    ASSERT_EQ(first.state, STATE::UNCLEARABLE);
    EXPECT_EQ(first.reason, REASON::NO_CLEAR);
    EXPECT_GT(first.states, 1u);
    Apply(position, 'R');
    const HintSolver::Answer next = solver.NextAction(position, {});
    EXPECT_EQ(next.state, STATE::UNCLEARABLE);
    EXPECT_EQ(next.reason, REASON::NO_CLEAR);
    EXPECT_EQ(next.states, 0u);
}

// Eight free pieces around a locked -1 walled into a corner: it never clears, and the search
// would roam millions of boards to prove it.
Board WanderingBoard() {
    Board board =
        Make({Num(0, 0, -1, true), Block(1, 0), Block(0, 1)}, {{{2, 2}, TrapKind::SWITCH}, {{1, 5}, TrapKind::ZERO}});
    const int cells[] = {7, 11, 13, 19, 22, 26, 33, 38};
    const int numbers[] = {3, -7, 5, -8, 2, -6, 4, -5};
    for (int i = 0; i < 8; ++i) board.AddPiece(Num(cells[i] % 5, cells[i] / 5, numbers[i]));
    return board;
}

TEST(HintSolverTest, TheBudgetStopsTheSearch) {
    HintSolver::Position position;
    position.board = WanderingBoard();
    position.stepCap = 0;

    HintSolver::Budget states;
    states.maxStates = 5000;
    HintSolver::Answer answer = Fresh(position);  // the default budget: 64 MB, 2 s
    EXPECT_EQ(answer.state, STATE::OUT_OF_BUDGET);
    EXPECT_LE(answer.states, StateTable::StatesWithin(BoardCodec(position.board).Width(), HintSolver::DEFAULT_BYTES));

    HintSolver solver;
    answer = solver.NextAction(position, states);
    EXPECT_EQ(answer.state, STATE::OUT_OF_BUDGET);
    EXPECT_EQ(answer.reason, REASON::STATES);
    EXPECT_EQ(answer.states, 5000u);

    HintSolver::Budget bytes;
    bytes.maxBytes = 4 << 20;
    answer = solver.NextAction(position, bytes);
    EXPECT_EQ(answer.reason, REASON::STATES);
    const size_t fit = StateTable::StatesWithin(BoardCodec(position.board).Width(), bytes.maxBytes);
    EXPECT_EQ(answer.states, fit);
    EXPECT_GT(fit, 50'000u);

    HintSolver::Budget time;
    time.time = std::chrono::milliseconds(20);
    const auto started = std::chrono::steady_clock::now();
    answer = solver.NextAction(position, time);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(answer.state, STATE::OUT_OF_BUDGET);
    EXPECT_EQ(answer.reason, REASON::TIME);
    EXPECT_GT(answer.states, 0u);
    EXPECT_LT(took, std::chrono::seconds(5)) << "the time budget was not looked at";
}

TEST(HintSolverTest, StatesWithinKeepsTheTableUnderItsBytes) {
    for (size_t width : {3u, 15u, 81u}) {
        for (size_t bytes : {size_t{8} << 20, size_t{24} << 20}) {
            SCOPED_TRACE(std::to_string(width) + " bytes wide in " + std::to_string(bytes));
            const size_t fit = StateTable::StatesWithin(width, bytes);
            StateTable table(width);
            std::vector<uint8_t> key(width, 0);
            for (uint32_t i = 0; table.Size() < fit; ++i) {
                std::memcpy(key.data(), &i, std::min<size_t>(width, sizeof i));
                ASSERT_TRUE(table.Insert(key.data(), 0, 0, nullptr));
            }
            EXPECT_LE(table.MemoryBytes(), bytes);
            // The set doubled on the way, a few slots an insert: every key is still found once.
            for (uint32_t i = 0; i < fit; i += 7) {
                std::memcpy(key.data(), &i, std::min<size_t>(width, sizeof i));
                ASSERT_TRUE(table.Find(key.data()));
                uint32_t index = 0;
                ASSERT_FALSE(table.Insert(key.data(), 0, 0, &index));
                ASSERT_EQ(index, i);
            }
            // Not far under either: at most one more chunk or slot doubling would fit.
            EXPECT_GT(table.MemoryBytes() * 3, bytes);
        }
    }
}

// A sliced search ends a slice before a run that allocates, so the prediction must name every
// allocation (a chunk, the doubled set) in the inserts ahead, with its size, and nothing else.
TEST(HintSolverTest, GrowthWithinForetellsEveryAllocationOfTheTable) {
    constexpr size_t INSERTS = 300'000;
    constexpr size_t RUN = 263;  // a run's most stored boards: 256 successors, 7 past
    StateTable table(15);
    std::vector<uint8_t> key(15, 0);
    std::vector<size_t> one, run;  // the prediction for the next insert and the next run
    int allocations = 0;
    int doublings = 0;  // foretold: a power of two (a chunk here is 20 << 16 bytes)
    int frees = 0;      // old slot arrays given back once moved
    for (uint32_t i = 0; i < INSERTS + RUN; ++i) {
        one.push_back(table.GrowthWithin(1));
        run.push_back(table.GrowthWithin(RUN));
        const size_t before = table.MemoryBytes();
        std::memcpy(key.data(), &i, sizeof i);
        ASSERT_TRUE(table.Insert(key.data(), 0, 0, nullptr));
        const size_t after = table.MemoryBytes();
        // What the insert allocated, less the old slot array it may have freed (a power of two
        // of at least the first array's 16 KB).
        ASSERT_GE(before + one.back(), after) << "insert " << i << " allocated more than foretold";
        const size_t freed = before + one.back() - after;
        ASSERT_TRUE(freed == 0 || (freed >= 16384 && (freed & (freed - 1)) == 0))
            << "insert " << i << " allocated less than the " << one.back() << " bytes foretold";
        allocations += one.back() > 0;
        doublings += one.back() > 0 && (one.back() & (one.back() - 1)) == 0;
        frees += freed > 0;
    }
    // Each doubling foretold happened: its old array was given back (the last may still move).
    EXPECT_GE(frees, doublings - 1);
    EXPECT_LE(frees, doublings);
    for (size_t i = 0; i < INSERTS; ++i) {
        size_t ahead = 0;
        for (size_t k = i; k < i + RUN; ++k) ahead += one[k];
        ASSERT_EQ(run[i], ahead) << "the run from insert " << i;
    }
    EXPECT_EQ(table.GrowthWithin(0), 0u);
    EXPECT_GT(allocations, 8) << "chunks and doublings both seen";
}

TEST(HintSolverTest, TheCancelFlagStopsASearchOnAnotherThread) {
    HintSolver::Position position;
    position.board = WanderingBoard();
    position.stepCap = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> started{false};
    HintSolver::Budget budget;
    budget.time = std::chrono::minutes(10);
    budget.cancel = &cancel;
    auto worker = std::async(std::launch::async, [&] {
        HintSolver solver;
        started = true;
        return solver.NextAction(position, budget);
    });
    while (!started) std::this_thread::yield();
    cancel = true;
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const HintSolver::Answer answer = worker.get();
    EXPECT_EQ(answer.state, STATE::OUT_OF_BUDGET);
    EXPECT_EQ(answer.reason, REASON::CANCELLED);

    // In slices, as the page runs it: the flag set while the search is under way stops it there.
    cancel = false;
    std::atomic<int> slices{0};
    auto sliced = std::async(std::launch::async, [&] {
        HintSolver solver;
        solver.Ask(position, budget);
        while (solver.Step() == STATE::SEARCHING) ++slices;
        return solver.Current();
    });
    while (slices < 3 && sliced.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        std::this_thread::yield();
    }
    cancel = true;
    ASSERT_EQ(sliced.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const HintSolver::Answer stopped = sliced.get();
    EXPECT_EQ(stopped.reason, REASON::CANCELLED);
    EXPECT_GT(stopped.states, 3 * HintSolver::SLICE_WORK / 8) << "three slices of work were done";
}

TEST(HintSolverTest, SlicesAnswerAsOneCallDoes) {
    std::vector<HintSolver::Position> positions;
    for (int level : {2, 50, 95}) positions.push_back(StageStart(level));
    HintSolver::Position wandering;
    wandering.board = WanderingBoard();
    positions.push_back(wandering);
    HintSolver::Budget budget;
    budget.maxStates = 20'000;
    budget.time = std::chrono::minutes(10);
    for (const HintSolver::Position& position : positions) {
        HintSolver whole;
        const HintSolver::Answer once = whole.NextAction(position, budget);
        // Slices of one board, of the default work, and of a microsecond's time.
        for (int kind = 0; kind < 3; ++kind) {
            HintSolver sliced;
            sliced.Ask(position, budget);
            int slices = 0;
            const auto slice = [&] {
                return kind == 0   ? sliced.Step(1)
                       : kind == 1 ? sliced.Step()
                                   : sliced.StepFor(std::chrono::microseconds(1));
            };
            while (slice() == STATE::SEARCHING) {
                ++slices;
                EXPECT_EQ(sliced.Current().state, STATE::SEARCHING);
            }
            if (kind == 0) {
                EXPECT_GT(slices, 0);
            }
            const HintSolver::Answer& answer = sliced.Current();
            EXPECT_EQ(answer.state, once.state);
            EXPECT_EQ(answer.reason, once.reason);
            EXPECT_EQ(answer.moves, once.moves);
            EXPECT_EQ(answer.states, once.states);
        }
    }
}

TEST(HintSolverTest, ParOfStagesAndOfABoardAlreadyClear) {
    for (int level : LEVELS) {
        SCOPED_TRACE("level " + std::to_string(level));
        const HintSolver::Position start = StageStart(level);
        const HintSolver::Answer par = HintSolver::Par(start.board, start.allowSwitch, {});
        ASSERT_EQ(par.state, STATE::READY);
        EXPECT_EQ(par.remainingSteps, StagePar(level));
    }
    const HintSolver::Answer clear = HintSolver::Par(Make({Num(2, 2, 5)}), true, {});
    EXPECT_EQ(clear.state, STATE::READY);
    EXPECT_EQ(clear.remainingSteps, 0);
    EXPECT_EQ(clear.moves, "");

    HintSolver::Budget budget;
    budget.maxStates = 1000;
    const HintSolver::Answer over = HintSolver::Par(WanderingBoard(), true, budget);
    EXPECT_EQ(over.state, STATE::OUT_OF_BUDGET);
    EXPECT_EQ(over.reason, REASON::STATES);
}

}  // namespace
