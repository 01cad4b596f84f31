// The world search form.
#include "ui/menu/SearchWindowModel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "text_rules/TextRules.h"
#include "ui/CommonButtonView.h"

namespace {

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void SearchWindowModel::OnCreate() {
    if (engine::InputField* name = FieldOf(_stageNameInputField)) {
        name->onValidateInput = [](const std::string&, size_t, char32_t c) { return Proc::StageNameValidate(c); };
    }
    for (engine::GameObject* field : {_codeInputField, _stageNameInputField, _editorNameInputField}) {
        if (engine::InputField* f = FieldOf(field))
            f->onValueChanged.Add([this](const std::string&) { _CheckButtonState(); }, &gameObject());
    }
    for (MODE mode : {MODE::CODE, MODE::STAGE_NAME, MODE::EDITOR_NAME}) {
        engine::GameObject* tab = _Tab(mode);
        if (auto* button = tab ? tab->GetComponent<engine::Button>() : nullptr) {
            button->onClick.Add([this, mode] { _SetMode(mode); }, &gameObject());
        }
    }
    if (auto* button = _searchButton ? _searchButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.Add([this] { _OnClickSearchButton(); }, &gameObject());
    }
    _SetMode(MODE::CODE);
    _CheckButtonState();
}

engine::GameObject* SearchWindowModel::_Field(MODE mode) const {
    switch (mode) {
        case MODE::CODE: return _codeInputField;
        case MODE::STAGE_NAME: return _stageNameInputField;
        case MODE::EDITOR_NAME: return _editorNameInputField;
    }
    return nullptr;
}

engine::GameObject* SearchWindowModel::_Tab(MODE mode) const {
    switch (mode) {
        case MODE::CODE: return _codeTabButton;
        case MODE::STAGE_NAME: return _stageNameTabButton;
        case MODE::EDITOR_NAME: return _editorNameTabButton;
    }
    return nullptr;
}

void SearchWindowModel::_SetMode(MODE mode) {
    _mode = mode;
    for (MODE m : {MODE::CODE, MODE::STAGE_NAME, MODE::EDITOR_NAME}) {
        engine::GameObject* tab = _Tab(m);
        if (auto* toggle = tab ? tab->GetComponent<ToggleButtonModel>() : nullptr) toggle->SetState(m == mode);
        if (engine::GameObject* field = _Field(m)) field->SetActive(m == mode);
    }
}

std::string SearchWindowModel::Word() const {
    const engine::InputField* field = FieldOf(_Field(_mode));
    return field ? field->text() : std::string();
}

void SearchWindowModel::_CheckButtonState() {
    if (auto* view = _searchButton ? _searchButton->GetComponent<CommonButtonView>() : nullptr)
        view->SetGrayout(IsBlank(Word()));
}

void SearchWindowModel::_OnClickSearchButton() {
    if (!_searchAction) return;
    EnableButton(false);
    _searchAction(_mode, Word());
}

void SearchWindowModel::EnableButton(bool f) {
    for (engine::GameObject* object : {_codeTabButton, _stageNameTabButton, _editorNameTabButton, _searchButton}) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->interactable = f;
    }
}
