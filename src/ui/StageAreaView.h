// A whole stage drawn small, as interface chips: for the lists and windows that show stages.
#pragma once

#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class StageAreaView : public engine::Component {
public:
    engine::Template _chipTemplate;  // a view-only chip carrying BaseMapChipUiView

    void Setup(const StageDataModel& sd);
};
