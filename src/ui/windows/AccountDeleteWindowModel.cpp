// Account deletion window.
#include "ui/windows/AccountDeleteWindowModel.h"

#include "base/Random.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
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

namespace {

engine::InputField* FieldOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::InputField>() : nullptr;
}

}  // namespace

void AccountDeleteWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    if (engine::InputField* field = FieldOf(_passcodeInputField)) {
        field->onValueChanged.Add([this](const std::string& text) { _OnValueChangedPasscode(text); }, owner);
    }
    if (auto* button = _deleteButton ? _deleteButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.Add([this] { _OnClickDeleteButton(); }, owner);
    }
}

void AccountDeleteWindowModel::Show() {
    BaseWindowModel::Show();
    _SetupPasscode();
}

void AccountDeleteWindowModel::_SetupPasscode() {
    _passcode.clear();
    for (int i = 0; i < _PASSCODE_DIGIT; ++i) _passcode += static_cast<char>('0' + _ctx.random.Range(0, 10));
    if (auto* text = _passcodeText ? _passcodeText->GetComponent<engine::Text>() : nullptr) text->text = _passcode;
    if (engine::InputField* field = FieldOf(_passcodeInputField)) field->SetTextWithoutNotify("");
    _CheckPasscode();
}

void AccountDeleteWindowModel::_OnValueChangedPasscode(const std::string&) { _CheckPasscode(); }

void AccountDeleteWindowModel::_CheckPasscode() {
    const engine::InputField* field = FieldOf(_passcodeInputField);
    const bool match = field && field->text() == _passcode;
    if (auto* view = _deleteButton ? _deleteButton->GetComponent<CommonButtonView>() : nullptr)
        view->SetGrayout(!match);
}

void AccountDeleteWindowModel::_EnabledDeleteButton(bool f) {
    if (auto* button = _deleteButton ? _deleteButton->GetComponent<engine::Button>() : nullptr)
        button->interactable = f;
}

void AccountDeleteWindowModel::_ShowMessage(const std::string& text, std::function<void()> action) {
    MessageWindowModel* message = _ctx.windows.Message(text, MessageMode::ONE);
    if (!message) return;
    if (action) {
        message->OkAction(std::move(action));
        message->IsCloseOkAction(true);
    }
}

void AccountDeleteWindowModel::_OnClickDeleteButton() {
    const auto* view = _deleteButton ? _deleteButton->GetComponent<CommonButtonView>() : nullptr;
    if (view && view->IsGrayout()) {
        _ShowMessage(_ctx.texts.GetText("account_004"), nullptr);
        return;
    }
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
