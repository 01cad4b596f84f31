// Leaderboard row.
#include "ui/windows/RankingListModel.h"

#include <algorithm>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"

// Fills one leaderboard row from plain values: Setup hands rank, name and score to their setters,
// then picks the background and the own-entry mark itself. Bind has to come first, since the
// setters write through _refs without a null check.
void RankingListModel::Bind(const Refs& refs) {
    engine::RequireRefs("RankingListModel", {{"backgroundImage", refs.backgroundImage},
                                             {"myMarkImage", refs.myMarkImage},
                                             {"rankText", refs.rankText},
                                             {"nameText", refs.nameText},
                                             {"scoreText", refs.scoreText}});
    _refs = refs;
}

void RankingListModel::Setup(int rank, const std::string& name, int32_t score, bool isEven,
                             const std::string& account) {
    SetRank(rank);
    SetName(name);
    SetScore(score);
    _refs.backgroundImage->color = isEven ? LIGHT_BROWN : DARK_BROWN;
    // An entry without an account is never marked; without the first test it would match a save
    // whose own id is empty too.
    _refs.myMarkImage->SetActive(!account.empty() && account == _ctx.save.AccountObjectId());
}

// Rank 3 is shown as "3.".
void RankingListModel::SetRank(int rank) { _refs.rankText->text = std::to_string(rank) + "."; }

void RankingListModel::SetName(const std::string& name) { _refs.nameText->text = name; }

void RankingListModel::SetScore(int32_t score) {
    _refs.scoreText->text = std::to_string(std::clamp(score, Define::STAGE_MAX_LEVEL, Define::MAX_TOTAL_STEP_SCORE));
}
