// Both hint runners, the desktop's worker thread and the frame-by-frame slices, answer what the
// solver answers in one call, about the newest question only, forget a dropped one, and say when
// the budget they were given ran out.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ThreadHintRunner.h"
#include "core/rules/BuiltinStageList.h"
#include "core/rules/StageDataModel.h"
#include "session/HintRunner.h"
#include "solver/BoardCodec.h"

namespace {

HintSolver::Position StageStart(int level) {
    std::ifstream file(std::string(VANTILE_SOURCE_DIR) + "/resources/Stages/main_stages.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    HintSolver::Position position;
    for (const BuiltinStageList::Stage& stage : BuiltinStageList::Parse(text.str())) {
        if (stage.level != level) continue;
        StageDataModel model;
        EXPECT_TRUE(model.Decode(stage.layout).ok()) << "level " << level;
        position.board = BoardCodec::FromLayout(model);
    }
    position.allowSwitch = level > 2;
    return position;
}

// Polls as the game does, once a frame, until the answer or a time-out.
HintSolver::Answer PollUntilAnswered(HintRunner& runner) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    HintSolver::Answer answer = runner.Poll();
    while (answer.state == HintSolver::STATE::SEARCHING && std::chrono::steady_clock::now() < deadline) {
        answer = runner.Poll();
    }
    return answer;
}

class HintRunnerTest : public testing::TestWithParam<bool> {
protected:
    std::unique_ptr<HintRunner> MakeRunner(const HintSolver::Budget& budget = HintRunner::DefaultBudget()) const {
        if (GetParam()) return std::make_unique<ThreadHintRunner>(budget);
        return std::make_unique<SlicedHintRunner>(budget);
    }
};

TEST_P(HintRunnerTest, AnswersAsTheSolverDoesAboutTheNewestQuestion) {
    std::unique_ptr<HintRunner> runner = MakeRunner();
    for (int level : {1, 20, 50, 100}) {
        const HintSolver::Position position = StageStart(level);
        HintSolver solver;
        const HintSolver::Answer expected = solver.NextAction(position, HintRunner::DefaultBudget());
        // A question asked and replaced at once: only the second is answered.
        runner->Ask(StageStart(level == 1 ? 100 : 1));
        runner->Ask(position);
        const HintSolver::Answer answer = PollUntilAnswered(*runner);
        EXPECT_EQ(HintSolver::StateName(answer.state), std::string("READY")) << "level " << level;
        EXPECT_EQ(answer.action, expected.action) << "level " << level;
        EXPECT_EQ(answer.moves, expected.moves) << "level " << level;
    }
}

TEST_P(HintRunnerTest, ADroppedQuestionIsNotAnswered) {
    std::unique_ptr<HintRunner> runner = MakeRunner();
    runner->Ask(StageStart(100));
    runner->Cancel();
    // Long enough for a search of stage 100 to finish, were it still running.
    for (int frame = 0; frame < 20; ++frame) {
        EXPECT_EQ(runner->Poll().state, HintSolver::STATE::SEARCHING);
    }
    runner->Ask(StageStart(1));
    EXPECT_EQ(PollUntilAnswered(*runner).moves, "LLL");
}

TEST_P(HintRunnerTest, AQuestionPastItsBudgetIsAnsweredOutOfBudgetAndTheNextOneStillRuns) {
    HintSolver::Budget noTime;
    noTime.time = std::chrono::milliseconds(0);
    HintSolver::Budget fewBoards;
    fewBoards.maxStates = 64;
    const struct {
        HintSolver::Budget budget;
        HintSolver::REASON reason;
    } cases[] = {{noTime, HintSolver::REASON::TIME}, {fewBoards, HintSolver::REASON::STATES}};
    for (const auto& c : cases) {
        std::unique_ptr<HintRunner> runner = MakeRunner(c.budget);
        runner->Ask(StageStart(100));
        const HintSolver::Answer answer = PollUntilAnswered(*runner);
        EXPECT_EQ(HintSolver::StateName(answer.state), std::string("OUT_OF_BUDGET"));
        EXPECT_EQ(HintSolver::ReasonName(answer.reason), std::string(HintSolver::ReasonName(c.reason)));
        EXPECT_EQ(answer.action, 0);
        // The runner goes on answering: stage 1's search fits in 64 boards, not in no time.
        runner->Ask(StageStart(1));
        const HintSolver::Answer next = PollUntilAnswered(*runner);
        const bool fits = c.reason == HintSolver::REASON::STATES;
        EXPECT_EQ(HintSolver::StateName(next.state), std::string(fits ? "READY" : "OUT_OF_BUDGET"));
        if (fits) {
            EXPECT_EQ(next.moves, "LLL");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runners, HintRunnerTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& runner) { return runner.param ? "Thread" : "Sliced"; });

}  // namespace
