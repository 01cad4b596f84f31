// Stage construction.
#include "core/StageController.h"

#include "base/Log.h"
#include "core/MainStageController.h"
#include "core/rules/Proc.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

// Builds the board that is played and passes editor calls on to the stage editor. Every way of
// creating a stage ends in CreateStage, which empties the play area and instantiates a board
// resource; a layout takes the title level's board as its base and is then filled in from the
// templates. _mainStage points at the current board and is null when its resource was not found,
// so users of MainStage test the result. Bind has to run before any stage call, because playArea
// is used without a test, while the editor references may stay empty.
void StageController::Bind(const Refs& refs) {
    engine::RequireRefs("StageController", {{"playArea", refs.playArea},
                                            {"templates.number", refs.templates.number},
                                            {"templates.block", refs.templates.block},
                                            {"templates.bolt", refs.templates.bolt},
                                            {"templates.switchBlock", refs.templates.switchBlock},
                                            {"templates.zero", refs.templates.zero}});
    _refs = refs;
}

void StageController::BindEditor(const EditRefs& refs) {
    engine::RequireRefs("StageController", {{"editArea", refs.editArea}, {"editStage", refs.editStage}});
    _editRefs = refs;
}

void StageController::OnCreate() { _ctx.controllers.SetStage(this); }

// Pairs with OnCreate, so the manager does not keep a pointer to a destroyed controller.
void StageController::OnDestroy() { _ctx.controllers.Forget(this); }

void StageController::ChangedInitPhase() {
    HidePlayArea();
    HideEditArea();
}

void StageController::CreateStage(int level) {
    _refs.playArea->SetActive(true);
    for (const auto& child : _refs.playArea->children()) scene().Destroy(child.get());
    // Cleared before the lookup, so a missing resource leaves null here and not a pointer to the
    // board just destroyed.
    _mainStage = nullptr;
    const std::string name = Proc::MainStageResourceName(level);
    const engine::Template* source = scene().resources().FindTemplate(name);
    if (!source) {
        base::Log::Error("board resource " + name + " is missing");
        return;
    }
    _mainStage = &scene().Instantiate(*source, _refs.playArea);
    if (auto* board = MainStage()) board->SetPlay(_ctx.controllers.Play());
}

void StageController::CreateStageModeWorld() {
    StageDataModel stage;
    _ctx.play.Layout(Define::STAGE_WORLD_LEVEL, stage);
    CreateStageByStageDataModel(stage);
}

void StageController::CreateStageModeTestPlay() {
    StageDataModel stage;
    _ctx.play.Layout(Define::STAGE_TEST_PLAY_LEVEL, stage);
    CreateStageByStageDataModel(stage);
}

void StageController::CreateStageByStageDataModel(const StageDataModel& stageDataModel) {
    CreateStage(Define::STAGE_TITLE_LEVEL);
    // CreateStage has already logged the missing resource.
    if (!_mainStage) return;
    // A layout from another copy of the game may hold cells ours never writes: unknown types stay
    // empty tiles, larger magnitudes stay as they are (saturated). Said once per layout.
    const std::string unusable = stageDataModel.UnusableCells();
    if (!unusable.empty() && unusable != _reportedUnusableCells) {
        base::Log::Warning("stage layout has cells the game cannot use as its own (" + unusable + ")");
    }
    // Stored even when empty: a layout without such cells resets the memory, so a bad layout
    // loaded again after it is logged again, while a direct retry of the bad one stays quiet.
    _reportedUnusableCells = unusable;
    _refs.templates.FillBoard(*_mainStage, stageDataModel);
    // Has to follow FillBoard, since the layout's pieces and traps do not exist before it.
    if (auto* controller = MainStage()) controller->SetupList();
}

void StageController::BackStep() {
    if (auto* controller = MainStage()) controller->BackStep();
}

void StageController::HidePlayArea() { _refs.playArea->SetActive(false); }

void StageController::HideEditArea() {
    if (_editRefs.editArea) _editRefs.editArea->SetActive(false);
}

// The component is looked up on each call, so only the _mainStage pointer has to be kept up to
// date.
MainStageController* StageController::MainStage() const {
    return _mainStage ? _mainStage->GetComponent<MainStageController>() : nullptr;
}

void StageController::ShowEditArea() {
    if (_editRefs.editArea) _editRefs.editArea->SetActive(true);
    if (EditStageController* editor = EditStage()) editor->Load();
}

EditStageController* StageController::EditStage() {
    // Init runs on every call, so each forwarded operation below binds the editor to the current
    // slot before it acts. Going to _editRefs.editStage directly would skip that.
    if (_editRefs.editStage) _editRefs.editStage->Init(&_ctx.save, _ctx.play.SlotId());
    return _editRefs.editStage;
}

EditStageController::STATE StageController::CheckEditStageBeforePlay() {
    EditStageController* editor = EditStage();
    // With no editor there is no stage to check, and the caller gets NG_NUMBER.
    return editor ? editor->CheckStageBeforePlay() : EditStageController::STATE::NG_NUMBER;
}

engine::GameObject* StageController::AddEditMapChip(const StageDataModel::MapData& md, engine::Vec3 pos, int index,
                                                    bool isDrag) {
    EditStageController* editor = EditStage();
    return editor ? editor->AddEditMapChip(md, pos, index, isDrag) : nullptr;
}

void StageController::OnChangedEditMapChip(engine::GameObject* target) {
    if (EditStageController* editor = EditStage()) editor->OnChangedMapChip(target);
}

void StageController::DeleteEditMapChip(engine::GameObject* target) {
    if (EditStageController* editor = EditStage()) editor->DeleteMapChip(target);
}

void StageController::ClearAllEditMapChip() {
    if (EditStageController* editor = EditStage()) editor->ClearAllMapChip();
}
