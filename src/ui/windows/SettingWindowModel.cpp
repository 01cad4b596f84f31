// Settings window.
#include "ui/windows/SettingWindowModel.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/ReviewWindowModel.h"

namespace {

using WINDOW = WindowId;

// Runs the settings window on top of the sound rows of its base class. Show copies the stored name
// and notification choice into the controls, and each edit is written to the save at once, so
// there is no apply step. The other buttons open further windows or a message. GetShown reports
// what the controls show at that moment.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string SettingWindowModel::VersionText() { return std::string("ver.") + VANTILE_VERSION; }

void SettingWindowModel::Bind(const Refs& refs) {
    // The base class takes the sound rows through its own call; the list below names only the
    // references this window adds.
    _BindSound(refs.sound);
    engine::RequireRefs("SettingWindowModel", {{"playerNameInputField", refs.playerNameInputField},
                                               {"playerNameNote", refs.playerNameNote},
                                               {"notificationToggleButton", refs.notificationToggleButton},
                                               {"languageButton", refs.languageButton},
                                               {"reviewButton", refs.reviewButton},
                                               {"recommendButton", refs.recommendButton},
                                               {"creditButton", refs.creditButton},
                                               {"accountButton", refs.accountButton},
                                               {"versionText", refs.versionText}});
    _refs = refs;
}

void SettingWindowModel::OnCreate() {
    // Bind must have run by now, since the lines below use the references without a null check.
    BaseSettingWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.playerNameInputField->onEndEdit.Add([this](const std::string& text) { _OnEndEditPlayerName(text); }, owner);
    _refs.notificationToggleButton->Button().onClick.Add([this] { _OnClickNotificationToggleButton(); }, owner);
    _refs.languageButton->onClick.Add([this] { _OnClickLanguageButton(); }, owner);
    _refs.reviewButton->onClick.Add([this] { _OnClickReviewButton(); }, owner);
    _refs.recommendButton->onClick.Add([this] { _OnClickRecommendButton(); }, owner);
    _refs.creditButton->onClick.Add([this] { _OnClickCreditButton(); }, owner);
    _refs.accountButton->onClick.Add([this] { _OnClickAccountButton(); }, owner);
    _refs.versionText->text = VersionText();
}

void SettingWindowModel::Show() {
    BaseSettingWindowModel::Show();
    const SaveManager& save = _ctx.save;
    _refs.playerNameInputField->SetTextWithoutNotify(save.PlayerName());
    _refs.notificationToggleButton->SetState(save.IsNotification());
}

// Reads the controls and not the save, so the result is what the player sees, even if the two
// should differ.
SettingWindowModel::Shown SettingWindowModel::GetShown() const {
    Shown shown;
    const SoundRefs& sound = _Sound();
    shown.bgm = sound.bgmSlider->value();
    shown.se = sound.seSlider->value();
    shown.vibration = sound.vibrationToggleButton->IsOn();
    shown.notification = _refs.notificationToggleButton->IsOn();
    shown.name = _refs.playerNameInputField->text();
    return shown;
}

void SettingWindowModel::_OnEndEditPlayerName(const std::string& text) {
    SaveManager& save = _ctx.save;
    engine::InputField* field = _refs.playerNameInputField;
    // A blank or unusable name keeps the stored one; the note says what could not be kept.
    if (IsBlank(text) || !_refs.playerNameNote->Accepts(text)) {
        field->SetTextWithoutNotify(save.PlayerName());
        return;
    }
    // Kept as the file keeps it, so the field, the running game and the next start agree.
    const std::string name = Proc::ConvertPlayerName(text);
    save.SetPlayerName(name);
    // Shows the converted name, not the typed one, so field and save hold the same string.
    field->SetTextWithoutNotify(name);
}

void SettingWindowModel::_OnClickNotificationToggleButton() {
    SaveManager& save = _ctx.save;
    // The new state comes from the save, not from the button. The button is then set to match, so
    // it cannot drift from the stored choice.
    const bool on = !save.IsNotification();
    save.SetNotification(on);
    _refs.notificationToggleButton->SetState(on);
}

void SettingWindowModel::_OnClickLanguageButton() { _ctx.windows.Show(WINDOW::LANGUAGE); }

void SettingWindowModel::_OnClickReviewButton() {
    // Setup follows the showing and fills in the message and the button label. If no model comes
    // back, there is nothing to set up. NORMAL leaves out the milestone sentence, as the player
    // asked for the prompt here.
    if (auto* review = _ctx.windows.ShowModel<ReviewWindowModel>(WINDOW::REVIEW))
        review->Setup(ReviewWindowModel::MODE::NORMAL);
}

void SettingWindowModel::_OnClickRecommendButton() {
    // The page opens only when the message's action runs, not on the click itself. The address is
    // looked up at that moment too, through this window, which therefore has to exist until then.
    _ctx.windows.Message(_ctx.texts.GetText("recommend_001"), MessageMode::ONE,
                         [this] { engine::PlatformServices::OpenUrl(_ctx.texts.GetText("url_android_campany")); });
}

void SettingWindowModel::_OnClickCreditButton() { _ctx.windows.Show(WINDOW::CREDIT); }

void SettingWindowModel::_OnClickAccountButton() { _ctx.windows.Show(WINDOW::ACCOUNT); }
