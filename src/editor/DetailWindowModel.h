// The panel that slides up from the bottom of the edit screen for the chip tapped on the board:
// number and lock, block lock or trap kind, changed on the chip at once and committed to the
// slot when the selection ends with the chip changed.
#pragma once

#include <string>

#include "core/rules/StageDataModel.h"
#include "editor/ChipControlRefs.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class EditMapChipModel;

class DetailWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::GameObject* numberMode = nullptr;
        engine::GameObject* blockMode = nullptr;
        engine::GameObject* trapMode = nullptr;
        engine::Button* deleteButton = nullptr;
        ChipControlRefs controls;
    };
    void Bind(const Refs& refs);

    // Room kept between the selected chip's tile and the panel's top edge, in screen pixels.
    static constexpr float SELECTED_CHIP_MARGIN = 12.0f;

    void OnCreate() override;
    void OnDisable() override;

    // Selects a chip, switches to another one, or (with none or the selected chip) closes.
    void SelectedMapChip(engine::GameObject* mapChip);
    // Commits the selected chip and closes.
    void WindowClose();
    void Show() override;
    void Hide() override;

    engine::GameObject* SelectedMapChipObj() const { return _selectedMapChipObj.Get(); }

protected:
    void _OnClickCloseButton() override;

private:
    void _SetSelectedMapChip(engine::GameObject* mapChip, bool isShow);
    void _ReleaseSelectedMapChip(bool isHide);
    void _SetupMode();
    void _SetupNumber();
    void _SetupTrapMapChipButton();
    void _OnClickDeleteButton();
    void _OnClickLockButton(bool isNumber);
    void _OnClickArrowButton(int add);
    void _OnClickTrapMapChipButton(StageDataModel::MAP_TYPE type);
    EditMapChipModel* _Selected() const;
    void _ShowMode(StageDataModel::MAP_TYPE type);
    void _SlideTo(float y, float duration, bool isShow);
    // How far (world units) the board must go up so the selected chip's tile stays above the panel.
    float _BoardShiftForSelected() const;
    // Moves the board view up by `shift` from where it belongs, at once when duration is 0.
    void _ShiftBoardTo(float shift, float duration);

    Refs _refs;
    engine::ObjectHandle _selectedMapChipObj;
    StageDataModel::MapData _tempMapData;
    uint64_t _slide = 0;
    float _boardShift = 0.0f;
    uint64_t _boardSlide = 0;
};
