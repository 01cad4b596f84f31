// Template window.
#include "editor/TemplateWindowModel.h"

#include <algorithm>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "core/rules/Define.h"
#include "editor/EditCanvasModel.h"
#include "editor/SelectedMapChipUiView.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "save/SaveManager.h"
#include "save/SaveRecordJson.h"
#include "session/ControllerManager.h"
#include "session/Screens.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;
using MODE = TemplateWindowModel::MODE;

namespace {

// Edits a working copy of the templates: Show loads it, and Save writes it back and has the edit
// screen rebuild its belt. Selecting an entry loads its values into the temp fields; a tab press
// or an edit writes the temp fields into the entry, then redraws its cell and the controls. The
// selection is an index into the list, so it is dropped before the list is cleared or an entry
// erased. Cells are created by the layout step, which has to follow each change to the list's
// length.
void Mark(engine::GameObject* cell, bool isSelected) {
    cell->GetComponent<SelectedMapChipUiView>()->SetSelected(isSelected);
}

}  // namespace

void TemplateWindowModel::TemplateData::UpdateView() const {
    // An entry has no cell until the layout step has made one.
    if (!obj) return;
    if (auto* view = obj->GetComponent<BaseMapChipUiView>()) view->Setup(md);
}

void TemplateWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("TemplateWindowModel", {{"headerArea", refs.headerArea},
                                                {"templateScrollView", refs.templateScrollView},
                                                {"noSelectMode", refs.noSelectMode},
                                                {"numberMode", refs.numberMode},
                                                {"blockMode", refs.blockMode},
                                                {"trapMode", refs.trapMode},
                                                {"commonArea", refs.commonArea},
                                                {"initButton", refs.initButton},
                                                {"saveButton", refs.saveButton},
                                                {"pipeImage01", refs.pipeImage01},
                                                {"pipeImage02", refs.pipeImage02},
                                                {"addButton", refs.addButton},
                                                {"numberTabButton", refs.numberTabButton},
                                                {"blockTabButton", refs.blockTabButton},
                                                {"trapTabButton", refs.trapTabButton},
                                                {"deleteButton", refs.deleteButton},
                                                {"templateCellButtonTemplate", refs.templateCellButtonTemplate}});
    refs.controls.Require("TemplateWindowModel");
    _refs = refs;
}

void TemplateWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    engine::GameObject& owner = gameObject();
    _refs.initButton->onClick.Add([this] { _OnClickInitButton(); }, &owner);
    _refs.saveButton->onClick.Add([this] { _OnClickSaveButton(); }, &owner);
    _refs.addButton->onClick.Add([this] { _OnClickAddButton(); }, &owner);
    _refs.deleteButton->onClick.Add([this] { _OnClickDeleteButton(); }, &owner);
    const std::pair<ToggleButtonModel*, MODE> tabs[] = {
        {_refs.numberTabButton, MODE::NUMBER}, {_refs.blockTabButton, MODE::BLOCK}, {_refs.trapTabButton, MODE::TRAP}};
    for (const auto& [tab, mode] : tabs) {
        // The mode is copied into the handler, since the loop's binding is gone by the time the
        // tab is pressed.
        tab->gameObject().GetComponent<engine::Button>()->onClick.Add([this, mode = mode] { _SetupMode(mode, false); },
                                                                      &owner);
    }
    _refs.controls.Wire(
        owner, [this](bool isNumber) { _OnClickLockButton(isNumber ? MODE::NUMBER : MODE::BLOCK); },
        [this](int add) { _OnClickArrowButton(add); }, [this](MAP_TYPE type) { _OnClickTrapMapChipButton(type); });
}

void TemplateWindowModel::Show() {
    BaseWindowModel::Show();
    // Parks the header its own height above its resting place, so one 80 tall starts at y = 80;
    // _ShowComplete slides it to 0.
    _refs.headerArea->SetAnchoredPositionY(_refs.headerArea->Size().y);
    const engine::RectTransform* own = gameObject().GetComponent<engine::RectTransform>();
    const float w = own ? own->Size().x : 0.0f;
    // Each pipe takes half of the width beyond 760 on top of a base of 20: a window 960 wide gives
    // 120.
    for (engine::RectTransform* pipe : {_refs.pipeImage01, _refs.pipeImage02})
        pipe->SetWidth(20.0f + (w - 760.0f) * 0.5f);
    // Comes before the list is emptied, while the marked cell can still be reached; an index left
    // over would point into the newly loaded entries.
    _SetSelected(-1);
    _ClearTemplateList();
    // The window edits copies: closing without Save leaves the stored templates as they were.
    for (const StageDataModel::MapData& md : _ctx.save.TemplateList()) {
        // Entries are held by pointer because click handlers keep their addresses, which must not
        // move when the list grows or shrinks.
        _templateList.push_back(std::make_unique<TemplateData>(TemplateData{md, nullptr}));
    }
    _SetupTemplateList();
}

