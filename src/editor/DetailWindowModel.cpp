// Detail window of the selected chip.
#include "editor/DetailWindowModel.h"

#include <cstdlib>
#include <string>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Log.h"
#include "core/EditMapChipModel.h"
#include "core/EditMapChipView.h"
#include "core/StageController.h"
#include "core/rules/BoardRules.h"
#include "editor/EditorUiHelpers.h"
#include "editor/SelectedMapChipUiView.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "session/ControllerManager.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/CommonButtonView.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

using namespace editor_ui;

namespace {

constexpr const char* NO_SELECTION = "_selectedMapChipObj is null.";

void PlaySe(GameContext& ctx, int id, float delay) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id, delay);
}

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void DetailWindowModel::OnCreate() {
    _isBc2d = false;
    BaseWindowModel::OnCreate();
    engine::GameObject& owner = gameObject();
    OnClick(_deleteButton, owner, [this] { _OnClickDeleteButton(); });
    OnClick(_lockToggleButtonNumber, owner, [this] { _OnClickLockButton(_lockToggleButtonNumber); });
    OnClick(_arrowButtonL02, owner, [this] { _OnClickArrowButton(-200); });
    OnClick(_arrowButtonL01, owner, [this] { _OnClickArrowButton(-1); });
    OnClick(_arrowButtonR01, owner, [this] { _OnClickArrowButton(1); });
    OnClick(_arrowButtonR02, owner, [this] { _OnClickArrowButton(200); });
    OnClick(_lockToggleButtonBlock, owner, [this] { _OnClickLockButton(_lockToggleButtonBlock); });
    for (engine::GameObject* trap : {_boltMapChipButton, _switchMapChipButton, _zeroMapChipButton}) {
        OnClick(trap, owner, [this, trap] { _OnCliockTrapMapChipButton(trap); });
    }
}

EditMapChipModel* DetailWindowModel::_Selected() const {
    engine::GameObject* chip = _selectedMapChipObj.Get();
    return chip ? chip->GetComponent<EditMapChipModel>() : nullptr;
}

void DetailWindowModel::SelectedMapChip(engine::GameObject* mapChip) {
    if (!mapChip || mapChip == _selectedMapChipObj.Get()) {
        _ReleaseSelectedMapChip(true);
        return;
    }
    _ReleaseSelectedMapChip(false);
    _SetSelectedMapChip(mapChip, true);
}

void DetailWindowModel::_SetSelectedMapChip(engine::GameObject* mapChip, bool isShow) {
    _selectedMapChipObj = engine::ObjectHandle(mapChip);
    EditMapChipModel* model = _Selected();
    if (model && model->View()) model->View()->IsSelected(true);
    if (model) _tempMapData.Copy(model->MapData());
    if (isShow) Show();
}

void DetailWindowModel::_ReleaseSelectedMapChip(bool isHide) {
    if (EditMapChipModel* model = _Selected()) {
        if (!model->MapData().IsSame(&_tempMapData)) {
            if (StageController* stage = _ctx.controllers.Stage()) stage->OnChangedEditMapChip(&model->gameObject());
        }
        if (model->View()) model->View()->IsSelected(false);
    }
    _selectedMapChipObj = engine::ObjectHandle();
    if (isHide) Hide();
}

void DetailWindowModel::WindowClose() {
    _EnabledButton(false);
    _ReleaseSelectedMapChip(true);
}

void DetailWindowModel::_OnClickCloseButton() { WindowClose(); }

void DetailWindowModel::Show() {
    _SetupMode();
    if (gameObject().activeSelf()) {
        _ShowComplete();
        return;
    }
    gameObject().SetActive(true);
    _SetupCollider();
    engine::RectTransform* area = &WindowArea();
    const engine::RectTransform* parent = Rect(area->gameObject().parent());
    if (parent) {
        area->SetHeight(parent->Size().y * 0.5f - 560.0f);
        // The panel takes the board's touches where it stands, and only there.
        if (auto* blocker = area->gameObject().GetComponent<engine::Collider2D>()) blocker->size = area->Size();
        area->SetAnchoredPositionY(-area->Size().y);
    }
    _SlideTo(0.0f, 0.2f, true);
    PlaySe(_ctx, SeList::ID_004, 0.1f);
}

