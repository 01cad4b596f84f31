// The replay check of leaderboard totals.
#include "store/RankingProof.h"

#include <algorithm>

#include "core/rules/BuiltinStageList.h"
#include "core/rules/Define.h"
#include "core/rules/MoveReplay.h"
#include "store/RecordService.h"

namespace store {

namespace {

// Every refusal of the proof goes out as VALIDATION_FAILED, with the reason in the message.
ServiceError Refuse(const std::string& why) { return ServiceError{ServiceCode::VALIDATION_FAILED, why}; }

}  // namespace

// Decodes each listed layout straight into its slot and answers an error text at the first one
// that fails, so a RankingProof handed out holds a decoded layout for each level.
Result<std::shared_ptr<const RankingProof>, std::string> RankingProof::FromStageList(const std::string& text) {
    auto proof = std::make_shared<RankingProof>();
    proof->_stages.resize(Define::STAGE_MAX_LEVEL);
    std::vector<bool> seen(Define::STAGE_MAX_LEVEL, false);
    for (const BuiltinStageList::Stage& stage : BuiltinStageList::Parse(text)) {
        // Level 1 lands in slot 0; the index relies on Parse giving levels from 1 to
        // STAGE_MAX_LEVEL.
        const size_t i = static_cast<size_t>(stage.level - 1);
        if (!proof->_stages[i].Decode(stage.layout).ok()) {
            return std::string("stage ") + std::to_string(stage.level) + " of the stage list does not decode";
        }
        seen[i] = true;
    }
    // The lowest level never seen is the one named: a first gap at index 4 reads "lacks stage 5".
    const auto missing = std::find(seen.begin(), seen.end(), false);
    if (missing != seen.end()) {
        return std::string("the stage list lacks stage ") + std::to_string(missing - seen.begin() + 1);
    }
    return std::shared_ptr<const RankingProof>(std::move(proof));
}

std::optional<nlohmann::json> RankingProof::TakeMoves(nlohmann::json& body) {
    if (!body.is_object()) return std::nullopt;
    const auto it = body.find(FIELD_MOVES);
    if (it == body.end()) return std::nullopt;
    // Moved out before the erase, which makes the iterator invalid.
    nlohmann::json moves = std::move(*it);
    body.erase(it);
    return moves;
}

std::optional<ServiceError> RankingProof::Apply(nlohmann::json& body,
                                                const std::optional<nlohmann::json>& moves) const {
    const auto score = body.find(FIELD_SCORE);
    if (!moves) {
        if (score == body.end()) return std::nullopt;
        return Refuse("score needs the stageMoves that give it");
    }
    if (!moves->is_object()) return Refuse("stageMoves must be an object from \"1\" ... \"100\" to move texts");
    for (const auto& entry : moves->items()) {
        const std::string& key = entry.key();
        // The tests run in this order for std::stoi: by then the key is one to three digits, so it
        // can neither throw nor overflow. "07" fails on its leading zero, since the lookup below
        // uses "7".
        const bool isLevel = !key.empty() && key.size() <= 3 && key[0] != '0' &&
                             std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                             std::stoi(key) <= Define::STAGE_MAX_LEVEL;
        if (!isLevel) return Refuse("stageMoves: \"" + key + "\" is not a built-in stage");
    }
    int64_t total = 0;
    for (int level = 1; level <= Define::STAGE_MAX_LEVEL; ++level) {
        const std::string key = std::to_string(level);
        const auto it = moves->find(key);
        if (it == moves->end()) return Refuse("stageMoves lacks stage " + key);
        if (!it->is_string()) return Refuse("stageMoves " + key + " must be a text of L U R D S B");
        const MoveReplay::Outcome outcome =
            MoveReplay::Replay(_stages[static_cast<size_t>(level - 1)], it->get_ref<const std::string&>());
        if (!outcome.error.empty()) return Refuse("stageMoves " + key + ": " + outcome.error);
        if (!outcome.cleared) return Refuse("stageMoves " + key + " do not clear the stage");
        // Only the sum is capped: with a cap of 100, a clear in 130 steps adds 100 and one in 12
        // adds 12.
        total += std::min(outcome.stepScore, Define::MAX_STAGE_STEP_SCORE);
    }
    // The integer test comes first because get would throw on a text. A body without a score
    // passes and receives the total below.
    if (score != body.end() && (!score->is_number_integer() || score->get<int64_t>() != total)) {
        return Refuse("score " + score->dump() + " is not the " + std::to_string(total) + " steps the stageMoves take");
    }
    body[FIELD_SCORE] = total;
    return std::nullopt;
}

}  // namespace store
