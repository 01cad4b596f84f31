// A leaderboard total must come with the moves that earn it: the best clear of every built-in
// stage is replayed through the board rules, and the total stored is the one the replays give.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/rules/RecordNames.h"
#include "core/rules/StageDataModel.h"
#include "store/Result.h"

namespace store {

struct ServiceError;

class RankingProof {
public:
    static constexpr const char* FIELD_MOVES = RecordNames::STAGE_MOVES;
    static constexpr const char* FIELD_SCORE = RecordNames::SCORE;

    // From the built-in stage list (the file the game ships); every level 1 to 100 must be there.
    static Result<std::shared_ptr<const RankingProof>, std::string> FromStageList(const std::string& text);

    // Takes "stageMoves" out of a "BaseRanking" body: the moves are checked, never stored.
    static std::optional<nlohmann::json> TakeMoves(nlohmann::json& body);

    // A body that sets "score" needs "stageMoves": an object from "1" ... "100" to move texts,
    // each clearing its stage. The replayed total (each stage's steps capped at 100) must equal a
    // sent score and becomes the body's "score".
    std::optional<ServiceError> Apply(nlohmann::json& body, const std::optional<nlohmann::json>& moves) const;

private:
    std::vector<StageDataModel> _stages;  // by level - 1
};

}  // namespace store
