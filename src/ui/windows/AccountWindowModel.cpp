// Account window.
#include "ui/windows/AccountWindowModel.h"

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"

void AccountWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("AccountWindowModel", {{"accountIdText", refs.accountIdText},
                                               {"copyButton", refs.copyButton},
                                               {"restoreButton", refs.restoreButton},
                                               {"deleteButton", refs.deleteButton}});
    _refs = refs;
}

void AccountWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject* owner = &gameObject();
    _refs.deleteButton->onClick.Add([this] { _OnClickDeleteButton(); }, owner);
    _refs.copyButton->onClick.Add([this] { _OnClickCopyButton(); }, owner);
    _refs.restoreButton->SetActive(false);
}

void AccountWindowModel::Show() {
    BaseWindowModel::Show();
    _refs.accountIdText->text = "ID: " + _ctx.save.AccountObjectId();
}

// The id is what the player quotes when asking about the account, so it can be copied whole.
void AccountWindowModel::_OnClickCopyButton() {
    engine::PlatformServices::SetClipboardText(_ctx.save.AccountObjectId());
}

void AccountWindowModel::_OnClickDeleteButton() { _ctx.windows.Show(WindowId::ACCOUNT_DELETE); }
