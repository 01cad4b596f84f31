// Account window.
#include "ui/windows/AccountWindowModel.h"

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "ui/SceneRefs.h"

void AccountWindowModel::Bind(const Refs& refs) {
    scene_refs::RequireAll("AccountWindowModel", {SCENE_REF(refs, accountIdText), SCENE_REF(refs, copyButton),
                                                  SCENE_REF(refs, restoreButton), SCENE_REF(refs, deleteButton)});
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
