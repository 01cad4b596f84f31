// The menu page of the edit slots. The slot buttons build on this page.
#pragma once

#include "ui/menu/AbstractPageModel.h"

class EditPageModel : public AbstractPageModel {
public:
    using AbstractPageModel::AbstractPageModel;

    void SetupPage() override {}
    void ChangedPage() override;
};
