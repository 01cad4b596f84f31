// Edit page: the slot grid and its page action.
#include "ui/menu/EditPageModel.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "save/SaveManager.h"
#include "session/Screens.h"
#include "ui/menu/EditStageButtonModel.h"
#include "ui/menu/MenuCanvasModel.h"

// Runs the menu page of the edit slots. OnCreate builds the grid and gives each button its slot
// number once; SetupPage later hands the buttons their saved data, so it needs the grid to exist.
// Slots count from 0 throughout, while the object names count from 1.
void EditPageModel::OnCreate() {
    engine::RequireRefs("EditPageModel", {{"editStageButtonTemplate", _refs.editStageButtonTemplate},
                                          {"editStageScrollArea", _refs.editStageScrollArea}});
    _buttonAry = FillGrid(*_refs.editStageScrollArea, _refs.editStageButtonTemplate, Define::EDIT_SLOT_NUM,
                          EDIT_STAGE_BUTTON_W_NUM, {PER_EDIT_STAGE_BUTTON_W, _PER_EDIT_STAGE_BUTTON_H}, "Slot");
    for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i)
        _buttonAry[static_cast<size_t>(i)]->GetComponent<EditStageButtonModel>()->SetSlotId(i);
}

void EditPageModel::SetupPage() {
    SaveManager& save = _ctx.save;
    for (int i = 0; i < Define::EDIT_SLOT_NUM; ++i) {
        // A slot without data is skipped, and its button keeps what it showed before.
        if (const SaveManager::SlotData* slot = save.GetSlotData(i))
            _buttonAry[static_cast<size_t>(i)]->GetComponent<EditStageButtonModel>()->Setup(*slot);
    }
}

void EditPageModel::ChangedPage() {
    if (MenuCanvasModel* menu = _ctx.screens.Menu()) menu->AddPageActionList(MenuCanvasModel::PAGE_ACTION::EDIT);
}

// Null for a slot outside the grid or before the grid is built.
engine::GameObject* EditPageModel::SlotButton(int slotId) const {
    if (slotId < 0 || slotId >= static_cast<int>(_buttonAry.size())) return nullptr;
    return _buttonAry[static_cast<size_t>(slotId)];
}
