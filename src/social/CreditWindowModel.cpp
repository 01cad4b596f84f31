// Credits window.
#include "social/CreditWindowModel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "flow/ControllerManager.h"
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
    auto* scroll = _creditScrollView ? _creditScrollView->GetComponent<engine::ScrollRect>() : nullptr;
    if (scroll && scroll->content()) {
        for (const auto& child : scroll->content()->gameObject().children()) scene().Destroy(child.get());
    }
    if (_loadingIcon) _loadingIcon->SetActive(true);
    CreditController* credit = _ctx.controllers.Credit();
    if (!credit) return;
    credit->StartCreateCredit(_creditScrollView, CreditController::MODE::MENU, [this] {
        if (_loadingIcon) _loadingIcon->SetActive(false);
    });
}
