// Template window.
#include "editor/TemplateWindowModel.h"

#include <algorithm>
#include <cstdlib>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/rules/BoardRules.h"
#include "core/rules/Define.h"
#include "editor/EditCanvasModel.h"
#include "editor/EditorUiHelpers.h"
#include "editor/SelectedMapChipUiView.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "save/SaveManager.h"
#include "save/SaveRecordJson.h"
#include "session/ControllerManager.h"
#include "session/Screens.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MODE = TemplateWindowModel::MODE;

using namespace editor_ui;

namespace {

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

engine::ScrollRect* Scroll(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ScrollRect>() : nullptr;
}

}  // namespace

void TemplateWindowModel::_TemplateData::UpdateView() const {
    if (!obj) return;
    if (auto* view = obj->GetComponent<BaseMapChipUiView>()) view->Setup(md);
}

void TemplateWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject& owner = gameObject();
    OnClick(_initButton, owner, [this] { _OnClickInitButton(); });
    OnClick(_saveButton, owner, [this] { _OnClickSaveButton(); });
    OnClick(_addButton, owner, [this] { _OnClickAddButton(); });
    OnClick(_deleteButton, owner, [this] { _OnClickDeleteButton(); });
    OnClick(_numberTabButton, owner, [this] { _SetupMode(MODE::NUMBER, false); });
    OnClick(_blockTabButton, owner, [this] { _SetupMode(MODE::BLOCK, false); });
    OnClick(_trapTabButton, owner, [this] { _SetupMode(MODE::TRAP, false); });
    OnClick(_lockToggleButtonNumber, owner, [this] { _OnClickLockButton(MODE::NUMBER); });
    OnClick(_lockToggleButtonBlock, owner, [this] { _OnClickLockButton(MODE::BLOCK); });
    OnClick(_arrowButtonL02, owner, [this] { _OnClickArrowButton(-200); });
    OnClick(_arrowButtonL01, owner, [this] { _OnClickArrowButton(-1); });
    OnClick(_arrowButtonR01, owner, [this] { _OnClickArrowButton(1); });
    OnClick(_arrowButtonR02, owner, [this] { _OnClickArrowButton(200); });
    OnClick(_boltMapChipButton, owner, [this] { _OnCliockTrapMapChipButton(MAP_TYPE::BOLT); });
    OnClick(_switchMapChipButton, owner, [this] { _OnCliockTrapMapChipButton(MAP_TYPE::SWITCH); });
    OnClick(_zeroMapChipButton, owner, [this] { _OnCliockTrapMapChipButton(MAP_TYPE::ZERO); });
}

void TemplateWindowModel::Show() {
    BaseWindowModel::Show();
    if (engine::RectTransform* header = Rect(_headerArea)) header->SetAnchoredPositionY(header->Size().y);
    const engine::RectTransform* own = Rect(&gameObject());
    const float w = own ? own->Size().x : 0.0f;
    for (engine::GameObject* pipe : {_pipeImage01, _pipeImage02}) {
        if (engine::RectTransform* rect = Rect(pipe)) rect->SetWidth(20.0f + (w - 760.0f) * 0.5f);
    }
    _SetSelected(-1);
    _ClearTemplateList();
    // The window edits copies: closing without Save leaves the stored templates as they were.
    for (const StageDataModel::MapData& md : _ctx.save.TemplateList()) {
        _templateList.push_back(std::make_unique<_TemplateData>(_TemplateData{md, nullptr}));
    }
    _SetupTemplateList();
}

void TemplateWindowModel::_ShowComplete() {
    BaseWindowModel::_ShowComplete();
    if (engine::RectTransform* header = Rect(_headerArea)) {
        const float from = header->anchoredPosition().y;
        scene().tweens().To(&gameObject(), from, 0.0f, 0.35f, engine::Ease::OUT_BACK,
                            [header](float y) { header->SetAnchoredPositionY(y); });
    }
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_003, 0.175f);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
}

void TemplateWindowModel::_ClearTemplateList() {
    _templateList.clear();
    engine::ScrollRect* scroll = Scroll(_templateScrollView);
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    for (const auto& child : content->gameObject().children()) {
        if (child.get() != _addButton) scene().Destroy(child.get());
    }
    scroll->SetVerticalNormalizedPosition(1.0f);
}

