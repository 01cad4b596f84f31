// Credits window.
#include "social/CreditWindowModel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "session/ControllerManager.h"
#include "social/CreditController.h"
#include "social/SponsorAreaModel.h"

void CreditWindowModel::Show() {
    BaseWindowModel::Show();
    auto* area = _sponsorArea ? _sponsorArea->GetComponent<SponsorAreaModel>() : nullptr;
    if (!area) return;
    area->ReloadCb([this] { _SetupCreadit(); });
    area->Setup();
}

void CreditWindowModel::_SetupCreadit() {
    if (CreditController* credit = _ctx.controllers.Credit()) {
        credit->RebuildCredit(_creditScrollView, _loadingIcon, CreditController::MODE::MENU);
    }
}
