// World list row.
#include "ui/menu/WorldStageListButtonModel.h"

#include "core/rules/StageDataModel.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextView.h"
#include "ui/StageAreaView.h"
#include "ui/windows/StageInfoWindowModel.h"

// Fills one row of a world list from the stage's cache entry and keeps its numbers current. Setup
// looks the entry up by id, registers the row as a receiver and draws everything once. Later
// changes arrive through ChangedWorldStageData, which redraws only the counts, best step, par and
// mark. The row keeps the id rather than a pointer to the entry, so OnDestroy looks the entry up
// again to unregister.
WorldStageListButtonModel::WorldStageListButtonModel(GameContext& ctx, const Refs& refs) : _refs(refs), _ctx(ctx) {
    engine::RequireRefs("WorldStageListButtonModel", {{"button", _refs.button},
                                                      {"stageArea", _refs.stageArea},
                                                      {"stageNameText", _refs.stageNameText},
                                                      {"clearNumText", _refs.clearNumText},
                                                      {"tryNumText", _refs.tryNumText},
                                                      {"clearRateText", _refs.clearRateText},
                                                      {"editorNameText", _refs.editorNameText},
                                                      {"likeNumText", _refs.likeNumText},
                                                      {"bestStepNumText", _refs.bestStepNumText},
                                                      {"signInfinityImage", _refs.signInfinityImage},
                                                      {"bestStepNoneText", _refs.bestStepNoneText},
                                                      {"markIconOffImage", _refs.markIconOffImage},
                                                      {"markIconOnImage", _refs.markIconOnImage},
                                                      {"markText", _refs.markText},
                                                      {"parText", _refs.parText},
                                                      {"crownImage", _refs.crownImage}});
}

void WorldStageListButtonModel::OnCreate() {
    _refs.button->onClick.Add([this] { _OnClick(); }, &gameObject());
}

void WorldStageListButtonModel::OnDestroy() {
    // A row that never found its entry was never added as a receiver, so it has nothing to remove.
    // The entry may also have left the cache since Setup, hence the null check on the lookup.
    if (!_isRegistered) return;
    if (auto* wd = _ctx.worldStages.GetWorldStageData(_objectId)) wd->RemoveChangedCbList(this);
    _isRegistered = false;
}

void WorldStageListButtonModel::Setup(const std::string& objectId) {
    _objectId = objectId;
    WorldStageDataManager::WorldStageData* wd = _ctx.worldStages.GetWorldStageData(objectId);
    // With no entry for the id the row keeps its texts as they were and stays unregistered. The id
    // is stored all the same, so ObjectId and a click still use it.
    if (!wd) return;
    wd->AddChangedCbList(this);
    _isRegistered = true;
    _refs.stageNameText->text = wd->StageName();
    _refs.editorNameText->text = wd->EditorName();
    _SetupCounts(*wd);
    StageDataModel stage;
    stage.Decode(wd->StageData());
    _refs.stageArea->Setup(stage);
}

// Shared by Setup and the change callback, so the first drawing and every update follow the same
// rules. Name, editor and picture are left out, and a change to those would not reach a row
// already set up.
void WorldStageListButtonModel::_SetupCounts(const WorldStageDataManager::WorldStageData& wd) {
    _refs.clearNumText->text = std::to_string(wd.ClearNum());
    _refs.tryNumText->text = std::to_string(wd.TryNum());
    _refs.clearRateText->text = wd.ClearRate();
    _refs.likeNumText->text = std::to_string(wd.LikeNum());
    _SetupBestStep(wd.ClearStep(), wd.Es().Par());
    _SetupMark(wd.IsMark());
}

// Read back from the widgets, not from the cache, so the result is what the row really displays. A
// hidden par label can still hold the text of an earlier value, which is why its active state
// decides between that text and "".
WorldStageListButtonModel::ShownCounts WorldStageListButtonModel::Counts() const {
    const engine::GameObject& par = _refs.parText->gameObject();
    const std::string shownPar = par.activeSelf() ? par.GetComponent<engine::Text>()->text : std::string();
    return {_refs.clearNumText->text,
            _refs.tryNumText->text,
            _refs.clearRateText->text,
            _refs.likeNumText->text,
            shownPar,
            _refs.crownImage->activeSelf()};
}

void WorldStageListButtonModel::ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) { _SetupCounts(wd); }

// A best of 0 means no result and shows the "none" text, 1 to 99 shows the number, and 100 or more
// shows the infinity sign instead. With par 12, a best of 12 shows "12" and the crown, while 11 or
// 13 shows no crown. The par > 0 test keeps an unknown par of 0 from matching a best of 0 and
// giving a crown to an unplayed stage.
void WorldStageListButtonModel::_SetupBestStep(int32_t steps, int32_t par) {
    _refs.signInfinityImage->SetActive(steps >= 100);
    _refs.bestStepNoneText->SetActive(steps == 0);
    _refs.bestStepNumText->gameObject().SetActive(steps != 0 && steps < 100);
    if (steps != 0 && steps < 100) _refs.bestStepNumText->text = std::to_string(steps);
    _refs.crownImage->SetActive(par > 0 && steps == par);
    _refs.parText->gameObject().SetActive(par > 0);
    if (par <= 0) return;
    _refs.parText->Values({std::to_string(par)});
    _refs.parText->SetupText();
}

void WorldStageListButtonModel::_SetupMark(bool isMarked) {
    _refs.markIconOnImage->SetActive(isMarked);
    _refs.markIconOffImage->SetActive(!isMarked);
    _refs.markText->gameObject().SetActive(true);
    _refs.markText->text = _ctx.texts.GetText(isMarked ? "stageInfo_005" : "stageInfo_006");
}

void WorldStageListButtonModel::_OnClick() { StageInfoWindowModel::ShowWorldStage(_ctx, _objectId); }
