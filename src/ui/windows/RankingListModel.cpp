// Leaderboard row.
#include "ui/windows/RankingListModel.h"

#include <algorithm>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"

namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

void RankingListModel::Setup(int rank, const std::string& name, int32_t score, bool isEven,
                             const std::string& account) {
    SetRank(rank);
    SetName(name);
    SetScore(score);
    if (auto* image = _backgroundImage ? _backgroundImage->GetComponent<engine::Image>() : nullptr) {
        image->color = isEven ? _LIGHT_BROWN : _DARK_BROWN;
    }
    if (_myMarkImage) _myMarkImage->SetActive(!account.empty() && account == _ctx.save.AccountObjectId());
}

void RankingListModel::SetRank(int rank) { SetText(_rankText, std::to_string(rank) + "."); }

void RankingListModel::SetName(const std::string& name) { SetText(_nameText, name); }

void RankingListModel::SetScore(int32_t score) {
    SetText(_scoreText, std::to_string(std::clamp(score, Define::STAGE_MAX_LEVEL, Define::MAX_TOTALL_STEP_SCORE)));
}
