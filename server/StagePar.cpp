// Par solves: one stage at a time per thread, each within the configured budget.
#include "StagePar.h"

#include <algorithm>

#include "base/Log.h"
#include "core/rules/MoveReplay.h"
#include "core/rules/RecordNames.h"
#include "core/rules/StageDataModel.h"
#include "solver/HintSolver.h"

namespace server {

namespace {

// Finds pars in the background and saves the outcome on the stage's record. Solve queues a new
// stage on the pool, while StartPass runs Pass on a separate thread over the stored ones. Both
// paths end in SolveNow, which runs the solver and sets one field, the par or the reason there is
// none. They share the _stopping flag, which the solver also watches.
constexpr const char* EDIT_STAGE = "EditStage";
constexpr int64_t PASS_PAGE = 100;

}  // namespace

StagePar::StagePar(store::ObjectStore& store, Config config)
    : _store(store), _config(config), _pool(std::max(1, config.threads), config.waiting) {}

StagePar::~StagePar() {
    // Must come before the join, which would otherwise wait for the whole walk over the store.
    Stop();
    if (_pass.joinable()) _pass.join();
}

void StagePar::Stop() { _stopping = true; }

void StagePar::Solve(const store::Record& stage) {
    const std::string id = stage.value("objectId", "");
    const std::string layout = stage.value("stageData", "");
    // The task owns copies of both strings, since it may run after the caller's record is gone.
    if (!_pool.TrySubmit([this, id, layout] { SolveNow(id, layout); })) {
        base::Log::Warning("par: the queue is full; stage " + id + " waits for the pass at the next start");
    }
}

// Call at most once: _pass stays joinable until the destructor, and assigning to a joinable thread
// terminates the process.
void StagePar::StartPass() {
    _pass = std::thread([this] { Pass(); });
}

void StagePar::SolveNow(const std::string& objectId, const std::string& layout) {
    // Lets tasks still queued at shutdown finish at once.
    if (_stopping) return;
    StageDataModel stage;
    stage.Decode(layout);
    HintSolver::Budget budget;
    budget.time = _config.time;
    budget.maxStates = _config.states;
    budget.cancel = &_stopping;
    // World stages always allow the switch.
    const HintSolver::Answer answer = HintSolver::Par(MoveReplay::FromLayout(stage), true, budget);
    // A cancelled solve says nothing about the stage; storing its reason would make later passes
    // skip it.
    if (answer.reason == HintSolver::REASON::CANCELLED) return;
    store::FieldChange change;
    if (answer.state == HintSolver::STATE::READY) {
        change = {store::FieldChange::Kind::SET, RecordNames::PAR, answer.remainingSteps, 0};
    } else {
        // Remembered, so no later pass spends the budget on it again.
        const std::string reason = HintSolver::ReasonName(answer.reason);
        base::Log::Warning("par: stage " + objectId + " has none: " + HintSolver::StateName(answer.state) + " (" +
                           reason + ") after " + std::to_string(answer.states) + " boards");
        change = {store::FieldChange::Kind::SET, RecordNames::PAR_STATE, reason, 0};
    }
    // After a failed save the stage still lacks the new field, so a later pass can try it again.
    if (auto saved = _store.Save(EDIT_STAGE, objectId, {change}); !saved) {
        base::Log::Error("par: storing stage " + objectId + "'s: " + saved.Error().message);
    }
}

void StagePar::Pass() {
    int solved = 0;
    for (int64_t skip = 0; !_stopping; skip += PASS_PAGE) {
        // Oldest first: a par stored on the way moves no stage between pages.
        store::Query page;
        page.className = EDIT_STAGE;
        page.orderField = "createdAt";
        page.limit = PASS_PAGE;
        page.skip = skip;
        page.budget = store::QueryBudget::Of(std::chrono::seconds(10));
        auto found = _store.Find(page);
        if (!found) {
            base::Log::Error("par: the pass over stored stages stopped: " + found.Error().message);
            return;
        }
        for (const auto& stage : found.Value().results) {
            if (_stopping) return;
            if (stage.contains(RecordNames::PAR) || stage.contains(RecordNames::PAR_STATE)) continue;
            SolveNow(stage.value("objectId", ""), stage.value("stageData", ""));
            ++solved;
        }
        // A short page is the last: 250 stages come as 100, 100 and 50. With exactly 200, a third,
        // empty page ends the loop.
        if (int64_t(found.Value().results.size()) < PASS_PAGE) break;
    }
    if (solved > 0) base::Log::Info("par: the pass solved " + std::to_string(solved) + " stored stages");
}

}  // namespace server
