// World list row.
#include "ui/menu/WorldStageListButtonModel.h"

#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/StageAreaView.h"
#include "ui/windows/StageInfoWindowModel.h"

namespace {

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* t = object ? object->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void Show(engine::GameObject* object, bool f) {
    if (object) object->SetActive(f);
}

}  // namespace

void WorldStageListButtonModel::OnCreate() {
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->onClick.Add([this] { _OnClick(); }, &gameObject());
}

void WorldStageListButtonModel::OnDestroy() {
    if (!_isRegistered) return;
    if (auto* wd = _ctx.worldStages.GetWorldStageData(_objectId)) wd->RemoveChangedCbList(this);
    _isRegistered = false;
}

void WorldStageListButtonModel::Setup(const std::string& objectId) {
    _objectId = objectId;
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(objectId);
    if (!wd) return;
    wd->AddCangedCbList(this);
    _isRegistered = true;
    SetText(_stageNameText, wd->StageName());
    SetText(_editorNameText, wd->EditorName());
    _SetupCounts(*wd);
    StageDataModel stage;
    stage.Decode(wd->StageData());
    if (auto* area = _stageArea ? _stageArea->GetComponent<StageAreaView>() : nullptr) area->Setup(stage);
}

void WorldStageListButtonModel::_SetupCounts(const WorldStageDataManager::WorldStageData& wd) {
    SetText(_clearNumText, std::to_string(wd.ClearNum()));
    SetText(_tryNumText, std::to_string(wd.TryNum()));
    SetText(_clearRateText, wd.ClearRate());
    SetText(_likeNumText, std::to_string(wd.LikeNum()));
    _SetupBestStep(wd.ClearStep());
    _SetupMark(wd.IsMark());
}

void WorldStageListButtonModel::ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) { _SetupCounts(wd); }

void WorldStageListButtonModel::_SetupBestStep(int32_t steps) {
    Show(_bestStepNumText, false);
    Show(_bestStepNoneText, false);
    Show(_signInfinityImage, false);
    if (steps >= 100) {
        Show(_signInfinityImage, true);
    } else if (steps == 0) {
        Show(_bestStepNoneText, true);
    } else {
        Show(_bestStepNumText, true);
        SetText(_bestStepNumText, std::to_string(steps));
    }
}

void WorldStageListButtonModel::_SetupMark(bool f) {
    Show(_markIconOnImage, f);
    Show(_markIconOffImage, !f);
    Show(_markText, true);
    SetText(_markText, _ctx.texts.GetText(f ? "stageInfo_005" : "stageInfo_006"));
}

void WorldStageListButtonModel::_OnClick() {
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(_objectId);
    engine::GameObject* window = wd ? _ctx.windows.Show(WindowId::STAGE_INFO) : nullptr;
    auto* info = window ? window->GetComponent<StageInfoWindowModel>() : nullptr;
    if (!info) return;
    if (wd->ClearStep() != 0) {
        info->SetupClearMode(_objectId, false);
    } else {
        info->SetupSelectMode(_objectId, false);
    }
}