void TemplateWindowModel::_SetupTemplateList() {
    engine::ScrollRect* scroll = Scroll(_templateScrollView);
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const float f = _TEMPLATE_PICE_SIZE;
    const float g = _TEMPLATE_INTERVAL_SIZE;
    const int n = static_cast<int>(_templateList.size());
    const int a = std::min(n + 1, Define::EDIT_TEMPLATE_MAX_NUM);
    content->SetHeight(f + 2.0f * g + (f + g) * static_cast<float>((a - 1) / _TEMPLATE_X_NUM));
    SetActive(_addButton, false);
    const float w = Rect(_templateScrollView)->Size().x;
    const float h = content->Size().y;
    for (int k = 0; k < a; ++k) {
        const float x = g - (w - f) / 2.0f + (f + g) * static_cast<float>(k % _TEMPLATE_X_NUM);
        const float y = (h - f) / 2.0f - g - (f + g) * static_cast<float>(k / _TEMPLATE_X_NUM);
        engine::GameObject* cell = nullptr;
        if (k < n) {
            _TemplateData& td = *_templateList[static_cast<size_t>(k)];
            if (!td.obj) {
                td.obj = &scene().Instantiate(_templateCellButtonTemplate, &content->gameObject());
                td.obj->SetName("Template" + std::to_string(k));
                td.UpdateView();
                const _TemplateData* named = &td;
                OnClick(td.obj, *td.obj, [this, named] { _OnClickSelectMapChipButton(named); });
            }
            cell = td.obj;
        } else {
            cell = _addButton;
            SetActive(_addButton, true);
        }
        if (engine::RectTransform* rect = Rect(cell)) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}).SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({x, y});
        }
    }
}

TemplateWindowModel::_TemplateData* TemplateWindowModel::_Selected() {
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_templateList.size())) return nullptr;
    return _templateList[static_cast<size_t>(_selectedIndex)].get();
}

void TemplateWindowModel::_SetSelected(int index) {
    if (_TemplateData* selected = _Selected()) Mark(selected->obj, false);
    if (index < 0 || index == _selectedIndex) {
        _selectedIndex = -1;
        _SetupMode(MODE::NONE, false);
        return;
    }
    _selectedIndex = index;
    _TemplateData* selected = _Selected();
    if (!selected) {
        _selectedIndex = -1;
        _SetupMode(MODE::NONE, false);
        return;
    }
    Mark(selected->obj, true);
    const MAP_TYPE type = selected->md.type;
    _SetupMode(type == MAP_TYPE::NUMBER ? MODE::NUMBER : type == MAP_TYPE::BLOCK ? MODE::BLOCK : MODE::TRAP, true);
}

void TemplateWindowModel::_OnClickSelectMapChipButton(const _TemplateData* td) {
    for (size_t i = 0; i < _templateList.size(); ++i) {
        if (_templateList[i].get() == td) {
            _SetSelected(static_cast<int>(i));
            return;
        }
    }
}

void TemplateWindowModel::_SetupMode(MODE mode, bool isInit) {
    SetActive(_noSelectMode, mode == MODE::NONE);
    SetActive(_numberMode, mode == MODE::NUMBER);
    SetActive(_blockMode, mode == MODE::BLOCK);
    SetActive(_trapMode, mode == MODE::TRAP);
    if (mode == MODE::NONE) {
        SetActive(_commonArea, false);
        return;
    }
    SetActive(_commonArea, true);
    SetToggle(_numberTabButton, mode == MODE::NUMBER);
    SetToggle(_blockTabButton, mode == MODE::BLOCK);
    SetToggle(_trapTabButton, mode == MODE::TRAP);
    if (isInit) {
        _InitTempData();
        _SetToTempData(mode);
    } else {
        _SetFromTempData(mode);
    }
    if (_TemplateData* selected = _Selected()) selected->UpdateView();
    _SetupDetailView(mode);
}

void TemplateWindowModel::_InitTempData() {
    _tempNumber = 0;
    _tempIsLockNumber = false;
    _tempIsLockBlock = false;
    _tempTrapMapType = MAP_TYPE::BOLT;
}

void TemplateWindowModel::_SetToTempData(MODE mode) {
    const _TemplateData* selected = _Selected();
    if (!selected) return;
    switch (mode) {
        case MODE::TRAP: _tempTrapMapType = selected->md.type; break;
        case MODE::BLOCK: _tempIsLockBlock = selected->md.isLock; break;
        case MODE::NUMBER:
            _tempIsLockNumber = selected->md.isLock;
            _tempNumber = selected->md.number;
            break;
        case MODE::NONE: break;
    }
}

