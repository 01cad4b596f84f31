// The account window: the player's account id, a button that copies it, and the way to the
// deletion window.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class AccountWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references.
    engine::GameObject* _accountIdText = nullptr;
    engine::GameObject* _copyButton = nullptr;
    engine::GameObject* _restoreButton = nullptr;  // hidden at creation and never shown
    engine::GameObject* _deleteButton = nullptr;

    void OnCreate() override;
    void Show() override;

private:
    void _OnClickCopyButton();
    void _OnClickDeleteButton();
};
