// The account deletion window: the player types the four digits it shows, the account record is
// marked deleted on the backend, the save is erased (the language kept) and the game starts
// over at the title, where a new account is made.
#pragma once

#include <functional>
#include <string>

#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
namespace engine {
class InputField;
class Text;
}  // namespace engine

class AccountDeleteWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    static constexpr int PASSCODE_DIGIT = 4;

    // Scene references.
    struct Refs {
        engine::Text* passcodeText = nullptr;
        engine::InputField* passcodeInputField = nullptr;
        CommonButtonView* deleteButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Show() override;

    const std::string& Passcode() const { return _passcode; }

private:
    void _SetupPasscode();
    void _OnValueChangedPasscode(const std::string& text);
    void _CheckPasscode();
    void _OnClickDeleteButton();
    void _AccountDeleteSuccess();
    void _AccountDeleteError();
    void _ShowMessage(const std::string& text, std::function<void()> action);
    void _EnabledDeleteButton(bool isEnabled);

    Refs _refs;
    std::string _passcode;
};
