// The settings window: the sound and vibration controls, reminders, the player's name, the
// language, and the ways to the review prompt, the maker's other apps, the credits and the account.
#pragma once

#include <string>

#include "ui/windows/BaseSettingWindowModel.h"

namespace engine {
class InputField;
class Text;
}
class FieldRefusalNote;

class SettingWindowModel : public BaseSettingWindowModel {
public:
    using BaseSettingWindowModel::BaseSettingWindowModel;

    // Scene references: the sound rows, the name field, the notification toggle, the five
    // buttons and the version text.
    struct Refs {
        SoundRefs sound;
        engine::InputField* playerNameInputField = nullptr;
        FieldRefusalNote* playerNameNote = nullptr;  // refuses what the name cannot keep, says why
        ToggleButtonModel* notificationToggleButton = nullptr;
        engine::Button* languageButton = nullptr;
        engine::Button* reviewButton = nullptr;
        engine::Button* recommendButton = nullptr;
        engine::Button* creditButton = nullptr;
        engine::Button* accountButton = nullptr;
        engine::Text* versionText = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    // What the controls show now, for scripts and tests.
    struct Shown {
        float bgm = 0.0f;
        float se = 0.0f;
        bool vibration = false;
        bool notification = false;
        std::string name;
    };

    void OnCreate() override;
    // The base show; then the stored name and the notification switch.
    void Show() override;
    Shown GetShown() const;

    // "ver." and the application's version.
    static std::string VersionText();

private:
    void _OnEndEditPlayerName(const std::string& text);
    void _OnClickNotificationToggleButton();
    void _OnClickLanguageButton();
    void _OnClickReviewButton();
    void _OnClickRecommendButton();
    void _OnClickCreditButton();
    void _OnClickAccountButton();

    Refs _refs;
};
