// One movable chip of the editor's board: its own copy of a cell, the cell it stands on, and the
// pointer handling that tells a tap (select) from a drag (move, or delete off the board).
#pragma once

#include <functional>

#include "core/rules/Define.h"
#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}
class EditMapChipView;

class EditMapChipModel : public engine::Component {
public:
    explicit EditMapChipModel(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float Z_ORDER_NORMAL = Define::Z_ORDER_MAIN_STAGE;
    static constexpr float Z_ORDER_DRAG = Define::Z_ORDER_UI_SCREEN;

    // Called with the chip's object when a drag ends.
    std::function<void(engine::GameObject*)> OnMovedAction;

    void OnCreate() override;
    // The pointer handlers and the drag step run here, once a frame.
    void Update() override;

    void SetupByMapData(const StageDataModel::MapData& mapData);
    void SetType(StageDataModel::MAP_TYPE type);
    void SetIsLock(bool isLock);
    void SetNumber(int number);
    void ForceDrag();

    int Index() const { return _index; }
    void SetIndex(int index) { _index = index; }
    const StageDataModel::MapData& MapData() const { return _mapData; }
    bool IsDrag() const { return _isDrag; }
    EditMapChipView* View() const { return _view; }

private:
    static constexpr float _DRAG_RANGE = 0.2f;
    static constexpr float _DRAG_TIME = 0.3f;

    void _OnPointerDown();
    void _OnPointerHeld();
    void _OnPointerUp();
    void _StartDrag();
    void _EndDrag();
    void _Redraw();
    bool _IsPointerOnChip() const;
    bool _IsUiObjectHit() const;
    engine::Vec3 _PointerWorld() const;

    StageDataModel::MapData _mapData;
    int _index = -1;
    EditMapChipView* _view = nullptr;
    bool _isDrag = false;
    bool _isForceDrag = false;
    // The pointer went down on this chip and has not come up yet.
    bool _isPressed = false;
    engine::Vec3 _downPos;
    double _mouseDownTime = 0.0;
    GameContext& _ctx;
};