void TemplateWindowModel::_SetFromTempData(MODE mode) {
    _TemplateData* selected = _Selected();
    if (!selected) return;
    switch (mode) {
        case MODE::TRAP: selected->md = StageDataModel::MapData(_tempTrapMapType, false, 0); break;
        case MODE::BLOCK: selected->md = StageDataModel::MapData(MAP_TYPE::BLOCK, _tempIsLockBlock, 0); break;
        case MODE::NUMBER:
            selected->md = StageDataModel::MapData(MAP_TYPE::NUMBER, _tempIsLockNumber, _tempNumber);
            break;
        case MODE::NONE: break;
    }
}

void TemplateWindowModel::_SetupDetailView(MODE mode) {
    switch (mode) {
        case MODE::TRAP:
            Mark(_boltMapChipButton, _tempTrapMapType == MAP_TYPE::BOLT);
            Mark(_switchMapChipButton, _tempTrapMapType == MAP_TYPE::SWITCH);
            Mark(_zeroMapChipButton, _tempTrapMapType == MAP_TYPE::ZERO);
            break;
        case MODE::BLOCK: SetToggle(_lockToggleButtonBlock, _tempIsLockBlock); break;
        case MODE::NUMBER: {
            SetToggle(_lockToggleButtonNumber, _tempIsLockNumber);
            if (auto* sign = _signImage ? _signImage->GetComponent<engine::Image>() : nullptr) {
                sign->sprite = _tempNumber < 0 ? _signMinusSp : _tempNumber == 0 ? _signZeroSp : _signPlusSp;
            }
            const bool big = BoardRules::IsBig(_tempNumber);
            SetActive(_numberText, !big);
            SetActive(_infinityImage, big);
            if (auto* text = _numberText ? _numberText->GetComponent<engine::Text>() : nullptr)
                text->text = std::to_string(std::abs(_tempNumber));
            break;
        }
        case MODE::NONE: break;
    }
}

void TemplateWindowModel::_EditSelected(MODE mode) {
    _SetFromTempData(mode);
    if (_TemplateData* selected = _Selected()) selected->UpdateView();
    _SetupDetailView(mode);
}

void TemplateWindowModel::_OnClickLockButton(MODE mode) {
    if (!_Selected()) return;
    if (mode == MODE::NUMBER) {
        _tempIsLockNumber = !_tempIsLockNumber;
    } else {
        _tempIsLockBlock = !_tempIsLockBlock;
    }
    _EditSelected(mode);
}

void TemplateWindowModel::_OnClickArrowButton(int add) {
    if (!_Selected()) return;
    _tempNumber = std::max(-100, std::min(_tempNumber + add, 100));
    _EditSelected(MODE::NUMBER);
}

void TemplateWindowModel::_OnCliockTrapMapChipButton(MAP_TYPE type) {
    if (!_Selected()) return;
    _tempTrapMapType = type;
    _EditSelected(MODE::TRAP);
}

void TemplateWindowModel::_OnClickAddButton() {
    if (static_cast<int>(_templateList.size()) >= Define::EDIT_TEMPLATE_MAX_NUM) return;
    _templateList.push_back(
        std::make_unique<_TemplateData>(_TemplateData{StageDataModel::MapData(MAP_TYPE::NUMBER, false, 0), nullptr}));
    _SetupTemplateList();
}

void TemplateWindowModel::_OnClickDeleteButton() {
    const int index = _selectedIndex;
    if (!_Selected()) return;
    _SetSelected(-1);
    if (engine::GameObject* obj = _templateList[static_cast<size_t>(index)]->obj) scene().Destroy(obj);
    _templateList.erase(_templateList.begin() + index);
    _SetupTemplateList();
}

void TemplateWindowModel::_OnClickInitButton() {
    _SetSelected(-1);
    _ClearTemplateList();
    for (const std::string& text : _ctx.save.GetInitTemplateList()) {
        if (auto md = SaveRecordJson::ParseMapData(text, nullptr))
            _templateList.push_back(std::make_unique<_TemplateData>(_TemplateData{*md, nullptr}));
    }
    _SetupTemplateList();
}

void TemplateWindowModel::_OnClickSaveButton() {
    SaveManager::TemplateListType list;
    list.reserve(_templateList.size());
    for (const auto& td : _templateList) list.push_back(td->md);
    _ctx.save.TemplateList(list);
    if (EditCanvasModel* edit = _ctx.screens.Edit()) edit->SetupBeltConveyorScrollView();
    _OnClickCloseButton();
}
