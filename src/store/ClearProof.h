// A new stage must come with the moves that clear it: the maker's recorded test play is replayed
// through the board rules before the stage is stored, so nobody can publish a stage that cannot
// be cleared.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/rules/RecordNames.h"

namespace store {

struct ServiceError;

namespace ClearProof {

inline constexpr const char* FIELD_MOVES = RecordNames::CLEAR_MOVES;
inline constexpr const char* FIELD_STEP = "clearStep";

// Takes "clearMoves" out of a new "EditStage" body: the moves are checked, never stored, so nobody
// downloads a stage's solution.
std::optional<nlohmann::json> TakeMoves(nlohmann::json& body);

// Replays the moves on the body's "stageData": they must clear it, in exactly "clearStep" steps.
// A body without moves passes only when acceptUnproven is set, and then without a "clearStep".
std::optional<ServiceError> Check(const nlohmann::json& body, const std::optional<nlohmann::json>& moves,
                                  bool acceptUnproven);

}  // namespace ClearProof
}  // namespace store
