// The template window: the belt's templates as a grid of chip buttons with an add button after
// the last; a selected template becomes a number, a block or a trap with its number, lock or
// kind. Add, delete and reset change the window's own list; Save stores it and rebuilds the belt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/rules/StageDataModel.h"
#include "editor/ChipControlRefs.h"
#include "engine/Resources.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

class TemplateWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { NONE = 0, NUMBER = 1, BLOCK = 2, TRAP = 3 };

    class TemplateData {
    public:
        StageDataModel::MapData md;
        engine::GameObject* obj = nullptr;
        void UpdateView() const;
    };

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::RectTransform* headerArea = nullptr;
        engine::ScrollRect* templateScrollView = nullptr;
        engine::GameObject* noSelectMode = nullptr;
        engine::GameObject* numberMode = nullptr;
        engine::GameObject* blockMode = nullptr;
        engine::GameObject* trapMode = nullptr;
        engine::GameObject* commonArea = nullptr;
        engine::Button* initButton = nullptr;
        engine::Button* saveButton = nullptr;
        engine::RectTransform* pipeImage01 = nullptr;
        engine::RectTransform* pipeImage02 = nullptr;
        engine::Button* addButton = nullptr;
        ToggleButtonModel* numberTabButton = nullptr;
        ToggleButtonModel* blockTabButton = nullptr;
        ToggleButtonModel* trapTabButton = nullptr;
        engine::Button* deleteButton = nullptr;
        ChipControlRefs controls;
        engine::Template templateCellButtonTemplate;  // BaseMapChipUiView, SelectedMapChipUiView, Button
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Show() override;

    const std::vector<std::unique_ptr<TemplateData>>& TemplateList() const { return _templateList; }
    int SelectedIndex() const { return _selectedIndex; }

protected:
    void _ShowComplete() override;

private:
    static constexpr int _TEMPLATE_X_NUM = 5;
    static constexpr float _TEMPLATE_PIECE_SIZE = 150.0f;
    static constexpr float _TEMPLATE_INTERVAL_SIZE = 40.0f;

    void _OnClickAddButton();
    void _OnClickInitButton();
    void _OnClickSaveButton();
    void _OnClickDeleteButton();
    void _OnClickLockButton(MODE mode);
    void _OnClickArrowButton(int add);
    void _OnClickTrapMapChipButton(StageDataModel::MAP_TYPE type);
    void _OnClickSelectMapChipButton(const TemplateData* td);
    void _SetupMode(MODE mode, bool isInit);
    void _SetSelected(int index);
    void _InitTempData();
    void _SetToTempData(MODE mode);
    void _SetFromTempData(MODE mode);
    void _SetupDetailView(MODE mode);
    void _ClearTemplateList();
    void _SetupTemplateList();
    TemplateData* _Selected();
    void _EditSelected(MODE mode);

    // Owned one by one, so a button's click can name its template however the list changes.
    Refs _refs;
    std::vector<std::unique_ptr<TemplateData>> _templateList;
    int _selectedIndex = -1;
    bool _tempIsLockNumber = false;
    int _tempNumber = 0;
    bool _tempIsLockBlock = false;
    StageDataModel::MAP_TYPE _tempTrapMapType = StageDataModel::MAP_TYPE::BOLT;
};
