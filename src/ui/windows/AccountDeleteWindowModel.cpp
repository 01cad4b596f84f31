// Account deletion window.
#include "ui/windows/AccountDeleteWindowModel.h"

#include "base/Random.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/CommonButtonView.h"
#include "ui/windows/MessageWindowModel.h"

// Guards account deletion behind a random passcode that the player must copy into a field. Each
// Show draws a new code and empties the field, and every edit compares the two to gray or ungray
// the delete button. A click on the ungrayed button sends the request. Success leads to a message
// whose dismissal erases the save and returns to the title, while failure shows an error and draws
// another code.
void AccountDeleteWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("AccountDeleteWindowModel", {{"passcodeText", refs.passcodeText},
                                                     {"passcodeInputField", refs.passcodeInputField},
                                                     {"deleteButton", refs.deleteButton}});
    _refs = refs;
}

void AccountDeleteWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.passcodeInputField->onValueChanged.Add([this](const std::string& text) { _OnValueChangedPasscode(text); },
                                                 owner);
    _refs.deleteButton->Button().onClick.Add([this] { _OnClickDeleteButton(); }, owner);
}

void AccountDeleteWindowModel::Show() {
    BaseWindowModel::Show();
    _SetupPasscode();
}

void AccountDeleteWindowModel::_SetupPasscode() {
    _passcode.clear();
    // Built as text, so leading zeros count: draws of 0, 4, 0 and 7 give "0407", and typing "407"
    // does not match.
    for (int i = 0; i < PASSCODE_DIGIT; ++i) _passcode += static_cast<char>('0' + _ctx.random.Range(0, 10));
    _refs.passcodeText->text = _passcode;
    // Clearing the field this way does not raise onValueChanged, so the check below has to be
    // called by hand to gray the button for the new code.
    _refs.passcodeInputField->SetTextWithoutNotify("");
    _CheckPasscode();
}

void AccountDeleteWindowModel::_OnValueChangedPasscode(const std::string&) { _CheckPasscode(); }

void AccountDeleteWindowModel::_CheckPasscode() {
    _refs.deleteButton->SetGrayout(_refs.passcodeInputField->text() != _passcode);
}

void AccountDeleteWindowModel::_EnabledDeleteButton(bool isEnabled) {
    _refs.deleteButton->Button().interactable = isEnabled;
}

void AccountDeleteWindowModel::_ShowMessage(const std::string& text, std::function<void()> action) {
    MessageWindowModel* message = _ctx.windows.Message(text, MessageMode::ONE);
    // When no message window is returned, the action is dropped and never runs.
    if (!message) return;
    if (action) {
        message->OkAction(std::move(action));
        message->SetCloseOkAction(true);
    }
}

void AccountDeleteWindowModel::_OnClickDeleteButton() {
    // Graying does not block clicks here: a grayed button still gets this far and explains itself
    // with a message instead of deleting.
    if (_refs.deleteButton->IsGrayout()) {
        _ShowMessage(_ctx.texts.GetText("account_004"), nullptr);
        return;
    }
    // Not interactable while the request is pending, so a second tap cannot send another. Both
    // callbacks turn it back on, or the button would stay dead after a failure.
    _EnabledDeleteButton(false);
    _ctx.connection.DeleteAccount(
        [this] {
            _EnabledDeleteButton(true);
            _AccountDeleteSuccess();
        },
        [this] {
            _EnabledDeleteButton(true);
            _AccountDeleteError();
        },
        &gameObject());
}

void AccountDeleteWindowModel::_AccountDeleteSuccess() {
    // Dismissing the message by OK or by its close button starts over alike.
    _ShowMessage(_ctx.texts.GetText("account_005"), [this] {
        // Read before the erase and set again after it, so the title comes up in the language the
        // player had chosen.
        const LocalizedManager::CODE language = _ctx.texts.GetCode();
        _ctx.save.DeleteAllData();
        _ctx.texts.SetCode(language);
        _ctx.play.GoTo(Define::STAGE_TITLE_LEVEL);
        _ctx.windows.HideAll();
    });
}

void AccountDeleteWindowModel::_AccountDeleteError() {
    _ShowMessage(_ctx.texts.GetText("account_006") + "\n\n" + _ctx.texts.GetText("error_message_001"), nullptr);
    _SetupPasscode();
}
