// Editor board logic.
#include "core/EditStageController.h"

#include <algorithm>

#include "base/Log.h"
#include "core/EditMapChipModel.h"
#include "core/MainStageController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "save/SaveManager.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

namespace {

// Keeps the edited layout in two forms, an array of cells and one chip object per filled cell,
// tied together by the chip's index. Load decodes the save slot into the array and builds the
// chips from it. A dropped chip comes back through OnMovedAction, which finds it a cell or removes
// it. Moves, changes and deletions update the array and then save it, which also drops the slot's
// recorded clear. An index outside the board marks a chip that has no cell yet.
EditMapChipModel* ModelOf(engine::GameObject* target) {
    return target ? target->GetComponent<EditMapChipModel>() : nullptr;
}

// Cells are numbered row by row: if a row held 5 cells, index 7 would be column 2 of row 1.
engine::Vec2 TilePos(int index) {
    return MainStageController::GetLocalPosByTile(index % Define::STAGE_TILE_NUM_X, index / Define::STAGE_TILE_NUM_X);
}

bool IsCell(int index) { return index >= 0 && index < Define::STAGE_CELL_NUM; }

}  // namespace

void EditStageController::Bind(const Refs& refs) {
    engine::RequireRefs("EditStageController",
                        {{"mapChips", refs.mapChips}, {"mapChipTemplate", refs.mapChipTemplate}});
    _refs = refs;
}

const char* EditStageController::StateName(STATE state) {
    switch (state) {
        case STATE::NG_NUMBER: return "NG_NUMBER";
        case STATE::NG_STEP: return "NG_STEP";
        case STATE::OK_PLAY: return "OK_PLAY";
    }
    return "?";
}

void EditStageController::Load() {
    // Starts from a fresh model, so nothing of a previously loaded slot remains if this one is
    // missing.
    _stageDataModel = StageDataModel();
    SaveManager::SlotData* slot = _save ? _save->GetSlotData(_slotId) : nullptr;
    if (slot) {
        const StageDataModel::DecodeReport report = _stageDataModel.Decode(slot->stageData);
        // The cells read before the fault stay; the rest of the board opens empty.
        if (!report.ok()) {
            base::Log::Warning("editor: slot " + std::to_string(_slotId + 1) + " has a damaged layout (" +
                               report.error + "); " + std::to_string(report.cellsDecoded) + " cells kept");
        }
    }
    // Runs before the chips are built, so a cell of unknown type gets none. The cleared cell
    // reaches the slot only with the next edit that saves.
    for (auto& cell : _stageDataModel.MapDataAry()) {
        if (StageDataModel::TypeName(cell.type) == nullptr) {
            base::Log::Warning("editor: slot " + std::to_string(_slotId + 1) +
                               " has a cell of unknown type; it is empty");
            cell.Clear();
        }
    }
    _ClearAll();
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const auto& cell = _stageDataModel.MapDataAry()[static_cast<size_t>(i)];
        if (cell.type == MAP_TYPE::NONE) continue;
        const engine::Vec2 p = TilePos(i);
        AddEditMapChip(cell, {p.x, p.y, 0.0f}, i, false);
    }
}

// Creates the object without touching the cell array; a new chip dragged in gets its cell in
// _OnMovedMapChip when it is dropped.
engine::GameObject* EditStageController::AddEditMapChip(const StageDataModel::MapData& md, engine::Vec3 pos, int index,
                                                        bool isDrag) {
    engine::GameObject& chip = scene().Instantiate(_refs.mapChipTemplate, _refs.mapChips, pos);
    EditMapChipModel* model = chip.GetComponent<EditMapChipModel>();
    if (!model) return &chip;
    model->SetupByMapData(md);
    model->SetIndex(index);
    // The callback holds a plain pointer to this controller, which must therefore outlive any drag
    // of the chip.
    model->OnMovedAction = [this](engine::GameObject* target) { _OnMovedMapChip(target); };
    // Has to follow SetupByMapData, which would put the board sprite back on a trap already being
    // dragged.
    if (isDrag) model->ForceDrag();
    return &chip;
}

