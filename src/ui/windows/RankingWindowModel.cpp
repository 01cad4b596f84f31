// Leaderboard window.
#include "ui/windows/RankingWindowModel.h"

#include <algorithm>
#include <cctype>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/RankingListModel.h"

namespace {

// Runs the leaderboard window, from asking for the ranking to building its rows, keeping the
// player's name and sending the total. Show fills the name and total, then _SetupRankingList
// empties the list and requests the ranking, which is answered in _GetRankingSuccess or
// _GetRankingError. A sent score leads back to the same reload, whether it succeeded or failed.
// The buttons are off while a request runs, and the two ranking callbacks turn them on again.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void RankingWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("RankingWindowModel", {{"rankingScrollView", refs.rankingScrollView},
                                               {"rankingListTemplate", refs.rankingListTemplate},
                                               {"loadingIcon", refs.loadingIcon},
                                               {"noDataText", refs.noDataText},
                                               {"nameInputField", refs.nameInputField},
                                               {"nameNote", refs.nameNote},
                                               {"totalStepScore", refs.totalStepScore},
                                               {"sendButton", refs.sendButton}});
    _refs = refs;
}

void RankingWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.nameInputField->onEndEdit.Add([this](const std::string& name) { _NameInputEndEdit(name); }, owner);
    _refs.sendButton->Button().onClick.Add([this] { _OnClickSendButton(); }, owner);
}

void RankingWindowModel::Show() {
    BaseWindowModel::Show();
    const SaveManager& save = _ctx.save;
    _refs.nameInputField->SetTextWithoutNotify(save.PlayerName());
    // Only clears kept with their moves count: the backend replays them to check the total.
    _shownTotal = std::min(save.GetProvenTotalStepScore(), Define::MAX_TOTAL_STEP_SCORE);
    // A total of 0 means nothing can be sent, so it shows as "-" and greys the send button below.
    _refs.totalStepScore->text = _shownTotal == 0 ? "-" : std::to_string(_shownTotal);
    _SetupRankingList();
    // Greying is decided here only, not on a reload. _OnClickSendButton still tests for a zero
    // total and answers it with a message.
    _refs.sendButton->SetGrayout(_shownTotal == 0);
}

// The icon is the only record of a running ranking request, so both callbacks have to hide it.
bool RankingWindowModel::IsLoading() const { return _refs.loadingIcon->activeSelf(); }

engine::GameObject& RankingWindowModel::_Content() const { return _refs.rankingScrollView->content()->gameObject(); }

void RankingWindowModel::_SetupRankingList() {
    _EnabledButton(false);
    // Emptied together with the row objects, so Rows() reports no old entries while the new list
    // loads.
    _rows.clear();
    engine::GameObject& content = _Content();
    for (const auto& child : content.children()) scene().Destroy(child.get());
    content.GetComponent<engine::RectTransform>()->SetHeight(0);
    _refs.rankingScrollView->SetVerticalNormalizedPosition(1.0f);
    _refs.noDataText->SetActive(false);
    _refs.loadingIcon->SetActive(true);
    _ctx.connection.GetBaseRanking(
        [this](const std::vector<ConnectionManager::BaseRanking>& list) { _GetRankingSuccess(list); },
        [this] { _GetRankingError(); }, &gameObject());
}

void RankingWindowModel::_GetRankingSuccess(const std::vector<ConnectionManager::BaseRanking>& rankingList) {
    _refs.loadingIcon->SetActive(false);
    _refs.noDataText->SetActive(rankingList.empty());
    engine::GameObject& content = _Content();
    // Rows are placed by hand, so the content needs their full height: three rows make 210, at y
    // 0, -70 and -140.
    content.GetComponent<engine::RectTransform>()->SetHeight(LIST_HEIGHT * static_cast<float>(rankingList.size()));
    int32_t prevScore = 0;
    int rank = 0;
    // Only neighbours are compared, so the list must arrive with equal scores side by side. Scores
    // 50, 50, 40 get ranks 1, 1, 3.
    for (size_t i = 0; i < rankingList.size(); ++i) {
        const ConnectionManager::BaseRanking& entry = rankingList[i];
        // Equal scores share a rank; the next different score takes its position number.
        if (entry.Score() != prevScore) rank = static_cast<int>(i) + 1;
        const bool isEven = (i + 1) % 2 == 0;
        // The same own-entry test as in RankingListModel::Setup; the two must change together, or
        // Rows() and the visible mark disagree.
        _rows.push_back({rank, entry.Name(), entry.Score(),
                         !entry.Account().empty() && entry.Account() == _ctx.save.AccountObjectId()});
        const float y = -LIST_HEIGHT * static_cast<float>(i);
        engine::GameObject& row = scene().Instantiate(_refs.rankingListTemplate, &content, {0, y, 0});
        // Interface objects are placed by their anchored position.
        row.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
        row.GetComponent<RankingListModel>()->Setup(rank, entry.Name(), entry.Score(), isEven, entry.Account());
        prevScore = entry.Score();
    }
    // Set again because the content's height has changed since _SetupRankingList set the position.
    _refs.rankingScrollView->SetVerticalNormalizedPosition(1.0f);
    _EnabledButton(true);
}

// A failed request looks just like an empty ranking: no rows and the no-data text.
void RankingWindowModel::_GetRankingError() {
    _refs.loadingIcon->SetActive(false);
    _refs.noDataText->SetActive(true);
    _EnabledButton(true);
}

void RankingWindowModel::_NameInputEndEdit(const std::string& name) {
    SaveManager& save = _ctx.save;
    engine::InputField* field = _refs.nameInputField;
    // A blank or unusable name keeps the stored one; the note says what could not be kept.
    if (IsBlank(name) || !_refs.nameNote->Accepts(name)) {
        field->SetTextWithoutNotify(save.PlayerName());
        return;
    }
    save.SetPlayerName(name);
    // Read back from the save instead of repeating the input, so the field shows the name as it
    // was kept.
    field->SetTextWithoutNotify(save.PlayerName());
}

void RankingWindowModel::_OnClickSendButton() {
    const SaveManager& save = _ctx.save;
    if (save.GetProvenTotalStepScore() == 0) {
        // Every stage cleared, some before their moves were kept: name how many need a new clear.
        const size_t again = save.GetLevelsToClearAgain().size();
        // With no total at all the text is ranking_002. With a total but nothing proven, one level
        // to clear again picks ranking_004 and five pick ranking_003 with "5" filled in.
        const std::string message =
            save.GetTotalStepScore() > 0 && again > 0
                ? FormatText(_ctx.texts.GetText(again == 1 ? "ranking_004" : "ranking_003"), {std::to_string(again)})
                : _ctx.texts.GetText("ranking_002");
        _ctx.windows.Message(message, MessageMode::ONE);
        return;
    }
    _EnabledButton(false);
    // Success and failure share one handler. The buttons stay off through the reload it starts,
    // until the ranking callback turns them on.
    _ctx.connection.SendBaseRanking([this] { _EndSendRanking(); }, [this] { _EndSendRanking(); }, &gameObject());
}

void RankingWindowModel::_EndSendRanking() { _SetupRankingList(); }

void RankingWindowModel::_EnabledButton(bool isEnabled) {
    BaseWindowModel::_EnabledButton(isEnabled);
    _refs.sendButton->Button().interactable = isEnabled;
}
