// Slot button.
#include "ui/menu/EditStageButtonModel.h"

#include <string>

#include "base/Log.h"
#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/LocalizedTextView.h"
#include "ui/StageAreaView.h"
#include "ui/windows/StageInfoWindowModel.h"

// Shows one edit slot and reacts to its tap. The slot number is set once and the slot data on each
// refresh; both are kept, since the tap later decides from them whether to open the editor or the
// information window.
EditStageButtonModel::EditStageButtonModel(GameContext& ctx, const Refs& refs) : _refs(refs), _ctx(ctx) {
    engine::RequireRefs("EditStageButtonModel", {{"button", _refs.button},
                                                 {"slotIdText", _refs.slotIdText},
                                                 {"stageArea", _refs.stageArea},
                                                 {"descriptionText", _refs.descriptionText}});
}

void EditStageButtonModel::OnCreate() {
    _refs.button->onClick.Add([this] { _OnClickButton(); }, &gameObject());
}

// Shown from 1: slot 0 reads "1".
void EditStageButtonModel::SetSlotId(int slotId) {
    _slotId = slotId;
    _refs.slotIdText->text = std::to_string(_slotId + 1);
}

// Keeps its own copy, from which the other Setup redraws.
void EditStageButtonModel::Setup(const SaveManager::SlotData& slotData) {
    _slotData = slotData;
    Setup();
}

void EditStageButtonModel::Setup() {
    // Empty needs both: no uploaded object and the null board. An uploaded slot therefore never
    // counts as empty.
    const bool isEmpty = _slotData.editStageObjId.empty() && _slotData.stageData == StageDataModel::GetNullDataString();
    const char* key = isEmpty ? "menu_edit_003" : _slotData.editStageObjId.empty() ? "menu_edit_004" : "menu_edit_005";
    _refs.descriptionText->TextKey(key);
    _refs.descriptionText->SetupText();
    _refs.stageArea->gameObject().SetActive(!isEmpty);
    // An empty slot has its picture hidden, so there is nothing to decode.
    if (isEmpty) return;
    StageDataModel stage;
    stage.Decode(_slotData.stageData);
    _refs.stageArea->Setup(stage);
}

void EditStageButtonModel::_OnClickButton() {
    // An uploaded stage opens its information and never reaches the editor from here.
    if (!_slotData.editStageObjId.empty()) {
        if (auto* info = _ctx.windows.ShowModel<StageInfoWindowModel>(WindowId::STAGE_INFO))
            info->SetupMyStageMode(_slotId);
        return;
    }
    // Buttons go off first, so a second tap cannot interfere with the move to the editor.
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, false);
    // The slot must be chosen before GoTo, since the edit level number is the same for every slot.
    _ctx.play.SetSlotId(_slotId);
    _ctx.play.GoTo(Define::STAGE_EDIT_LEVEL);
}
