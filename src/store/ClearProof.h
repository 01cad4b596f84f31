// A new stage must come with the moves that clear it: the maker's recorded test play is replayed
// through the board rules before the stage is stored, so nobody can publish a stage that cannot
// be cleared.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace store {

struct ServiceError;

namespace ClearProof {

inline constexpr const char* FIELD_MOVES = "clearMoves";
inline constexpr const char* FIELD_STEP = "clearStep";

// Checks the "clearMoves" of a new "EditStage" body against its "stageData" and "clearStep" and
// takes the moves out of the body (they are not stored, so nobody downloads the solution). A body
// without moves passes only when acceptUnproven is set, and then without a "clearStep".
std::optional<ServiceError> Check(nlohmann::json& body, bool acceptUnproven);

}  // namespace ClearProof
}  // namespace store
