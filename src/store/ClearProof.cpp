// The replay check of uploaded stages.
#include "store/ClearProof.h"

#include <string>

#include "core/rules/MoveReplay.h"
#include "core/rules/StageDataModel.h"
#include "store/RecordService.h"

namespace store::ClearProof {

namespace {

ServiceError Refuse(const std::string& why) { return ServiceError{ServiceCode::VALIDATION_FAILED, why}; }

}  // namespace

std::optional<ServiceError> Check(nlohmann::json& body, bool acceptUnproven) {
    if (!body.is_object()) return std::nullopt;  // the service refuses it as it stands
    const auto moves = body.find(FIELD_MOVES);
    const auto step = body.find(FIELD_STEP);
    if (moves == body.end()) {
        if (!acceptUnproven) return Refuse("clearMoves missing: a stage is accepted only with the moves that clear it");
        if (step != body.end()) return Refuse("clearStep needs the clearMoves that give it");
        return std::nullopt;
    }
    if (!moves->is_string()) return Refuse("clearMoves must be a text of L U R D S B");
    if (step == body.end() || !step->is_number_integer()) return Refuse("clearStep (a whole number) must come with clearMoves");
    const auto layout = body.find("stageData");
    if (layout == body.end() || !layout->is_string()) return Refuse("stageData is needed to check clearMoves");
    const std::string& text = layout->get_ref<const std::string&>();
    if (const std::string why = StageDataModel::ValidateLayout(text); !why.empty()) return Refuse("stageData: " + why);
    StageDataModel stage;
    stage.Decode(text);
    const MoveReplay::Outcome outcome = MoveReplay::Replay(stage, moves->get_ref<const std::string&>());
    if (!outcome.error.empty()) return Refuse("clearMoves: " + outcome.error);
    if (!outcome.cleared) return Refuse("clearMoves do not clear the stage");
    if (step->get<int64_t>() != outcome.stepScore) {
        return Refuse("clearStep " + step->dump() + " is not the " + std::to_string(outcome.stepScore) +
                      " steps the clearMoves take");
    }
    body.erase(FIELD_MOVES);
    return std::nullopt;
}

}  // namespace store::ClearProof
