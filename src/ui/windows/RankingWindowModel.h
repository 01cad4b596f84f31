// The leaderboard window: the best 100 totals with shared ranks, the player's own entry marked,
// the player's total, the name field and the send button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "online/ConnectionManager.h"
#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
class FieldRefusalNote;
namespace engine {
class InputField;
class ScrollRect;
class Text;
}  // namespace engine

class RankingWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    static constexpr float LIST_HEIGHT = 70.0f;

    // Scene references: the list (a scroll view whose content takes the rows), the row template
    // (carrying a RankingListModel), the loading icon, the no-data text, the name field, the
    // total's text and the send button.
    struct Refs {
        engine::ScrollRect* rankingScrollView = nullptr;
        engine::Template rankingListTemplate;
        engine::GameObject* loadingIcon = nullptr;
        engine::GameObject* noDataText = nullptr;
        engine::InputField* nameInputField = nullptr;
        FieldRefusalNote* nameNote = nullptr;  // refuses what the name cannot keep, says why
        engine::Text* totalStepScore = nullptr;
        CommonButtonView* sendButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Show() override;

    // What the list shows, for scripts: one entry per row in order.
    struct Row {
        int rank = 0;
        std::string name;
        int32_t score = 0;
        bool isMine = false;
    };
    const std::vector<Row>& Rows() const { return _rows; }
    bool IsLoading() const;
    // The player's total as shown (0 for "-").
    int32_t ShownTotal() const { return _shownTotal; }

protected:
    void _EnabledButton(bool isEnabled) override;

private:
    void _SetupRankingList();
    void _GetRankingSuccess(const std::vector<ConnectionManager::BaseRanking>& rankingList);
    void _GetRankingError();
    void _NameInputEndEdit(const std::string& name);
    void _OnClickSendButton();
    void _EndSendRanking();
    engine::GameObject& _Content() const;

    Refs _refs;

    std::vector<Row> _rows;
    int32_t _shownTotal = 0;
};
