// Account window.
#include "ui/windows/AccountWindowModel.h"

#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "session/Windows.h"

// Shows the player's account id, copies it to the clipboard on request and opens the deletion
// window. The id is read from the save on each Show, so a reopened window displays the current
// one. The copied sign is hidden on Show, switched on by a copy and switched off again by a scene
// timer whose id is kept between clicks.
void AccountWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("AccountWindowModel", {{"accountIdText", refs.accountIdText},
                                               {"copyButton", refs.copyButton},
                                               {"copiedText", refs.copiedText},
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
    _refs.copiedText->SetActive(false);
}

// The id is what the player quotes when asking about the account, so it can be copied whole.
void AccountWindowModel::_OnClickCopyButton() {
    engine::PlatformServices::SetClipboardText(_ctx.save.AccountObjectId());
    // Copying has no sight of its own: a short line says it happened.
    _refs.copiedText->SetActive(true);
    // The timer of an earlier copy is dropped, or it would cut the new sign short. With copies at
    // 0 and 1 second, the sign goes out at 2.5 seconds rather than at 1.5.
    scene().timers().Cancel(_copiedHide);
    _copiedHide =
        scene().timers().After(_COPIED_SHOW_TIME, &gameObject(), [this] { _refs.copiedText->SetActive(false); });
}

void AccountWindowModel::_OnClickDeleteButton() { _ctx.windows.Show(WindowId::ACCOUNT_DELETE); }