void EditStageController::_OnMovedMapChip(engine::GameObject* target) {
    EditMapChipModel* model = ModelOf(target);
    if (!model) return;
    const int old = model->Index();
    const engine::Vec3 local = target->transform().localPosition;
    // The limits lie one tile beyond the outer cells, so a drop slightly past the edge still snaps
    // to a cell instead of deleting the chip.
    const engine::Vec2 min = MainStageController::GetLocalPosByTile(-1, -1);
    const engine::Vec2 max = MainStageController::GetLocalPosByTile(Define::STAGE_TILE_NUM_X, Define::STAGE_TILE_NUM_Y);
    auto& cells = _stageDataModel.MapDataAry();
    const bool onBoard = min.x < local.x && local.x < max.x && min.y < local.y && local.y < max.y;
    int best = -1;
    if (onBoard) {
        float bestDistance = 0.0f;
        for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
            // Filled cells are passed over, except the chip's own. A drop 0.1 from another chip
            // and 0.9 from a free cell lands on the free one.
            if (cells[static_cast<size_t>(i)].type != MAP_TYPE::NONE && i != old) continue;
            const engine::Vec2 p = TilePos(i);
            const float d = (p.x - local.x) * (p.x - local.x) + (p.y - local.y) * (p.y - local.y);
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
    }
    if (best >= 0) {
        const engine::Vec2 p = TilePos(best);
        target->transform().localPosition = {p.x, p.y, 0.0f};
        // Nothing changed, and saving here would erase the slot's recorded clear for no reason.
        if (best == old) return;
        cells[static_cast<size_t>(best)] = model->MapData();
        model->SetIndex(best);
        // A chip new to the board has no old cell to empty.
        if (IsCell(old)) cells[static_cast<size_t>(old)].Clear();
        _Save();
        return;
    }
    // Reached when the drop is off the board, or when a new chip finds no free cell.
    if (IsCell(old)) cells[static_cast<size_t>(old)].Clear();
    scene().Destroy(target);
    _Save();
}

void EditStageController::OnChangedMapChip(engine::GameObject* target) {
    EditMapChipModel* model = ModelOf(target);
    // A chip without a cell is not stored yet; its current data is written when it is dropped.
    if (!model || !IsCell(model->Index())) return;
    _stageDataModel.MapDataAry()[static_cast<size_t>(model->Index())] = model->MapData();
    _Save();
}

void EditStageController::DeleteMapChip(engine::GameObject* target) {
    EditMapChipModel* model = ModelOf(target);
    if (!model || !IsCell(model->Index())) return;
    _stageDataModel.MapDataAry()[static_cast<size_t>(model->Index())].Clear();
    scene().Destroy(target);
    _Save();
}

void EditStageController::ClearAllMapChip() {
    for (auto& cell : _stageDataModel.MapDataAry()) cell.Clear();
    _ClearAll();
    _Save();
}

void EditStageController::_ClearAll() {
    for (const auto& child : _refs.mapChips->children()) scene().Destroy(child.get());
}

void EditStageController::_Save() {
    SaveManager::SlotData* slot = _save ? _save->GetSlotData(_slotId) : nullptr;
    // Without a save or slot, edits live only in memory.
    if (!slot) return;
    // Edits a copy of the slot, so its other fields are written back unchanged.
    SaveManager::SlotData sd = *slot;
    sd.stageData = _stageDataModel.Encode();
    // A clear recorded on the old layout need not work on the new one, so its step count and moves
    // go too.
    sd.clearStep = 0;
    sd.clearMoves.clear();
    _save->SetSlotData(_slotId, sd);
}

// Blocks and traps do not count: the board needs two numbers, at least one of them below 1.
// Numbers 3 and 5 give NG_STEP, 3 and 0 give OK_PLAY, and a lone 0 gives NG_NUMBER because the
// count is tested first.
EditStageController::STATE EditStageController::CheckStageBeforePlay() const {
    int n = 0;
    int k = 0;
    for (const auto& cell : _stageDataModel.MapDataAry()) {
        if (cell.type != MAP_TYPE::NUMBER) continue;
        ++n;
        if (cell.number < 1) ++k;
    }
    if (n < 2) return STATE::NG_NUMBER;
    if (k == 0) return STATE::NG_STEP;
    return STATE::OK_PLAY;
}

engine::GameObject* EditStageController::ChipAt(int index) const {
    if (!IsCell(index)) return nullptr;
    for (const auto& child : _refs.mapChips->children()) {
        // A destroyed chip may still be listed with its old index and must not be returned for
        // that cell.
        if (child->IsDestroyed()) continue;
        const EditMapChipModel* model = child->GetComponent<EditMapChipModel>();
        if (model && model->Index() == index) return child.get();
    }
    return nullptr;
}
