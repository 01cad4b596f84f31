// The language window: one toggle for English and one for Japanese.
#pragma once

#include "texts/LocalizedManager.h"
#include "ui/windows/BaseWindowModel.h"

class LanguageWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references: two buttons carrying a ToggleButtonModel that stays pressable when on,
    // so choosing the current language again refreshes the texts.
    engine::GameObject* _enToggleButton = nullptr;
    engine::GameObject* _jaToggleButton = nullptr;

    void OnCreate() override;
    // The base show, then the toggles show the current language.
    void Show() override;

    void _SetupToggleButton();
    // Switches the language (every text that follows it changes at once) and the toggles.
    void _OnClickToggleButton(LocalizedManager::CODE code);
};
