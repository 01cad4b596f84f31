// Random boards and random action strings, replayed through the solver's step and through the
// scene classes (stage construction, pieces, traps, the board controller): both must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/Log.h"
#include "core/MainStageController.h"
#include "core/rules/MoveReplay.h"
#include "flow/BoardSession.h"
#include "flow/MainController.h"
#include "solver/BoardCodec.h"
#include "solver/StageSolver.h"

namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;

// Both tests run this many cases, and their closing thresholds scale with it: 300 / 20 asks for
// more than 15 clears.
constexpr int CASES = 300;

// The cells are shuffled and then dealt from the front, so no two items share a cell. At most 9
// numbers, 2 blocks, 1 bolt, 1 zero and 2 switches are dealt, so the stage needs at least 15
// cells.
StageDataModel RandomLayout(std::mt19937& rng) {
    auto roll = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
    StageDataModel layout;
    std::vector<int> cells(Define::STAGE_CELL_NUM);
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) cells[static_cast<size_t>(i)] = i;
    std::shuffle(cells.begin(), cells.end(), rng);
    size_t next = 0;
    // Each call uses up one cell and next has no bounds check, so raising the counts below must
    // keep the total within the stage.
    auto put = [&](StageDataModel::MapData md) { layout.MapDataAry()[static_cast<size_t>(cells[next++])] = md; };
    const int numbers = roll(1, 9);
    for (int i = 0; i < numbers; ++i) {
        // Mostly small values, some near or past saturation so both merge tables are reached.
        int n = roll(-9, 9);
        // About one number in six is replaced by one of size 50 to 100, with either sign equally
        // likely.
        if (roll(0, 5) == 0) n = roll(0, 1) ? roll(50, 100) : -roll(50, 100);
        put({MAP_TYPE::NUMBER, roll(0, 6) == 0, n});
    }
    // The roll in the loop header runs once, as the start value, and the loop counts it down; a
    // roll of 0 places nothing.
    for (int i = roll(0, 2); i > 0; --i) put({MAP_TYPE::BLOCK, roll(0, 3) == 0, 0});
    for (int i = roll(0, 1); i > 0; --i) put(StageDataModel::MapData(MAP_TYPE::BOLT));
    for (int i = roll(0, 1); i > 0; --i) put(StageDataModel::MapData(MAP_TYPE::ZERO));
    for (int i = roll(0, 2); i > 0; --i) put(StageDataModel::MapData(MAP_TYPE::SWITCH));
    return layout;
}

// Each direction stands twice in the nine letters and S once, so about one action in nine changes
// the mode. The index range 0 to 8 has to follow the length of that string.
std::string RandomActions(std::mt19937& rng) {
    const char* actions = "LURDLURDS";
    std::string out;
    const int length = std::uniform_int_distribution<int>(1, 30)(rng);
    for (int i = 0; i < length; ++i) out += actions[std::uniform_int_distribution<int>(0, 8)(rng)];
    return out;
}

// Any letter other than L, U or R becomes DOWN, so S has to be handled before this is called.
BoardRules::MOVE ToMove(char c) {
    return c == 'L'   ? BoardRules::MOVE::LEFT
           : c == 'U' ? BoardRules::MOVE::UP
           : c == 'R' ? BoardRules::MOVE::RIGHT
                      : BoardRules::MOVE::DOWN;
}

// Brings exact numbers to the form the codec keeps, so that a scene board can be compared with a
// decoded state. It works on a copy, and blocks get 0 so that their number cannot cause a
// difference.
BoardRules::Board Canonical(BoardRules::Board b) {
    for (BoardRules::Piece& p : b.Pieces()) p.number = p.isBlock ? 0 : BoardCodec::CanonicalNumber(p.number);
    return b;
}

