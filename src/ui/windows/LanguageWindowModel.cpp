// Language window.
#include "ui/windows/LanguageWindowModel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/CommonButtonView.h"

namespace {

// Mirrors the current language in two toggles. The toggles hold no choice of their own: a click
// sets the code in LocalizedManager, then both states are read back from it, just as on Show.
ToggleButtonModel* ToggleOf(engine::GameObject* object) {
    return object ? object->GetComponent<ToggleButtonModel>() : nullptr;
}

}  // namespace

void LanguageWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    const struct {
        engine::GameObject* toggle;
        LocalizedManager::CODE code;
    } toggles[] = {{_enToggleButton, LocalizedManager::CODE::EN}, {_jaToggleButton, LocalizedManager::CODE::JA}};
    for (const auto& t : toggles) {
        auto* button = t.toggle ? t.toggle->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        // The handler runs long after the local table is gone, so it captures a copy of the code
        // and not the table entry.
        const LocalizedManager::CODE code = t.code;
        button->onClick.Add([this, code] { _OnClickToggleButton(code); }, &gameObject());
    }
}

void LanguageWindowModel::Show() {
    BaseWindowModel::Show();
    _SetupToggleButton();
}

void LanguageWindowModel::_SetupToggleButton() {
    const bool isJa = _ctx.texts.GetCode() == LocalizedManager::CODE::JA;
    if (ToggleButtonModel* ja = ToggleOf(_jaToggleButton)) ja->SetState(isJa);
    // English is lit for whatever code is not Japanese, so exactly one of the two is on.
    if (ToggleButtonModel* en = ToggleOf(_enToggleButton)) en->SetState(!isJa);
}

void LanguageWindowModel::_OnClickToggleButton(LocalizedManager::CODE code) {
    _ctx.texts.SetCode(code);
    _SetupToggleButton();
}
