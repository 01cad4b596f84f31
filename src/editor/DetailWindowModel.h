// The panel that slides up from the bottom of the edit screen for the chip tapped on the board:
// number and lock, block lock or trap kind, changed on the chip at once and committed to the
// slot when the selection ends with the chip changed.
#pragma once

#include <string>

#include "core/rules/StageDataModel.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class GameObject;
}
class EditMapChipModel;

class DetailWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references.
    engine::GameObject* _numberMode = nullptr;
    engine::GameObject* _blockMode = nullptr;
    engine::GameObject* _trapMode = nullptr;
    engine::GameObject* _deleteButton = nullptr;
    engine::GameObject* _lockToggleButtonNumber = nullptr;
    engine::GameObject* _lockToggleButtonBlock = nullptr;
    engine::GameObject* _arrowButtonL02 = nullptr;
    engine::GameObject* _arrowButtonL01 = nullptr;
    engine::GameObject* _arrowButtonR01 = nullptr;
    engine::GameObject* _arrowButtonR02 = nullptr;
    engine::GameObject* _boltMapChipButton = nullptr;
    engine::GameObject* _switchMapChipButton = nullptr;
    engine::GameObject* _zeroMapChipButton = nullptr;
    engine::GameObject* _signImage = nullptr;
    engine::GameObject* _numberText = nullptr;
    engine::GameObject* _infinityImage = nullptr;
    std::string _signMinusSp, _signPlusSp, _signZeroSp;

    void OnCreate() override;

    // Selects a chip, switches to another one, or (with none or the selected chip) closes.
    void SelectedMapChip(engine::GameObject* mapChip);
    void _SetSelectedMapChip(engine::GameObject* mapChip, bool isShow);
    void _ReleaseSelectedMapChip(bool isHide);
    void WindowClose();
    void Show() override;
    void Hide() override;
    void _OnClickCloseButton() override;
    using BaseWindowModel::_EnabledButton;

    engine::GameObject* SelectedMapChipObj() const { return _selectedMapChipObj.Get(); }

private:
    void _SetupMode();
    void _SetupNumber();
    void _SetupTrapMapChipButton();
    void _OnClickDeleteButton();
    void _OnClickLockButton(engine::GameObject* button);
    void _OnClickArrowButton(int add);
    void _OnCliockTrapMapChipButton(engine::GameObject* button);
    EditMapChipModel* _Selected() const;
    void _SlideTo(float y, float duration, bool isShow);

    engine::ObjectHandle _selectedMapChipObj;
    StageDataModel::MapData _tempMapData;
    uint64_t _slide = 0;
};
