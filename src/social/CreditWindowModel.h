// The credits window: the sponsor area over the credit list, with a turning icon while the list
// is fetched.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class SponsorAreaModel;

class CreditWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // What the builder hands in: the scroll view, the sponsor area, the icon. Bind names any part
    // left empty.
    struct Refs {
        engine::GameObject* creditScrollView = nullptr;
        SponsorAreaModel* sponsorArea = nullptr;
        engine::GameObject* loadingIcon = nullptr;
    };
    void Bind(const Refs& refs);

    void Show() override;

private:
    void _SetupCredit();

    Refs _refs;
};
