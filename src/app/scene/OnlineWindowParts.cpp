// The account window (the id, its copy button, the deletion button) and the deletion window
// (the warning, the code to type, its field, the delete button). The leaderboard window: help lines, the list in an
// inset well with its loading icon and no-data text, the name field, the player's total and the send button; one row
// template.
#include "app/scene/OnlineWindowParts.h"

#include "app/scene/UiBuild.h"
#include "app/scene/WindowBuild.h"
#include "core/rules/Define.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "looks/LookNames.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/AccountDeleteWindowModel.h"
#include "ui/windows/AccountWindowModel.h"
#include "ui/windows/LoadingWindowModel.h"
#include "ui/windows/RankingListModel.h"
#include "ui/windows/RankingWindowModel.h"

namespace scene_parts {

using namespace ui_build;
using namespace window_build;
using engine::GameObject;
using engine::Vec2;

namespace {

// Width of a row and of the scrolling content. The well around them is 20 wider, so the centred
// content keeps 10 units free on either side.
constexpr float LIST_WIDTH = 800.0f;
constexpr engine::Color ROW_INK{1.0f, 0.96f, 0.86f, 1.0f};
constexpr engine::Color MARK{1.0f, 0.84f, 0.3f, 1.0f};

// Makes one detached leaderboard row with its model already bound. The texts start empty, and the
// row carries no player's data until its model is given some.
std::unique_ptr<GameObject> RankingRow(GameContext& ctx, engine::Scene& s) {
    auto row = s.CreateDetached("Row");
    // The height comes from the window model's own constant, so rows and any stacking based on
    // that constant keep the same step.
    row->AddComponent<engine::RectTransform>().Place(TOP, {}, {LIST_WIDTH, RankingWindowModel::LIST_HEIGHT});
    auto& model = row->AddComponent<RankingListModel>(ctx);
    RankingListModel::Refs refs;
    refs.backgroundImage = &AddImage(Fill(*row, "Background"), LookNames::UI_WHITE, RankingListModel::DARK_BROWN);
    refs.backgroundImage->raycastTarget = false;
    // Anchored to the left edge at mid height, like the rank and the name, while the score is
    // anchored to the right edge. A change of LIST_WIDTH therefore moves the score and leaves the
    // others in place.
    GameObject& mark = Node(*row, "MyMark", {0, 0.5f}, {30, 0}, {44, 44});
    AddImage(mark, LookNames::UI_STAR, MARK).raycastTarget = false;
    refs.myMarkImage = &mark;
    // Rank and score are aligned right so that numbers of different length line up by their last
    // digit down the list; the name is aligned left.
    refs.rankText = &AddText(Node(*row, "Rank", {0, 0.5f}, {120, 0}, {110, 60}), "", 38, ROW_INK,
                             engine::Text::Alignment::MIDDLE_RIGHT);
    refs.nameText = &FitOneLine(AddText(Node(*row, "Name", {0, 0.5f}, {390, 0}, {400, 60}), "", 38, ROW_INK,
                                        engine::Text::Alignment::MIDDLE_LEFT));
    refs.scoreText = &AddText(Node(*row, "Score", {1, 0.5f}, {-90, 0}, {160, 60}), "", 38, ROW_INK,
                              engine::Text::Alignment::MIDDLE_RIGHT);
    model.Bind(refs);
    return row;
}

}  // namespace

void BuildRankingWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    // WindowRoot creates the object, fills `field` and returns the model. The parts then go on the
    // panel, and the refs are bound last, once the list, the fields and the button they point to
    // exist.
    auto& window = WindowRoot<RankingWindowModel>(ctx, canvas, "RankingWindow", field);
    GameObject& area = Panel(window, 1640);
    Title(ctx, area, "ui_ranking_001");
    CloseButton(ctx, window, area);
    AddLocalizedText(ctx, Node(area, "Help", TOP, {0, -180}, {CONTENT_WIDTH, 110}), "ui_ranking_002", 36, INK);
    AddLocalizedText(ctx, Node(area, "ProvenHelp", TOP, {0, -285}, {CONTENT_WIDTH, 120}), "ui_ranking_007", 28, INK);

    GameObject& list = Node(area, "List", TOP, {0, -420}, {LIST_WIDTH + 20, 660});
    AddImage(list, LookNames::UI_PANEL_INNER);
    auto& scroll = list.AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    // Starts with no height and hangs from the top of the well, so there is nothing to scroll
    // until it is made taller for its rows.
    GameObject& content = Node(list, "Content", TOP, {}, {LIST_WIDTH, 0});
    scroll.SetContent(&RectOf(content));
    RankingWindowModel::Refs refs;
    refs.rankingScrollView = &scroll;
    // Wraps RankingRow to supply the context, which is held by reference and must outlive the
    // template.
    refs.rankingListTemplate = [&ctx](engine::Scene& s) { return RankingRow(ctx, s); };

    // The icon and the no-data text belong to the well, not to the scrolling content, so they stay
    // centred when the list moves and are not among the rows if those are cleared. Both start
    // hidden.
    GameObject& loading = Node(list, "Loading", CENTRE, {}, {140, 140});
    AddImage(loading, LookNames::UI_LOADING, INK).raycastTarget = false;
    loading.AddComponent<LoadingIconView>(loading);
    loading.SetActive(false);
    refs.loadingIcon = &loading;
    GameObject& noData = Node(list, "NoData", CENTRE, {}, {LIST_WIDTH, 120});
    AddLocalizedText(ctx, noData, "ui_ranking_003", BODY_SIZE, INK);
    noData.SetActive(false);
    refs.noDataText = &noData;

