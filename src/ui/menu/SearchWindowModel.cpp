// The world search form.
#include "ui/menu/SearchWindowModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "text_rules/TextRules.h"
#include "ui/CommonButtonView.h"

namespace {

// Runs a form with one tab and one input field per mode, of which only the current mode's field is
// active. _SetMode switches both, edits refresh the look of the search button, and a tap on it
// passes the mode and word to the action set through SearchAction. The form switches its buttons
// off as the action starts, so the receiver must call EnableButton(true) once the search ends or
// is refused.
constexpr WorldSearchMode ALL_MODES[] = {WorldSearchMode::CODE, WorldSearchMode::STAGE_NAME,
                                         WorldSearchMode::EDITOR_NAME};

// True for an empty text too, since nothing is found in it; one other character, as in " a ",
// makes it false.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

engine::Button& ButtonOf(const engine::Component& component) {
    return *component.gameObject().GetComponent<engine::Button>();
}

}  // namespace

void SearchWindowModel::OnCreate() {
    engine::RequireRefs("SearchWindowModel", {{"codeTabButton", _refs.codeTabButton},
                                              {"stageNameTabButton", _refs.stageNameTabButton},
                                              {"editorNameTabButton", _refs.editorNameTabButton},
                                              {"codeInputField", _refs.codeInputField},
                                              {"stageNameInputField", _refs.stageNameInputField},
                                              {"editorNameInputField", _refs.editorNameInputField},
                                              {"searchButton", _refs.searchButton}});
    // Only this field gets a validator here. It judges each character alone, without the text so
    // far or the position.
    _refs.stageNameInputField->onValidateInput = [](const std::string&, size_t, char32_t c) {
        return Proc::StageNameValidate(c);
    };
    for (MODE mode : ALL_MODES) {
        _Field(mode)->onValueChanged.Add([this](const std::string&) { _CheckButtonState(); }, &gameObject());
        ButtonOf(*_Tab(mode)).onClick.Add([this, mode] { _SetMode(mode); }, &gameObject());
    }
    ButtonOf(*_refs.searchButton).onClick.Add([this] { _OnClickSearchButton(); }, &gameObject());
    // The mode comes first, because _CheckButtonState reads the word from the current mode's
    // field.
    _SetMode(MODE::CODE);
    _CheckButtonState();
}

engine::InputField* SearchWindowModel::_Field(MODE mode) const {
    switch (mode) {
        case MODE::CODE: return _refs.codeInputField;
        case MODE::STAGE_NAME: return _refs.stageNameInputField;
        case MODE::EDITOR_NAME: return _refs.editorNameInputField;
    }
    return _refs.codeInputField;
}

ToggleButtonModel* SearchWindowModel::_Tab(MODE mode) const {
    switch (mode) {
        case MODE::CODE: return _refs.codeTabButton;
        case MODE::STAGE_NAME: return _refs.stageNameTabButton;
        case MODE::EDITOR_NAME: return _refs.editorNameTabButton;
    }
    return _refs.codeTabButton;
}

void SearchWindowModel::_SetMode(MODE mode) {
    _mode = mode;
    for (MODE m : ALL_MODES) {
        _Tab(m)->SetState(m == mode);
        _Field(m)->gameObject().SetActive(m == mode);
    }
}

std::string SearchWindowModel::Word() const { return _Field(_mode)->text(); }

void SearchWindowModel::_CheckButtonState() { _refs.searchButton->SetGrayout(IsBlank(Word())); }

void SearchWindowModel::_OnClickSearchButton() {
    // Leaves before the buttons go off, as without an action nobody would turn them on again.
    if (!_searchAction) return;
    // Must precede the action: the receiver may refuse the word and enable the buttons within the
    // call, and disabling afterwards would undo that.
    EnableButton(false);
    _searchAction(_mode, Word());
}

void SearchWindowModel::EnableButton(bool isEnabled) {
    for (MODE mode : ALL_MODES) ButtonOf(*_Tab(mode)).interactable = isEnabled;
    ButtonOf(*_refs.searchButton).interactable = isEnabled;
}
