// Credits window.
#include "social/CreditWindowModel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/RectTransform.h"
#include "session/ControllerManager.h"
#include "social/CreditController.h"
#include "social/SponsorAreaModel.h"

// Shows the credits window and ties its two halves together: the sponsor area gets a callback that
// rebuilds the credit list through the registered CreditController.
void CreditWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("CreditWindowModel", {{"creditScrollView", refs.creditScrollView},
                                              {"sponsorArea", refs.sponsorArea},
                                              {"loadingIcon", refs.loadingIcon}});
    _refs = refs;
}

void CreditWindowModel::Show() {
    BaseWindowModel::Show();
    // Set before Setup, so the callback is already in place for whatever Setup starts.
    _refs.sponsorArea->ReloadCb([this] { _SetupCredit(); });
    _refs.sponsorArea->Setup();
}

void CreditWindowModel::_SetupCredit() {
    // With no controller registered, the list and the icon stay as they are.
    if (CreditController* credit = _ctx.controllers.Credit()) {
        credit->RebuildCredit(_refs.creditScrollView, _refs.loadingIcon, CreditController::MODE::MENU);
    }
}