TEST(SolverDifferentialTest, SolverStepMatchesTheSceneBoard) {
    base::Log::SetSink({});
    // Layouts and actions draw from this one generator, so an added or removed draw changes every
    // case after it. The trace below therefore prints the layout and actions themselves.
    std::mt19937 rng(20240611);
    int clears = 0;
    int merges = 0;
    for (int c = 0; c < CASES; ++c) {
        const StageDataModel layout = RandomLayout(rng);
        const std::string actions = RandomActions(rng);
        SCOPED_TRACE("case " + std::to_string(c) + " layout " + layout.Encode() + " actions " + actions);

        BoardSession session;
        session.Start(layout, true);
        BoardRules::Board plain = BoardCodec::FromLayout(layout);
        // The codec is built once from the starting board and then reads and writes every later
        // state of the case. Both buffers must be Width() bytes long.
        const BoardCodec codec(plain);
        std::vector<uint8_t> state(codec.Width());
        std::vector<uint8_t> next(codec.Width());
        codec.Encode(plain, state.data());
        bool isPlus = true;
        int steps = 0;
        bool cleared = false;
        for (size_t i = 0; i < actions.size() && !cleared; ++i) {
            const char a = actions[i];
            session.Apply(a);
            // A mode change is no step and moves no piece, so only the mode is compared before
            // going on to the next action.
            if (a == 'S') {
                isPlus = !isPlus;
                ASSERT_EQ(session.Context().play.IsPlus(), isPlus);
                continue;
            }
            // Advance reads state and writes to next. The result is taken over only if the swipe
            // moved, so state stays the position before a swipe that did nothing.
            const StageSolver::StepOutcome step =
                StageSolver::Advance(codec, state.data(), ToMove(a), isPlus, next.data());
            BoardRules::MoveEvents events;
            const bool moved = BoardRules::ResolveMove(plain, ToMove(a), isPlus, &events);
            ASSERT_EQ(step.moved, moved) << "action " << i;
            if (moved) {
                ++steps;
                state = next;
                merges += events.mergeCount;
                // A clear counts only after a swipe that moved: a board that starts with nothing
                // but positive numbers is not cleared until something moves.
                cleared = step.cleared;
                ASSERT_EQ(step.cleared, BoardRules::IsClear(plain));
            }
            // The comparison also runs after a swipe that moved nothing, which shows that the
            // scene kept its board and step count too.
            const BoardRules::Board scene = session.Board()->Snapshot();
            ASSERT_EQ(session.Main().Step(), steps) << "action " << i;
            ASSERT_EQ(session.Cleared(), cleared) << "action " << i;
            // The plain rules keep exact numbers; the solver's state keeps them up to saturation.
            ASSERT_EQ(PiecesJson(scene), PiecesJson(plain)) << "action " << i;
            ASSERT_EQ(TrapsJson(scene), TrapsJson(plain)) << "action " << i;
            // The decoded state holds canonical numbers, so the scene is converted before the two
            // are compared.
            ASSERT_EQ(PiecesJson(codec.Decode(state.data())), PiecesJson(Canonical(scene))) << "action " << i;
            ASSERT_EQ(TrapsJson(codec.Decode(state.data())), TrapsJson(scene)) << "action " << i;
        }
        clears += cleared;
    }
    // The random cases must reach the interesting paths, or the comparison proves little.
    EXPECT_GT(clears, CASES / 20);
    // More than one merge per case on average.
    EXPECT_GT(merges, CASES);
}

// What a play screen records (its move log, undo included) is what the backend replays on the
// rules alone when the stage is uploaded: the same clear in the same step count.
TEST(SolverDifferentialTest, TheRecordedPlayReplaysToTheSameOutcomeOnTheRulesAlone) {
    base::Log::SetSink({});
    std::mt19937 rng(20261224);
    int clears = 0;
    int undos = 0;
    for (int c = 0; c < CASES; ++c) {
        const StageDataModel layout = RandomLayout(rng);
        std::string actions = RandomActions(rng);
        for (char& a : actions) {
            // About one action in six, mode changes included, is overwritten by an undo, so the
            // length of the string stays the same.
            if (std::uniform_int_distribution<int>(0, 5)(rng) == 0) a = 'B';
        }
        SCOPED_TRACE("case " + std::to_string(c) + " layout " + layout.Encode() + " actions " + actions);
        BoardSession session;
        session.Start(layout, true);
        // Unlike the test above, this does not stop at a clear; the session gets the remaining
        // actions as well.
        for (char a : actions) session.Apply(a);
        const std::string& log = session.Board()->MoveLog();
        // Undos are counted in the log and not in the actions, so only those the session recorded
        // count towards the threshold below.
        undos += static_cast<int>(std::count(log.begin(), log.end(), 'B'));
        const MoveReplay::Outcome replay = MoveReplay::Replay(layout, log);
        // The error comes first: a log that the replay rejects is reported as such and not as a
        // differing outcome.
        ASSERT_EQ(replay.error, "") << "log " << log;
        ASSERT_EQ(replay.cleared, session.Cleared()) << "log " << log;
        ASSERT_EQ(replay.stepScore, session.Main().StepScore()) << "log " << log;
        clears += replay.cleared;
    }
    EXPECT_GT(clears, CASES / 20);
    EXPECT_GT(undos, CASES / 2);
}

}  // namespace
