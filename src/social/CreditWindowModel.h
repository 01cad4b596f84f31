// The credits window: the sponsor area over the credit list, with a turning icon while the list
// is fetched.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class CreditWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references: the scroll view, the object carrying the SponsorAreaModel, the icon.
    engine::GameObject* _creditScrollView = nullptr;
    engine::GameObject* _sponsorArea = nullptr;
    engine::GameObject* _loadingIcon = nullptr;

    void Show() override;

private:
    void _SetupCreadit();
};