void TemplateWindowModel::_ShowComplete() {
    BaseWindowModel::_ShowComplete();
    engine::RectTransform* header = _refs.headerArea;
    scene().tweens().To(&gameObject(), header->anchoredPosition().y, 0.0f, 0.35f, engine::Ease::OUT_BACK,
                        [header](float y) { header->SetAnchoredPositionY(y); });
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_003, 0.175f);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::MIDDLE);
}

void TemplateWindowModel::_ClearTemplateList() {
    _templateList.clear();
    engine::ScrollRect* scroll = _refs.templateScrollView;
    engine::RectTransform* content = scroll->content();
    if (!content) return;
    for (const auto& child : content->gameObject().children()) {
        // The add button lives among the cells but is reused for the window's whole life, so it is
        // spared.
        if (child.get() != &_refs.addButton->gameObject()) scene().Destroy(child.get());
    }
    scroll->SetVerticalNormalizedPosition(1.0f);
}

// Places the cells and sizes the content to fit. It can be repeated: an entry that already has a
// cell is only moved, so after a deletion the later cells close the gap.
void TemplateWindowModel::_SetupTemplateList() {
    engine::RectTransform* content = _refs.templateScrollView->content();
    if (!content) return;
    const float f = _TEMPLATE_PIECE_SIZE;
    const float g = _TEMPLATE_INTERVAL_SIZE;
    const int n = static_cast<int>(_templateList.size());
    // One slot more than the entries, for the add button, until the limit is reached; a full list
    // leaves no slot for it.
    const int a = std::min(n + 1, Define::EDIT_TEMPLATE_MAX_NUM);
    // One row with a margin above and below, plus a cell and a gap for each further row. If a row
    // held 4, 5 slots would give (5 - 1) / 4 = 1 further row, while 4 slots give none.
    content->SetHeight(f + 2.0f * g + (f + g) * static_cast<float>((a - 1) / _TEMPLATE_X_NUM));
    engine::GameObject& add = _refs.addButton->gameObject();
    // Hidden first and shown again in the loop only if a slot is left over.
    add.SetActive(false);
    const float w = _refs.templateScrollView->gameObject().GetComponent<engine::RectTransform>()->Size().x;
    const float h = content->Size().y;
    for (int k = 0; k < a; ++k) {
        // Positions are cell centres measured from the content's centre, matching the anchors set
        // below. With w = 400, f = 80 and g = 10 the first column is at 10 - 160 = -150, so its
        // left edge is 10 inside the view's edge at -200; the next column is at -60.
        const float x = g - (w - f) / 2.0f + (f + g) * static_cast<float>(k % _TEMPLATE_X_NUM);
        const float y = (h - f) / 2.0f - g - (f + g) * static_cast<float>(k / _TEMPLATE_X_NUM);
        engine::GameObject* cell = nullptr;
        if (k < n) {
            TemplateData& td = *_templateList[static_cast<size_t>(k)];
            if (!td.obj) {
                td.obj = &scene().Instantiate(_refs.templateCellButtonTemplate, &content->gameObject());
                td.obj->SetName("Template" + std::to_string(k));
                td.UpdateView();
                // The handler remembers the entry and not its index, because deleting an earlier
                // entry shifts the indices.
                const TemplateData* named = &td;
                td.obj->GetComponent<engine::Button>()->onClick.Add(
                    [this, named] { _OnClickSelectMapChipButton(named); }, td.obj);
            }
            cell = td.obj;
        } else {
            cell = &add;
            add.SetActive(true);
        }
        if (auto* rect = cell->GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}).SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition({x, y});
        }
    }
}

TemplateWindowModel::TemplateData* TemplateWindowModel::_Selected() {
    // Covers both -1, meaning no selection, and an index past the end, so callers need only test
    // for null.
    if (_selectedIndex < 0 || _selectedIndex >= static_cast<int>(_templateList.size())) return nullptr;
    return _templateList[static_cast<size_t>(_selectedIndex)].get();
}

// Moves the selection to an entry. A negative index clears it, and so does the index already
// selected, so a second press on a cell deselects it.
void TemplateWindowModel::_SetSelected(int index) {
    // Has to run while the index still names the old entry, or its mark would stay on.
    if (TemplateData* selected = _Selected()) Mark(selected->obj, false);
    if (index < 0 || index == _selectedIndex) {
        _selectedIndex = -1;
        _SetupMode(MODE::NONE, false);
        return;
    }
    _selectedIndex = index;
    TemplateData* selected = _Selected();
    if (!selected) {
        _selectedIndex = -1;
        _SetupMode(MODE::NONE, false);
        return;
    }
    Mark(selected->obj, true);
    const MAP_TYPE type = selected->md.type;
    // Every type other than number and block opens the trap controls. Passing true makes the temp
    // fields load from the entry; false would overwrite the entry with values left from the last
    // one.
    _SetupMode(type == MAP_TYPE::NUMBER ? MODE::NUMBER : type == MAP_TYPE::BLOCK ? MODE::BLOCK : MODE::TRAP, true);
}

void TemplateWindowModel::_OnClickSelectMapChipButton(const TemplateData* td) {
    for (size_t i = 0; i < _templateList.size(); ++i) {
        if (_templateList[i].get() == td) {
            _SetSelected(static_cast<int>(i));
            return;
        }
    }
}

