// Language window.
#include "ui/windows/LanguageWindowModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "ui/CommonButtonView.h"

// Lets the player choose between English and Japanese, with the two toggles showing the choice.
// Bind supplies the toggles before OnCreate attaches their clicks; Show and each click then set
// both toggles from the language held by the text manager, so no copy is kept here.
void LanguageWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("LanguageWindowModel",
                        {{"enToggleButton", refs.enToggleButton}, {"jaToggleButton", refs.jaToggleButton}});
    _refs = refs;
}

void LanguageWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    const struct {
        ToggleButtonModel* toggle;
        LocalizedManager::CODE code;
    } toggles[] = {{_refs.enToggleButton, LocalizedManager::CODE::EN},
                   {_refs.jaToggleButton, LocalizedManager::CODE::JA}};
    for (const auto& t : toggles) {
        // The listener outlives the local table, so it captures its own copy of the code.
        const LocalizedManager::CODE code = t.code;
        t.toggle->Button().onClick.Add([this, code] { _OnClickToggleButton(code); }, &gameObject());
    }
}

void LanguageWindowModel::Show() {
    BaseWindowModel::Show();
    _SetupToggleButton();
}

void LanguageWindowModel::_SetupToggleButton() {
    // Any language other than Japanese lights the English toggle, so exactly one is on.
    const bool isJa = _ctx.texts.GetCode() == LocalizedManager::CODE::JA;
    _refs.jaToggleButton->SetState(isJa);
    _refs.enToggleButton->SetState(!isJa);
}

void LanguageWindowModel::_OnClickToggleButton(LocalizedManager::CODE code) {
    _ctx.texts.SetCode(code);
    _SetupToggleButton();
}
