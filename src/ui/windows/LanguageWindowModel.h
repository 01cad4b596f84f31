// The language window: one toggle for English and one for Japanese.
#pragma once

#include "texts/LocalizedManager.h"
#include "ui/windows/BaseWindowModel.h"

class ToggleButtonModel;

class LanguageWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references: two toggles that stay pressable when on, so choosing the current
    // language again refreshes the texts.
    struct Refs {
        ToggleButtonModel* enToggleButton = nullptr;
        ToggleButtonModel* jaToggleButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    // The base show, then the toggles show the current language.
    void Show() override;

private:
    void _SetupToggleButton();
    // Switches the language (every text that follows it changes at once) and the toggles.
    void _OnClickToggleButton(LocalizedManager::CODE code);

    Refs _refs;
};
