// Slot button.
#include "ui/menu/EditStageButtonModel.h"

#include <string>

#include "base/Log.h"
#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/PlayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/LocalizedTextView.h"
#include "ui/StageAreaView.h"
#include "ui/windows/StageInfoWindowModel.h"

void EditStageButtonModel::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>()) {
        button->onClick.Add([this] { _OnClickButton(); }, &gameObject());
    }
}

void EditStageButtonModel::SlotId(int slotId) {
    _slotId = slotId;
    if (auto* text = _slotIdText ? _slotIdText->GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(_slotId + 1);
}

void EditStageButtonModel::Setup(const SaveManager::SlotData& slotData) {
    _slotData = slotData;
    Setup();
}

void EditStageButtonModel::Setup() {
    auto* description = _descriptionText ? _descriptionText->GetComponent<LocalizedTextView>() : nullptr;
    const char* key = "menu_edit_005";
    if (_slotData.editStageObjId.empty()) {
        if (_slotData.stageData == StageDataModel::GetNullDataString()) {
            if (description) {
                description->TextKey("menu_edit_003");
                description->SetupText();
            }
            if (_stageArea) _stageArea->SetActive(false);
            return;
        }
        key = "menu_edit_004";
    }
    if (description) {
        description->TextKey(key);
        description->SetupText();
    }
    if (_stageArea) _stageArea->SetActive(true);
    _SetupStageArea();
}

void EditStageButtonModel::_SetupStageArea() {
    StageDataModel stage;
    stage.Decode(_slotData.stageData);
    if (auto* area = _stageArea ? _stageArea->GetComponent<StageAreaView>() : nullptr) area->Setup(stage);
}

void EditStageButtonModel::_OnClickButton() {
    if (!_slotData.editStageObjId.empty()) {
        engine::GameObject* window = _ctx.windows.Show(WindowId::STAGE_INFO);
        if (auto* info = window ? window->GetComponent<StageInfoWindowModel>() : nullptr)
            info->SetupMyStageMode(_slotId);
        return;
    }
    _ctx.screens.SetEnableCanvasButtons(Screens::CANVAS::MENU, false);
    _ctx.play.SlotId(_slotId);
    _ctx.play.GoTo(Define::STAGE_EDIT_LEVEL);
}
