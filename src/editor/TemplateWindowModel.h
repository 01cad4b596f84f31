// The template window: the belt's templates as a grid of chip buttons with an add button after
// the last; a selected template becomes a number, a block or a trap with its number, lock or
// kind. Add, delete and reset change the window's own list; Save stores it and rebuilds the belt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rules/StageDataModel.h"
#include "engine/Resources.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class GameObject;
}

class TemplateWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { NONE = 0, NUMBER = 1, BLOCK = 2, TRAP = 3 };

    class _TemplateData {
    public:
        StageDataModel::MapData md;
        engine::GameObject* obj = nullptr;
        void UpdateView() const;
    };

    static constexpr int _TEMPLATE_X_NUM = 5;
    static constexpr float _TEMPLATE_PICE_SIZE = 150.0f;
    static constexpr float _TEMPLATE_INTERVAL_SIZE = 40.0f;

    // Scene references.
    engine::GameObject* _headerArea = nullptr;
    engine::GameObject* _templateScrollView = nullptr;  // carries the vertical ScrollRect
    engine::GameObject* _noSelectMode = nullptr;
    engine::GameObject* _numberMode = nullptr;
    engine::GameObject* _blockMode = nullptr;
    engine::GameObject* _trapMode = nullptr;
    engine::GameObject* _commonArea = nullptr;
    engine::GameObject* _initButton = nullptr;
    engine::GameObject* _saveButton = nullptr;
    engine::GameObject* _pipeImage01 = nullptr;
    engine::GameObject* _pipeImage02 = nullptr;
    engine::GameObject* _addButton = nullptr;
    engine::GameObject* _numberTabButton = nullptr;
    engine::GameObject* _blockTabButton = nullptr;
    engine::GameObject* _trapTabButton = nullptr;
    engine::GameObject* _deleteButton = nullptr;
    engine::GameObject* _lockToggleButtonNumber = nullptr;
    engine::GameObject* _arrowButtonL02 = nullptr;
    engine::GameObject* _arrowButtonL01 = nullptr;
    engine::GameObject* _signImage = nullptr;
    engine::GameObject* _numberText = nullptr;
    engine::GameObject* _infinityImage = nullptr;
    engine::GameObject* _arrowButtonR01 = nullptr;
    engine::GameObject* _arrowButtonR02 = nullptr;
    engine::GameObject* _lockToggleButtonBlock = nullptr;
    engine::GameObject* _boltMapChipButton = nullptr;
    engine::GameObject* _switchMapChipButton = nullptr;
    engine::GameObject* _zeroMapChipButton = nullptr;
    engine::Template _templateCellButtonTemplate;  // BaseMapChipUiView, SelectedMapChipUiView, Button
    std::string _signMinusSp, _signPlusSp, _signZeroSp;

    void OnCreate() override;
    void Show() override;

    const std::vector<std::unique_ptr<_TemplateData>>& TemplateList() const { return _templateList; }
    int SelectedIndex() const { return _selectedIndex; }

    void _OnClickAddButton();
    void _OnClickInitButton();
    void _OnClickSaveButton();
    void _OnClickDeleteButton();
    void _OnClickLockButton(MODE mode);
    void _OnClickArrowButton(int add);
    void _OnCliockTrapMapChipButton(StageDataModel::MAP_TYPE type);
    void _OnClickSelectMapChipButton(const _TemplateData* td);
    void _SetupMode(MODE mode, bool isInit);

protected:
    void _ShowComplete() override;

private:
    void _SetSelected(int index);
    void _InitTempData();
    void _SetToTempData(MODE mode);
    void _SetFromTempData(MODE mode);
    void _SetupDetailView(MODE mode);
    void _ClearTemplateList();
    void _SetupTemplateList();
    _TemplateData* _Selected();
    void _EditSelected(MODE mode);

    // Owned one by one, so a button's click can name its template however the list changes.
    std::vector<std::unique_ptr<_TemplateData>> _templateList;
    int _selectedIndex = -1;
    bool _tempIsLockNumber = false;
    int _tempNumber = 0;
    bool _tempIsLockBlock = false;
    StageDataModel::MAP_TYPE _tempTrapMapType = StageDataModel::MAP_TYPE::BOLT;
};
