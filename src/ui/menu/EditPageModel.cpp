// Edit page: the slot grid and its page action.
#include "ui/menu/EditPageModel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "save/SaveManager.h"
#include "session/Screens.h"
#include "ui/menu/EditStageButtonModel.h"
#include "ui/menu/MenuCanvasModel.h"

void EditPageModel::OnCreate() {
    auto* scroll = _editStageScrollArea ? _editStageScrollArea->GetComponent<engine::ScrollRect>() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content || !_editStageButtonTemplate) return;
    const int rows = (Define::EDIT_SLOT_NUM + _EDIT_STAGE_BUTTON_W_NUM - 1) / _EDIT_STAGE_BUTTON_W_NUM;
    content->SetHeight(_PER_EDIT_STAGE_BUTTON_H * static_cast<float>(rows));
    for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i) {
        const int c = i % _EDIT_STAGE_BUTTON_W_NUM;
        const int r = i / _EDIT_STAGE_BUTTON_W_NUM;
        engine::GameObject& button = scene().Instantiate(_editStageButtonTemplate, &content->gameObject());
        button.SetName("Slot" + std::to_string(i + 1));
        // Anchored at the content's top centre: column 0 at x = -300, the first row 225 below the top.
        if (auto* rect = button.GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f}).SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({_PER_EDIT_STAGE_BUTTON_W * static_cast<float>(c - 1),
                                       -_PER_EDIT_STAGE_BUTTON_H * (static_cast<float>(r) + 0.5f)});
        }
        if (auto* model = button.GetComponent<EditStageButtonModel>()) model->SlotId(i);
        _buttonAry[static_cast<size_t>(i)] = &button;
    }
}

void EditPageModel::SetupPage() {
    SaveManager& save = _ctx.save;
    for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i) {
        engine::GameObject* button = _buttonAry[static_cast<size_t>(i)];
        auto* model = button ? button->GetComponent<EditStageButtonModel>() : nullptr;
        const SaveManager::SlotData* slot = save.GetSlotData(i);
        if (model && slot) model->Setup(*slot);
    }
}

void EditPageModel::ChangedPage() {
    if (MenuCanvasModel* menu = _ctx.screens.Menu()) menu->AddPageActionList(MenuCanvasModel::PAGE_ACTION::EDIT);
}

engine::GameObject* EditPageModel::SlotButton(int slotId) const {
    if (slotId < 0 || slotId >= Define::EDIT_SLOT_NUM) return nullptr;
    return _buttonAry[static_cast<size_t>(slotId)];
}