// Shows the controls for a mode and syncs the selected entry with the temp fields: isInit reads
// from the entry, otherwise the entry is converted to the mode. A number 5 switched to the block
// tab becomes a block, and switching back restores the 5, since the temp number was kept.
void TemplateWindowModel::_SetupMode(MODE mode, bool isInit) {
    _refs.noSelectMode->SetActive(mode == MODE::NONE);
    _refs.numberMode->SetActive(mode == MODE::NUMBER);
    _refs.blockMode->SetActive(mode == MODE::BLOCK);
    _refs.trapMode->SetActive(mode == MODE::TRAP);
    _refs.commonArea->SetActive(mode != MODE::NONE);
    // With no mode there is no entry to sync, so the temp fields stay untouched.
    if (mode == MODE::NONE) return;
    _refs.numberTabButton->SetState(mode == MODE::NUMBER);
    _refs.blockTabButton->SetState(mode == MODE::BLOCK);
    _refs.trapTabButton->SetState(mode == MODE::TRAP);
    if (isInit) {
        // Clears what the previous selection left behind, so that the tabs this entry does not use
        // open with defaults.
        _InitTempData();
        _SetToTempData(mode);
    } else {
        _SetFromTempData(mode);
    }
    if (TemplateData* selected = _Selected()) selected->UpdateView();
    _SetupDetailView(mode);
}

void TemplateWindowModel::_InitTempData() {
    _tempNumber = 0;
    _tempIsLockNumber = false;
    _tempIsLockBlock = false;
    _tempTrapMapType = MAP_TYPE::BOLT;
}

void TemplateWindowModel::_SetToTempData(MODE mode) {
    const TemplateData* selected = _Selected();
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

// Replaces the whole chip data, so nothing of the former type survives in the entry: a trap is
// unlocked with number 0, and a block keeps only its lock.
void TemplateWindowModel::_SetFromTempData(MODE mode) {
    TemplateData* selected = _Selected();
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
        case MODE::TRAP: _refs.controls.MarkTrap(_tempTrapMapType); break;
        case MODE::BLOCK: _refs.controls.lockToggleButtonBlock->SetState(_tempIsLockBlock); break;
        case MODE::NUMBER:
            _refs.controls.lockToggleButtonNumber->SetState(_tempIsLockNumber);
            _refs.controls.ShowNumber(_tempNumber);
            break;
        case MODE::NONE: break;
    }
}

// The common end of each edit: the temp field is already changed, so it is written to the entry
// before the cell and the controls are redrawn.
void TemplateWindowModel::_EditSelected(MODE mode) {
    _SetFromTempData(mode);
    if (TemplateData* selected = _Selected()) selected->UpdateView();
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
    // Holds the number within -100 to 100, both included: 98 plus 5 stops at 100.
    _tempNumber = std::max(-100, std::min(_tempNumber + add, 100));
    _EditSelected(MODE::NUMBER);
}

void TemplateWindowModel::_OnClickTrapMapChipButton(MAP_TYPE type) {
    if (!_Selected()) return;
    _tempTrapMapType = type;
    _EditSelected(MODE::TRAP);
}

void TemplateWindowModel::_OnClickAddButton() {
    if (static_cast<int>(_templateList.size()) >= Define::EDIT_TEMPLATE_MAX_NUM) return;
    // A new entry starts as an unlocked number 0. It goes to the end, so the current selection's
    // index stays right.
    _templateList.push_back(
        std::make_unique<TemplateData>(TemplateData{StageDataModel::MapData(MAP_TYPE::NUMBER, false, 0), nullptr}));
    _SetupTemplateList();
}

void TemplateWindowModel::_OnClickDeleteButton() {
    // Kept aside because clearing the selection below resets the member to -1.
    const int index = _selectedIndex;
    if (!_Selected()) return;
    // Removes the mark through the entry's cell, so it must run before the cell is destroyed and
    // the entry erased.
    _SetSelected(-1);
    if (engine::GameObject* obj = _templateList[static_cast<size_t>(index)]->obj) scene().Destroy(obj);
    _templateList.erase(_templateList.begin() + index);
    _SetupTemplateList();
}

// Fills the working copy with the initial templates; the stored ones change only on Save.
void TemplateWindowModel::_OnClickInitButton() {
    _SetSelected(-1);
    _ClearTemplateList();
    for (const std::string& text : _ctx.save.GetInitTemplateList()) {
        // A text that does not parse is skipped, and the rest still load.
        if (auto md = SaveRecordJson::ParseMapData(text, nullptr))
            _templateList.push_back(std::make_unique<TemplateData>(TemplateData{*md, nullptr}));
    }
    _SetupTemplateList();
}

void TemplateWindowModel::_OnClickSaveButton() {
    SaveManager::TemplateListType list;
    list.reserve(_templateList.size());
    for (const auto& td : _templateList) list.push_back(td->md);
    _ctx.save.TemplateList(list);
    // Follows the store, because the belt reads its entries back from the save data.
    if (EditCanvasModel* edit = _ctx.screens.Edit()) edit->SetupBeltConveyorScrollView();
    _OnClickCloseButton();
}