    GameObject& name = SettingRow(ctx, area, "PlayerName", -1120, "ui_ranking_004");
    // The name field has to exist before the note below, which is given a pointer to it.
    refs.nameInputField = TextField(name, "Field", RIGHT, {-40, 0}, {400, 100}).GetComponent<engine::InputField>();
    refs.nameInputField->characterLimit = Define::MAX_NAME_LENGTH;
    // The note hangs on the panel, not on the name row. Its place at -1236 is chosen between the
    // rows at -1120 and -1250, so shifting either row means shifting the note by hand.
    refs.nameNote =
        &RefusalNote(ctx, area, "PlayerNameNote", {0, -1236}, FieldRefusalNote::RULE::NAME, refs.nameInputField);
    GameObject& total = SettingRow(ctx, area, "Total", -1250, "ui_ranking_005");
    // The dash stands until a total is written, so an unknown total is not mistaken for 0.
    refs.totalStepScore = &AddText(Node(total, "Value", RIGHT, {-40, 0}, {300, 100}), "-", 54, INK,
                                   engine::Text::Alignment::MIDDLE_RIGHT);

    refs.sendButton = CommonViewOf(AddCommonButton(ctx, area, "Send", BOTTOM, {0, BOTTOM_MARGIN}, {560, BUTTON_HEIGHT},
                                                   LookNames::UI_BUTTON, "ui_ranking_006", INK));
    window.Bind(refs);
}

// The top offsets add up row by row, so a change of one height moves those below: the label at 170
// is 60 high and 20 follows, giving 250 for the id; 250 + 80 + 20 = 350 for the copy button; 350 +
// 110 + 10 = 470 for the confirmation.
void BuildAccountWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<AccountWindowModel>(ctx, canvas, "AccountWindow", field);
    GameObject& area = Panel(window, 760);
    Title(ctx, area, "ui_account_001");
    CloseButton(ctx, window, area);
    AddLocalizedText(ctx, Node(area, "Label", TOP, {0, -170}, {CONTENT_WIDTH, 60}), "ui_account_002", 40, INK);
    AccountWindowModel::Refs refs;
    refs.accountIdText = &AddText(Node(area, "AccountId", TOP, {0, -250}, {CONTENT_WIDTH, 80}), "", BODY_SIZE, INK);
    refs.copyButton = &ButtonOf(
        AddCommonButton(ctx, area, "Copy", TOP, {0, -350}, {360, 110}, LookNames::UI_BUTTON, "ui_account_009", INK));
    // The confirmation starts hidden and ignores touches, so it cannot get in the way of a press
    // when it appears. Its place is reserved, so showing it shifts nothing.
    GameObject& copied = Node(area, "Copied", TOP, {0, -470}, {CONTENT_WIDTH, 50});
    AddLocalizedText(ctx, copied, "ui_account_010", 34, PaletteColor(Palette::DarkPink())).raycastTarget = false;
    copied.SetActive(false);
    refs.copiedText = &copied;
    // The ref keeps the whole object rather than its Button, so its label, position and visibility
    // can be reached too. No text key is given here, unlike for Delete.
    refs.restoreButton = &AddCommonButton(ctx, area, "Restore", BOTTOM, {-205, BOTTOM_MARGIN}, {380, BUTTON_HEIGHT},
                                          LookNames::UI_BUTTON, nullptr, INK);
    refs.deleteButton = &ButtonOf(AddCommonButton(ctx, area, "Delete", BOTTOM, {0, BOTTOM_MARGIN}, {560, BUTTON_HEIGHT},
                                                  LookNames::UI_BUTTON_PINK, "ui_account_003", WHITE));
    window.Bind(refs);
}

// Laid out downwards like the account window, with gaps of 20: the warning 150 + 560 + 20 = 730,
// the request 730 + 120 + 20 = 870, the code 870 + 110 + 20 = 1000 for the field. A longer warning
// needs the rest moved and the panel's 1380 checked.
void BuildAccountDeleteWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<AccountDeleteWindowModel>(ctx, canvas, "AccountDeleteWindow", field);
    GameObject& area = Panel(window, 1380);
    Title(ctx, area, "ui_account_004");
    CloseButton(ctx, window, area);
    AddLocalizedText(ctx, Node(area, "Warning", TOP, {0, -150}, {CONTENT_WIDTH, 560}), "ui_account_005", 40, INK);
    AddLocalizedText(ctx, Node(area, "Ask", TOP, {0, -730}, {CONTENT_WIDTH, 120}), "ui_account_006", 40, INK);
    AccountDeleteWindowModel::Refs refs;
    // Empty when built; the code to copy by hand is written here, large at size 90, straight above
    // the field it is typed into.
    refs.passcodeText = &AddText(Node(area, "Passcode", TOP, {0, -870}, {CONTENT_WIDTH, 110}), "", 90, INK);
    refs.passcodeInputField =
        TextField(area, "PasscodeField", TOP, {0, -1000}, {400, 110}).GetComponent<engine::InputField>();
    // A code of more than 8 characters could not be typed in full, so this limit has to change
    // along with the length of the code shown above.
    refs.passcodeInputField->characterLimit = 8;
    // Kept as the button's view, as with Send in the leaderboard window, whereas the account
    // window keeps the plain Button of its Delete.
    refs.deleteButton =
        CommonViewOf(AddCommonButton(ctx, area, "Delete", BOTTOM, {0, BOTTOM_MARGIN}, {560, BUTTON_HEIGHT},
                                     LookNames::UI_BUTTON_PINK, "ui_account_007", WHITE));
    window.Bind(refs);
}

}  // namespace scene_parts
