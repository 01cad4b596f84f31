// The settings window: the sound rows it shares with the in-play menu, the reminder switch, the
// name field, the language button, four buttons and the version; the language window's two
// toggles; the review prompt's message under a row of stars and its OK button.
#include "app/scene/SettingWindowParts.h"

#include <string>

#include "app/scene/WindowBuild.h"
#include "core/rules/Define.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "looks/LookNames.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/LanguageWindowModel.h"
#include "ui/windows/ReviewWindowModel.h"
#include "ui/windows/SettingWindowModel.h"

namespace scene_parts {

using namespace ui_build;
using namespace window_build;
using engine::GameObject;
using engine::Vec2;

// Builds the settings, language and review windows, each along the same path. WindowRoot makes the
// window and its model, Panel gives it a body, Title and CloseButton hang on that body, and the
// contents follow. Pointers to the parts the model works with gather in a local Refs, which goes
// to Bind last, once each member has been filled. Tops are negative offsets from the panel's upper
// edge, written by hand, so moving a row means checking its neighbours and the panel height too.
void BuildSettingWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<SettingWindowModel>(ctx, canvas, "SettingWindow", field);
    GameObject& area = Panel(window, 1560);
    Title(ctx, area, "ui_setting_001");
    CloseButton(ctx, window, area);

    SettingWindowModel::Refs refs;
    // The step equals a row's height of 130, so the three sound rows sit flush at -170, -300 and
    // -430, and the reminder row at -560 continues the series.
    refs.sound = SoundRows(ctx, area, -170, 130);
    refs.notificationToggleButton = SwitchButton(ctx, SettingRow(ctx, area, "Notification", -560, "ui_setting_005"))
                                        .GetComponent<ToggleButtonModel>();
    // The reminder row ends at -690 and the name row starts at -740; the line lies between them.
    Divider(area, -710);

    GameObject& name = SettingRow(ctx, area, "PlayerName", -740, "ui_setting_006");
    GameObject& input = TextField(name, "Field", RIGHT, {-40, 0}, {400, 100});
    refs.playerNameInputField = input.GetComponent<engine::InputField>();
    refs.playerNameInputField->characterLimit = Define::MAX_NAME_LENGTH;
    // The name row ends at -870, right where this note starts. The note ends at -920, which leaves
    // 30 before the language button.
    engine::Text& note = AddLocalizedText(ctx, Node(area, "PlayerNameNote", TOP, {0, -870}, {CONTENT_WIDTH - 80, 50}),
                                          "ui_setting_007", 34, INK);
    note.alignment = engine::Text::Alignment::MIDDLE_RIGHT;
    // The key matches the one given to the text above; change both together.
    refs.playerNameNote =
        &note.gameObject().AddComponent<FieldRefusalNote>(ctx, FieldRefusalNote::RULE::NAME, "ui_setting_007");
    refs.playerNameNote->Bind({.field = refs.playerNameInputField, .noteText = &note});

    const Vec2 wide{CONTENT_WIDTH - 80, BUTTON_HEIGHT};
    refs.languageButton = &ButtonOf(
        AddCommonButton(ctx, area, "Language", TOP, {0, -950}, wide, LookNames::UI_BUTTON, "ui_setting_008", INK));
    // Two buttons of 370 centred at -195 and 195 span -380 to 380 with a gap of 20. The rows are
    // 160 apart, so 20 also separates them vertically.
    const Vec2 half{370, BUTTON_HEIGHT};
    // Each entry holds the address of a member of refs, so the loop can write the new button
    // straight into it. Bind therefore has to wait until the loop is done.
    const struct {
        const char* name;
        Vec2 position;
        const char* key;
        engine::Button** ref;
    } buttons[] = {{"Review", {-195, -1110}, "ui_setting_009", &refs.reviewButton},
                   {"Recommend", {195, -1110}, "ui_setting_010", &refs.recommendButton},
                   {"Credit", {-195, -1270}, "ui_setting_011", &refs.creditButton},
                   {"Account", {195, -1270}, "ui_setting_012", &refs.accountButton}};
    for (const auto& b : buttons) {
        *b.ref = &ButtonOf(
            AddCommonButton(ctx, area, b.name, TOP, b.position, half, LookNames::UI_BUTTON_BROWN, b.key, CREAM));
    }

    // Starts empty. It reaches 110 above the panel's bottom, while the last button row ends at 150
    // (1560 - 1270 - 140).
    refs.versionText = &AddText(Node(area, "Version", BOTTOM, {0, 50}, {CONTENT_WIDTH, 60}), "", 36, INK);
    window.Bind(refs);
}

void BuildLanguageWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<LanguageWindowModel>(ctx, canvas, "LanguageWindow", field);
    GameObject& area = Panel(window, 640);
    Title(ctx, area, "ui_language_001");
    CloseButton(ctx, window, area);
    LanguageWindowModel::Refs refs;
    const struct {
        const char* name;
        const char* key;
        float top;
        ToggleButtonModel** ref;
    } toggles[] = {{"English", "ui_language_002", -190, &refs.enToggleButton},
                   {"Japanese", "ui_language_003", -370, &refs.jaToggleButton}};
    // The buttons cover -190 to -330 and -370 to -510, a gap of 40. Both are created in the same
    // look; which language is on is not decided here.
    for (const auto& t : toggles) {
        GameObject& button = AddCommonButton(ctx, area, t.name, TOP, {0, t.top}, {CONTENT_WIDTH - 80, BUTTON_HEIGHT},
                                             LookNames::UI_BUTTON, t.key, INK);
        auto& toggle = button.AddComponent<ToggleButtonModel>(LookNames::UI_BUTTON, LookNames::UI_BUTTON_GRAY);
        *t.ref = &toggle;
    }
    window.Bind(refs);
}

void BuildReviewWindow(GameContext& ctx, GameObject& canvas, GameObject*& field) {
    auto& window = WindowRoot<ReviewWindowModel>(ctx, canvas, "ReviewWindow", field);
    GameObject& area = Panel(window, 880);
    Title(ctx, area, "ui_review_001");
    CloseButton(ctx, window, area);
    // The offsets come out as -220, -110, 0, 110 and 220, so the row is centred and the 96 wide
    // stars stand 14 apart.
    for (int i = 0; i < 5; ++i) {
        GameObject& star =
            Node(area, "Star" + std::to_string(i + 1), TOP, {(static_cast<float>(i) - 2.0f) * 110.0f, -160}, {96, 96});
        AddImage(star, LookNames::UI_STAR).raycastTarget = false;
    }
    ReviewWindowModel::Refs refs;
    // The box runs from -290 to -670, exactly where the OK button begins: 880 - 70 - 140 = 670. A
    // taller message box or button needs a taller panel.
    refs.messageText = &AddText(Node(area, "Message", TOP, {0, -290}, {CONTENT_WIDTH, 380}), "", BODY_SIZE, INK,
                                engine::Text::Alignment::UPPER_CENTER);
    // The null key leaves the label as empty plain text with no language lookup. The model
    // receives the common button view here, not the engine button.
    refs.okButton = CommonViewOf(AddCommonButton(ctx, area, "Ok", BOTTOM, {0, BOTTOM_MARGIN}, {560, BUTTON_HEIGHT},
                                                 LookNames::UI_BUTTON, nullptr, INK));
    window.Bind(refs);
}

}  // namespace scene_parts
