// A whole stage drawn small, as interface chips: for the lists and windows that show stages.
#pragma once

#include <utility>

#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class StageAreaView : public engine::Component {
public:
    // The scene reference: a view-only chip carrying BaseMapChipUiView.
    explicit StageAreaView(engine::Template chipTemplate) : _chipTemplate(std::move(chipTemplate)) {}

    void Setup(const StageDataModel& sd);

private:
    engine::Template _chipTemplate;
};
