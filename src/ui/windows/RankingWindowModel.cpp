// Leaderboard window.
#include "ui/windows/RankingWindowModel.h"

#include <algorithm>
#include <cctype>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/RankingListModel.h"

namespace {

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void RankingWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    if (engine::InputField* field = FieldOf(_nameInputField)) {
        field->onEndEdit.Add([this](const std::string& name) { _NameInputEndEdit(name); }, owner);
    }
    if (auto* button = _sendButton ? _sendButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.Add([this] { _OnClickSendButton(); }, owner);
    }
}

void RankingWindowModel::Show() {
    BaseWindowModel::Show();
    const SaveManager& save = _ctx.save;
    if (engine::InputField* field = FieldOf(_nameInputField)) field->SetTextWithoutNotify(save.PlayerName());
    // Only clears kept with their moves count: the backend replays them to check the total.
    _shownTotal = std::min(save.GetProvenTotalStepScore(), Define::MAX_TOTALL_STEP_SCORE);
    if (auto* text = _totalStepScore ? _totalStepScore->GetComponent<engine::Text>() : nullptr) {
        text->text = _shownTotal == 0 ? "-" : std::to_string(_shownTotal);
    }
    _SetupRankingList();
    if (auto* view = _sendButton ? _sendButton->GetComponent<CommonButtonView>() : nullptr)
        view->SetGrayout(_shownTotal == 0);
}

bool RankingWindowModel::IsLoading() const { return _loadingIcon && _loadingIcon->activeSelf(); }

engine::GameObject* RankingWindowModel::_Content() const {
    auto* scroll = _rankingScrollView ? _rankingScrollView->GetComponent<engine::ScrollRect>() : nullptr;
    return scroll && scroll->content() ? &scroll->content()->gameObject() : nullptr;
}

void RankingWindowModel::_SetupRankingList() {
    _EnabledButton(false);
    _rows.clear();
    if (engine::GameObject* content = _Content()) {
        for (const auto& child : content->children()) scene().Destroy(child.get());
        content->GetComponent<engine::RectTransform>()->SetHeight(0);
    }
    if (auto* scroll = _rankingScrollView ? _rankingScrollView->GetComponent<engine::ScrollRect>() : nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    if (_noDataText) _noDataText->SetActive(false);
    if (_loadingIcon) _loadingIcon->SetActive(true);
    _ctx.connection.GetBaseRanking(
        [this](const std::vector<ConnectionManager::BaseRanking>& list) { _GetRankingSuccess(list); },
        [this] { _GetRankingError(); }, &gameObject());
}

void RankingWindowModel::_GetRankingSuccess(const std::vector<ConnectionManager::BaseRanking>& rankingList) {
    if (_loadingIcon) _loadingIcon->SetActive(false);
    if (_noDataText) _noDataText->SetActive(rankingList.empty());
    engine::GameObject* content = _Content();
    if (content)
        content->GetComponent<engine::RectTransform>()->SetHeight(_LIST_HEIGHT *
                                                                  static_cast<float>(rankingList.size()));
    int32_t prevScore = 0;
    int rank = 0;
    for (size_t i = 0; i < rankingList.size(); ++i) {
        const ConnectionManager::BaseRanking& entry = rankingList[i];
        // Equal scores share a rank; the next different score takes its position number.
        if (entry.Score() != prevScore) rank = static_cast<int>(i) + 1;
        const bool isEven = (i + 1) % 2 == 0;
        _rows.push_back({rank, entry.Name(), entry.Score(),
                         !entry.Account().empty() && entry.Account() == _ctx.save.AccountObjectId()});
        if (content && _rankingListTemplate) {
            engine::GameObject& row =
                scene().Instantiate(_rankingListTemplate, content, {0, -_LIST_HEIGHT * static_cast<float>(i), 0});
            // Interface objects are placed by their anchored position.
            if (auto* rect = row.GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({0, -_LIST_HEIGHT * static_cast<float>(i)});
            if (auto* model = row.GetComponent<RankingListModel>())
                model->Setup(rank, entry.Name(), entry.Score(), isEven, entry.Account());
        }
        prevScore = entry.Score();
    }
    if (auto* scroll = _rankingScrollView ? _rankingScrollView->GetComponent<engine::ScrollRect>() : nullptr) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    _EnabledButton(true);
}

void RankingWindowModel::_GetRankingError() {
    if (_loadingIcon) _loadingIcon->SetActive(false);
    if (_noDataText) _noDataText->SetActive(true);
    _EnabledButton(true);
}

void RankingWindowModel::_NameInputEndEdit(const std::string& name) {
    SaveManager& save = _ctx.save;
    engine::InputField* field = FieldOf(_nameInputField);
    if (IsBlank(name)) {
        if (field) field->SetTextWithoutNotify(save.PlayerName());
        return;
    }
    const std::string converted = Proc::ConvertPlayerName(name);
    save.PlayerName(converted);
    if (field) field->SetTextWithoutNotify(converted);
}

void RankingWindowModel::_OnClickSendButton() {
    if (_ctx.save.GetProvenTotalStepScore() == 0) {
        _ctx.windows.Message(_ctx.texts.GetText("ranking_002"), MessageMode::ONE);
        return;
    }
    _EnabledButton(false);
    _ctx.connection.SendBaseRanking([this] { _EndSendRanking(); }, [this] { _EndSendRanking(); }, &gameObject());
}

void RankingWindowModel::_EndSendRanking() { _SetupRankingList(); }

void RankingWindowModel::_EnabledButton(bool f) {
    BaseWindowModel::_EnabledButton(f);
    if (auto* button = _sendButton ? _sendButton->GetComponent<engine::Button>() : nullptr) button->interactable = f;
}
