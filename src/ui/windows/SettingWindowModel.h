// The settings window: the sound and vibration controls, reminders, the player's name, the
// language, and the ways to the review prompt, the maker's other apps, the credits and the account.
#pragma once

#include <string>

#include "ui/windows/BaseSettingWindowModel.h"

class SettingWindowModel : public BaseSettingWindowModel {
public:
    using BaseSettingWindowModel::BaseSettingWindowModel;

    // Scene references: the name field (an engine::InputField), the notification toggle (a
    // ToggleButtonModel), the six buttons and the version text.
    engine::GameObject* _playerNameInputField = nullptr;
    engine::GameObject* _notificationToggleButton = nullptr;
    engine::GameObject* _languageButton = nullptr;
    engine::GameObject* _reviewButton = nullptr;
    engine::GameObject* _recommendButton = nullptr;
    engine::GameObject* _creditButton = nullptr;
    engine::GameObject* _accountButton = nullptr;
    engine::GameObject* _versionText = nullptr;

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

    void _OnEndEditPlayerName(const std::string& text);
    void _OnClickNotificationToggleButton();
    void _OnClickLanguageButton();
    void _OnClickReviewButton();
    void _OnClickRecommendButton();
    void _OnClickCreditButton();
    void _OnClickAccountButton();
};
