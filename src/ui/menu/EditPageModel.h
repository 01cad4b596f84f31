// The menu page of the 30 edit slots: a grid of slot buttons, three to a row.
#pragma once

#include <utility>
#include <vector>

#include "core/rules/Define.h"
#include "engine/Resources.h"
#include "ui/menu/AbstractPageModel.h"

namespace engine {
class GameObject;
class ScrollRect;
}
class SaveManager;

class EditPageModel : public AbstractPageModel {
public:
    using AbstractPageModel::AbstractPageModel;

    static constexpr int EDIT_STAGE_BUTTON_W_NUM = 3;
    static constexpr float PER_EDIT_STAGE_BUTTON_W = 300.0f;

    struct Refs {
        engine::Template editStageButtonTemplate;           // carries EditStageButtonModel
        engine::ScrollRect* editStageScrollArea = nullptr;  // its content holds the buttons
    };

    // Before the page enters the scene.
    void Bind(Refs refs) { _refs = std::move(refs); }

    // Builds the 30 buttons.
    void OnCreate() override;
    void SetupPage() override;
    void ChangedPage() override;

    engine::GameObject* SlotButton(int slotId) const;

private:
    static constexpr float _PER_EDIT_STAGE_BUTTON_H = 450.0f;

    Refs _refs;
    std::vector<engine::GameObject*> _buttonAry;  // by slot
};
