// Settings window.
#include "ui/windows/SettingWindowModel.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/ReviewWindowModel.h"

namespace {

using WINDOW = WindowId;

void OnClick(engine::GameObject* object, engine::GameObject* owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), owner);
}

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

ToggleButtonModel* ToggleOf(engine::GameObject* object) {
    return object ? object->GetComponent<ToggleButtonModel>() : nullptr;
}

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

std::string SettingWindowModel::VersionText() { return std::string("ver.") + VANTILE_VERSION; }

void SettingWindowModel::OnCreate() {
    BaseSettingWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    if (engine::InputField* field = FieldOf(_playerNameInputField)) {
        field->onEndEdit.Add([this](const std::string& text) { _OnEndEditPlayerName(text); }, owner);
    }
    OnClick(_notificationToggleButton, owner, [this] { _OnClickNotificationToggleButton(); });
    OnClick(_languageButton, owner, [this] { _OnClickLanguageButton(); });
    OnClick(_reviewButton, owner, [this] { _OnClickReviewButton(); });
    OnClick(_recommendButton, owner, [this] { _OnClickRecommendButton(); });
    OnClick(_creditButton, owner, [this] { _OnClickCreditButton(); });
    OnClick(_accountButton, owner, [this] { _OnClickAccountButton(); });
    if (auto* version = _versionText ? _versionText->GetComponent<engine::Text>() : nullptr)
        version->text = VersionText();
}

void SettingWindowModel::Show() {
    BaseSettingWindowModel::Show();
    const SaveManager& save = _ctx.save;
    if (engine::InputField* field = FieldOf(_playerNameInputField)) field->SetTextWithoutNotify(save.PlayerName());
    if (ToggleButtonModel* toggle = ToggleOf(_notificationToggleButton)) toggle->SetState(save.IsNotification());
}

SettingWindowModel::Shown SettingWindowModel::GetShown() const {
    Shown shown;
    auto value = [](engine::GameObject* object) {
        const auto* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->value() : 0.0f;
    };
    shown.bgm = value(_bgmSlider);
    shown.se = value(_seSlider);
    const ToggleButtonModel* vibration = ToggleOf(_vibrationToggleButton);
    shown.vibration = vibration && vibration->IsOn();
    const ToggleButtonModel* notification = ToggleOf(_notificationToggleButton);
    shown.notification = notification && notification->IsOn();
    if (const engine::InputField* field = FieldOf(_playerNameInputField)) shown.name = field->text();
    return shown;
}

void SettingWindowModel::_OnEndEditPlayerName(const std::string& text) {
    SaveManager& save = _ctx.save;
    engine::InputField* field = FieldOf(_playerNameInputField);
    if (IsBlank(text)) {
        if (field) field->SetTextWithoutNotify(save.PlayerName());
        return;
    }
    // Kept as the file keeps it, so the field, the running game and the next start agree.
    const std::string name = Proc::ConvertPlayerName(text);
    save.PlayerName(name);
    if (field) field->SetTextWithoutNotify(name);
}

void SettingWindowModel::_OnClickNotificationToggleButton() {
    SaveManager& save = _ctx.save;
    const bool on = !save.IsNotification();
    save.IsNotification(on);
    if (ToggleButtonModel* toggle = ToggleOf(_notificationToggleButton)) toggle->SetState(on);
}

void SettingWindowModel::_OnClickLanguageButton() { _ctx.windows.Show(WINDOW::LANGUAGE); }

void SettingWindowModel::_OnClickReviewButton() {
    engine::GameObject* window = _ctx.windows.Show(WINDOW::REVIEW);
    if (auto* review = window ? window->GetComponent<ReviewWindowModel>() : nullptr)
        review->Setup(ReviewWindowModel::MODE::NORMAL);
}

void SettingWindowModel::_OnClickRecommendButton() {
    _ctx.windows.Message(_ctx.texts.GetText("recommend_001"), MessageMode::ONE,
                         [this] { engine::PlatformServices::OpenUrl(_ctx.texts.GetText("url_android_campany")); });
}

void SettingWindowModel::_OnClickCreditButton() { _ctx.windows.Show(WINDOW::CREDIT); }

void SettingWindowModel::_OnClickAccountButton() { _ctx.windows.Show(WINDOW::ACCOUNT); }
