// The replay check of uploaded stages.
#include "store/ClearProof.h"

#include <string>

#include "core/rules/MoveReplay.h"
#include "core/rules/StageDataModel.h"
#include "store/RecordService.h"

namespace store::ClearProof {

namespace {

// Decides whether an uploaded stage's moves prove it clearable in the claimed number of steps.
// TakeMoves strips the moves from the body, and its result is the moves argument Check expects
// beside that body. Check returns an empty optional to accept, or a VALIDATION_FAILED error for
// the first condition that fails.
ServiceError Refuse(const std::string& why) { return ServiceError{ServiceCode::VALIDATION_FAILED, why}; }

}  // namespace

std::optional<nlohmann::json> TakeMoves(nlohmann::json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto it = body.find(FIELD_MOVES);
    // An absent field gives nullopt, but a JSON null gives a filled optional, which Check then
    // refuses as not a text.
    if (it == body.end()) return std::nullopt;
    // Moved out first, since erase destroys the element.
    nlohmann::json moves = std::move(*it);
    body.erase(it);
    return moves;
}

std::optional<ServiceError> Check(const nlohmann::json& body, const std::optional<nlohmann::json>& moves,
                                  bool acceptUnproven) {
    const auto step = body.find(FIELD_STEP);
    if (!moves) {
        if (!acceptUnproven) return Refuse("clearMoves missing: a stage is accepted only with the moves that clear it");
        // Without moves nothing could confirm the count, so it is refused even when unproven
        // stages are accepted.
        if (step != body.end()) return Refuse("clearStep needs the clearMoves that give it");
        return std::nullopt;
    }
    if (!moves->is_string()) return Refuse("clearMoves must be a text of L U R D S B");
    if (step == body.end()) return Refuse("clearStep must come with clearMoves");
    const auto layout = body.find("stageData");
    if (layout == body.end() || !layout->is_string()) return Refuse("stageData is needed to check clearMoves");
    // The field checks have already refused a layout that is not exactly 40 usable cells.
    StageDataModel stage;
    stage.Decode(layout->get_ref<const std::string&>());
    const MoveReplay::Outcome outcome = MoveReplay::Replay(stage, moves->get_ref<const std::string&>());
    // Tested before cleared, so a replay that failed reports its own reason.
    if (!outcome.error.empty()) return Refuse("clearMoves: " + outcome.error);
    if (!outcome.cleared) return Refuse("clearMoves do not clear the stage");
    // The match is exact: a 12-step replay refuses both 11 and 13.
    if (step->get<int64_t>() != outcome.stepScore) {
        return Refuse("clearStep " + step->dump() + " is not the " + std::to_string(outcome.stepScore) +
                      " steps the clearMoves take");
    }
    return std::nullopt;
}

}  // namespace store::ClearProof
