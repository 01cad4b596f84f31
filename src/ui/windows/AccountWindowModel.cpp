// Account window.
#include "ui/windows/AccountWindowModel.h"

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"

void AccountWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    if (auto* button = _deleteButton ? _deleteButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.Add([this] { _OnClickDeleteButton(); }, owner);
    }
    if (auto* button = _copyButton ? _copyButton->GetComponent<engine::Button>() : nullptr) {
        button->onClick.Add([this] { _OnClickCopyButton(); }, owner);
    }
    if (_restoreButton) _restoreButton->SetActive(false);
}

void AccountWindowModel::Show() {
    BaseWindowModel::Show();
    if (auto* text = _accountIdText ? _accountIdText->GetComponent<engine::Text>() : nullptr) {
        text->text = "ID: " + _ctx.save.AccountObjectId();
    }
}

// The id is what the player quotes when asking about the account, so it can be copied whole.
void AccountWindowModel::_OnClickCopyButton() {
    engine::PlatformServices::SetClipboardText(_ctx.save.AccountObjectId());
}

void AccountWindowModel::_OnClickDeleteButton() { _ctx.windows.Show(WindowId::ACCOUNT_DELETE); }