void DetailWindowModel::Hide() {
    if (!gameObject().activeSelf()) return;
    _SlideTo(-WindowArea().Size().y, 0.15f, false);
    scene().timers().After(0.05, &gameObject(), [this] {
        PlaySe(_ctx, SeList::ID_005, 0.0f);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
}

void DetailWindowModel::_SlideTo(float y, float duration, bool isShow) {
    engine::Tweens& tweens = scene().tweens();
    tweens.Kill(_slide);
    engine::RectTransform* area = &WindowArea();
    const float from = area->anchoredPosition().y;
    _slide = tweens.To(
        &gameObject(), from, y, duration, isShow ? engine::Ease::OUT_QUAD : engine::Ease::IN_QUAD,
        [area](float v) { area->SetAnchoredPositionY(v); },
        [this, isShow] {
            _slide = 0;
            if (isShow) {
                _ShowComplete();
            } else {
                _HideComplete();
            }
        });
}

void DetailWindowModel::_SetupMode() {
    EditMapChipModel* model = _Selected();
    if (!model) {
        base::Log::Error(NO_SELECTION);
        return;
    }
    const StageDataModel::MapData& md = model->MapData();
    switch (md.type) {
        case MAP_TYPE::BOLT:
        case MAP_TYPE::SWITCH:
        case MAP_TYPE::ZERO:
            SetActive(_numberMode, false);
            SetActive(_blockMode, false);
            SetActive(_trapMode, true);
            _SetupTrapMapChipButton();
            break;
        case MAP_TYPE::BLOCK:
            SetActive(_numberMode, false);
            SetActive(_blockMode, true);
            SetActive(_trapMode, false);
            SetToggle(_lockToggleButtonBlock, md.isLock);
            break;
        case MAP_TYPE::NUMBER:
            SetActive(_numberMode, true);
            SetActive(_blockMode, false);
            SetActive(_trapMode, false);
            SetToggle(_lockToggleButtonNumber, md.isLock);
            _SetupNumber();
            break;
        case MAP_TYPE::NONE: break;
    }
}

void DetailWindowModel::_SetupNumber() {
    EditMapChipModel* model = _Selected();
    if (!model) {
        base::Log::Error(NO_SELECTION);
        return;
    }
    const int number = model->MapData().number;
    if (auto* sign = _signImage ? _signImage->GetComponent<engine::Image>() : nullptr) {
        sign->sprite = number < 0 ? _signMinusSp : number == 0 ? _signZeroSp : _signPlusSp;
    }
    const bool big = BoardRules::IsBig(number);
    SetActive(_numberText, !big);
    SetActive(_infinityImage, big);
    if (auto* text = _numberText ? _numberText->GetComponent<engine::Text>() : nullptr)
        text->text = std::to_string(std::abs(number));
}

void DetailWindowModel::_SetupTrapMapChipButton() {
    EditMapChipModel* model = _Selected();
    if (!model) {
        base::Log::Error(NO_SELECTION);
        return;
    }
    const MAP_TYPE type = model->MapData().type;
    if (type != MAP_TYPE::BOLT && type != MAP_TYPE::SWITCH && type != MAP_TYPE::ZERO) return;
    for (engine::GameObject* button : {_boltMapChipButton, _switchMapChipButton, _zeroMapChipButton}) {
        const auto* view = button ? button->GetComponent<BaseMapChipUiView>() : nullptr;
        Mark(button, view && view->MapType() == type);
    }
}

void DetailWindowModel::_OnClickLockButton(engine::GameObject* button) {
    EditMapChipModel* model = _Selected();
    if (!model) return;
    model->SetIsLock(!model->MapData().isLock);
    SetToggle(button, model->MapData().isLock);
}

void DetailWindowModel::_OnClickArrowButton(int add) {
    EditMapChipModel* model = _Selected();
    if (!model) return;
    model->SetNumber(model->MapData().number + add);
    _SetupNumber();
}

void DetailWindowModel::_OnCliockTrapMapChipButton(engine::GameObject* button) {
    EditMapChipModel* model = _Selected();
    const auto* view = button ? button->GetComponent<BaseMapChipUiView>() : nullptr;
    if (!model || !view) return;
    model->SetType(view->MapType());
    _SetupTrapMapChipButton();
}

void DetailWindowModel::_OnClickDeleteButton() {
    engine::GameObject* chip = _selectedMapChipObj.Get();
    if (!chip) return;
    _EnabledButton(false);
    if (EditMapChipModel* model = _Selected(); model && model->View()) model->View()->IsSelected(false);
    if (StageController* stage = _ctx.controllers.Stage()) stage->DeleteEditMapChip(chip);
    _selectedMapChipObj = engine::ObjectHandle();
    Hide();
}
