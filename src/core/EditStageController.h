// The editor's board: the slot's 40 cells and one movable chip per occupied cell. Every change
// of a chip is written into the slot at once; it also checks a stage before a test play.
#pragma once

#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {
class GameObject;
}
class SaveManager;

class EditStageController : public engine::Component {
public:
    enum class STATE : int { NG_NUMBER = 1, NG_STEP = 2, OK_PLAY = 3 };
    static const char* StateName(STATE state);

    // What the builder hands in: the container of the chips (its local space is the board's tile
    // space) and the chip template (EditMapChipModel, EditMapChipView and a collider). Bind names
    // any part left empty.
    struct Refs {
        engine::GameObject* mapChips = nullptr;
        engine::Template mapChipTemplate;
    };
    void Bind(const Refs& refs);

    // The save store and the slot to edit; the stage controller hands them over.
    void Init(SaveManager* save, int slotId) {
        _save = save;
        _slotId = slotId;
    }

    // Rebuilds every chip from the slot.
    void Load();
    // A new chip at pos (inside the container) on cell index (-1: not on the board yet); with
    // isDrag it is already being dragged under the pointer.
    engine::GameObject* AddEditMapChip(const StageDataModel::MapData& md, engine::Vec3 pos, int index, bool isDrag);
    void OnChangedMapChip(engine::GameObject* target);
    void DeleteMapChip(engine::GameObject* target);
    void ClearAllMapChip();
    STATE CheckStageBeforePlay() const;

    const StageDataModel& Stage() const { return _stageDataModel; }
    int SlotId() const { return _slotId; }
    // The chip standing on a cell, or null.
    engine::GameObject* ChipAt(int index) const;
    const engine::GameObject& MapChips() const { return *_refs.mapChips; }

private:
    void _OnMovedMapChip(engine::GameObject* target);
    void _ClearAll();
    void _Save();

    Refs _refs;
    StageDataModel _stageDataModel;
    SaveManager* _save = nullptr;
    int _slotId = 0;
};
