// Detail window of the selected chip.
#include "editor/DetailWindowModel.h"

#include <algorithm>
#include <string>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Log.h"
#include "core/EditMapChipModel.h"
#include "core/EditMapChipView.h"
#include "core/StageController.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "session/ControllerManager.h"
#include "ui/CommonButtonView.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

namespace {

// Edits the chip selected on the board in a panel that slides up from the bottom, while the camera
// sinks far enough to keep that chip in view above it. SelectedMapChip starts it all: it releases
// the old chip, remembers the new one with a copy of its data, and shows the panel. Button clicks
// write straight to the chip's model, and the release compares the model with the copy to decide
// whether StageController hears of a change. Panel and board slide as separate tweens, and each is
// killed before its successor starts.
constexpr const char* NO_SELECTION = "_selectedMapChipObj is null.";

// Does nothing when there is no sound controller.
void PlaySe(GameContext& ctx, int id, float delay) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id, delay);
}

engine::RectTransform* Rect(engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// Has to run before OnCreate, which uses the delete button and the shared controls unchecked.
void DetailWindowModel::Bind(const Refs& refs) {
    engine::RequireRefs("DetailWindowModel", {{"numberMode", refs.numberMode},
                                              {"blockMode", refs.blockMode},
                                              {"trapMode", refs.trapMode},
                                              {"deleteButton", refs.deleteButton}});
    refs.controls.Require("DetailWindowModel");
    _refs = refs;
}

void DetailWindowModel::OnCreate() {
    _isBc2d = false;
    BaseWindowModel::OnCreate();
    engine::GameObject& owner = gameObject();
    _refs.deleteButton->onClick.Add([this] { _OnClickDeleteButton(); }, &owner);
    _refs.controls.Wire(
        owner, [this](bool isNumber) { _OnClickLockButton(isNumber); }, [this](int add) { _OnClickArrowButton(add); },
        [this](MAP_TYPE type) { _OnClickTrapMapChipButton(type); });
}

// Looked up afresh on each use instead of keeping a model pointer. Null means no chip, or an
// object without an EditMapChipModel, and callers must allow for both.
EditMapChipModel* DetailWindowModel::_Selected() const {
    engine::GameObject* chip = _selectedMapChipObj.Get();
    return chip ? chip->GetComponent<EditMapChipModel>() : nullptr;
}

// Choosing the selected chip again, or nothing, deselects and closes the window.
void DetailWindowModel::SelectedMapChip(engine::GameObject* mapChip) {
    if (!mapChip || mapChip == _selectedMapChipObj.Get()) {
        _ReleaseSelectedMapChip(true);
        return;
    }
    // The old chip must go first, since selecting overwrites both the handle and the data copy it
    // is compared with. Not hiding here keeps the panel open from chip to chip.
    _ReleaseSelectedMapChip(false);
    _SetSelectedMapChip(mapChip, true);
}

void DetailWindowModel::_SetSelectedMapChip(engine::GameObject* mapChip, bool isShow) {
    _selectedMapChipObj = engine::ObjectHandle(mapChip);
    EditMapChipModel* model = _Selected();
    if (model && model->View()) model->View()->SetSelected(true);
    // The state before any edit, against which the release looks for changes.
    if (model) _tempMapData.Copy(model->MapData());
    if (isShow) Show();
}

void DetailWindowModel::_ReleaseSelectedMapChip(bool isHide) {
    if (EditMapChipModel* model = _Selected()) {
        // Only the net result counts: a number taken from 3 to 4 and back to 3 is not reported.
        if (!model->MapData().IsSame(&_tempMapData)) {
            if (StageController* stage = _ctx.controllers.Stage()) stage->OnChangedEditMapChip(&model->gameObject());
        }
        if (model->View()) model->View()->SetSelected(false);
    }
    _selectedMapChipObj = engine::ObjectHandle();
    if (isHide) Hide();
}

// Closing keeps the edits, as they are already in the model; the release reports them if they
// differ from the copy.
void DetailWindowModel::WindowClose() {
    _EnabledButton(false);
    _ReleaseSelectedMapChip(true);
}

void DetailWindowModel::_OnClickCloseButton() { WindowClose(); }

// The mode is set up on every call, because the next chip may be of another type than the last.
void DetailWindowModel::Show() {
    _SetupMode();
    // An active window skips the sizing, the slide and the sound, but the board shift is worked
    // out again for the new chip.
    if (gameObject().activeSelf()) {
        _ShiftBoardTo(_BoardShiftForSelected(), 0.2f);
        _ShowComplete();
        return;
    }
    gameObject().SetActive(true);
    _SetupCollider();
    engine::RectTransform* area = &WindowArea();
    const engine::RectTransform* parent = Rect(area->gameObject().parent());
    if (parent) {
        // Half the parent's height less 560: a parent 1920 high gives a panel of 400. This must be
        // set before the board shift is computed, which reads the panel's height.
        area->SetHeight(parent->Size().y * 0.5f - 560.0f);
        // The panel takes the board's touches where it stands, and only there.
        if (auto* blocker = area->gameObject().GetComponent<engine::Collider2D>()) blocker->size = area->Size();
        // Starts one full panel height below its resting position of 0, so the slide brings in the
        // whole panel.
        area->SetAnchoredPositionY(-area->Size().y);
    }
    _ShiftBoardTo(_BoardShiftForSelected(), 0.2f);
    _SlideTo(0.0f, 0.2f, true);
    PlaySe(_ctx, SeList::ID_004, 0.1f);
}

// An inactive window returns at once, so releasing a chip while closed makes no sound and moves
// nothing.
void DetailWindowModel::Hide() {
    if (!gameObject().activeSelf()) return;
    _ShiftBoardTo(0.0f, 0.15f);
    _SlideTo(-WindowArea().Size().y, 0.15f, false);
    scene().timers().After(0.05, &gameObject(), [this] {
        PlaySe(_ctx, SeList::ID_005, 0.0f);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
}

void DetailWindowModel::_SlideTo(float y, float duration, bool isShow) {
    engine::Tweens& tweens = scene().tweens();
    // Two live tweens would fight over the same position. The new one starts from where the panel
    // stands now, so turning back midway does not jump.
    tweens.Kill(_slide);
    engine::RectTransform* area = &WindowArea();
    const float from = area->anchoredPosition().y;
    _slide = tweens.To(
        &gameObject(), from, y, duration, isShow ? engine::Ease::OUT_QUAD : engine::Ease::IN_QUAD,
        [area](float v) { area->SetAnchoredPositionY(v); },
        [this, isShow] {
            // The finished tween's id is dropped before the completion call, so no later Kill is
            // handed a stale one.
            _slide = 0;
            if (isShow) {
                _ShowComplete();
            } else {
                _HideComplete();
            }
        });
}

void DetailWindowModel::OnDisable() {
    // Closed at once (a new edit page): the board is back where it belongs.
    _ShiftBoardTo(0.0f, 0.0f);
}

// How far, in world units, the board must rise for the selected tile to clear the panel by the
// margin; 0 when it already does, or when the chip, camera or parent is missing.
float DetailWindowModel::_BoardShiftForSelected() const {
    const EditMapChipModel* model = _Selected();
    const engine::Camera* camera = scene().mainCamera();
    const engine::RectTransform* parent = Rect(WindowArea().gameObject().parent());
    if (!model || !camera || !parent || parent->Size().y <= 0.0f) return 0.0f;
    const engine::RectF canvas = parent->ScreenRect();
    // Screen y grows downward, so the panel's top is the canvas height less the panel's share: 400
    // of 1920 on a canvas 1920 pixels high puts it at 1520.
    const float panelTop = canvas.y + canvas.h * (1.0f - WindowArea().Size().y / parent->Size().y);
    // The camera sees twice orthographicSize in height: 1920 pixels at size 6 make 160 pixels per
    // unit.
    const float pixelsPerUnit = static_cast<float>(scene().screen().height) / (2.0f * camera->orthographicSize);
    // The tile's lower edge (a tile is one world unit) as it would stand with the board unshifted.
    const engine::Vec3 chip = model->gameObject().WorldPosition();
    // Adding the current shift back makes the result independent of where the board stands.
    // Without it, a chip already lifted clear would ask for 0 and the board would drop behind the
    // panel again.
    const float tileBottom = camera->WorldToScreen({chip.x, chip.y - 0.5f}).y + _boardShift * pixelsPerUnit;
    // With the tile's edge at 1600, the panel's top at 1520 and 160 pixels per unit, the shift is
    // 80 / 160 = 0.5 before the margin is added. The lower bound keeps the board from being pushed
    // down.
    return std::max(0.0f, (tileBottom + SELECTED_CHIP_MARGIN - panelTop) / pixelsPerUnit);
}

// `shift` is the total displacement to end up with, not an amount to add, so 0 brings the board
// home from anywhere.
void DetailWindowModel::_ShiftBoardTo(float shift, float duration) {
    engine::Camera* camera = scene().mainCamera();
    if (!camera) return;
    engine::Tweens& tweens = scene().tweens();
    tweens.Kill(_boardSlide);
    _boardSlide = 0;
    engine::Transform& eye = camera->gameObject().transform();
    // The camera goes down, so the board goes up, by the shift.
    auto apply = [this, &eye](float v) {
        // Moves the camera by the difference alone: going from 0.5 to 0.2 raises it by 0.3. Its
        // base height is thus never stored, and returning to 0 takes back exactly what was
        // applied.
        eye.localPosition.y += _boardShift - v;
        _boardShift = v;
    };
    // An inactive window jumps instead of sliding, which is why Show activates the object before
    // it shifts the board.
    if (duration <= 0.0f || !gameObject().activeInHierarchy()) {
        apply(shift);
        return;
    }
    _boardSlide = tweens.To(&gameObject(), _boardShift, shift, duration, engine::Ease::OUT_QUAD, apply,
                            [this] { _boardSlide = 0; });
}

// Picks the mode panel by the chip's type and fills its controls from the chip's data.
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
            _ShowMode(md.type);
            _SetupTrapMapChipButton();
            break;
        case MAP_TYPE::BLOCK:
            _ShowMode(md.type);
            _refs.controls.lockToggleButtonBlock->SetState(md.isLock);
            break;
        case MAP_TYPE::NUMBER:
            _ShowMode(md.type);
            _refs.controls.lockToggleButtonNumber->SetState(md.isLock);
            _SetupNumber();
            break;
        // An empty cell leaves the mode panels as they were.
        case MAP_TYPE::NONE: break;
    }
}

void DetailWindowModel::_SetupNumber() {
    EditMapChipModel* model = _Selected();
    if (!model) {
        base::Log::Error(NO_SELECTION);
        return;
    }
    _refs.controls.ShowNumber(model->MapData().number);
}

void DetailWindowModel::_SetupTrapMapChipButton() {
    EditMapChipModel* model = _Selected();
    if (!model) {
        base::Log::Error(NO_SELECTION);
        return;
    }
    const MAP_TYPE type = model->MapData().type;
    // Any other type would make MarkTrap clear all three marks.
    if (type != MAP_TYPE::BOLT && type != MAP_TYPE::SWITCH && type != MAP_TYPE::ZERO) return;
    _refs.controls.MarkTrap(type);
}

void DetailWindowModel::_ShowMode(MAP_TYPE type) {
    const bool isTrap = type == MAP_TYPE::BOLT || type == MAP_TYPE::SWITCH || type == MAP_TYPE::ZERO;
    _refs.numberMode->SetActive(type == MAP_TYPE::NUMBER);
    _refs.blockMode->SetActive(type == MAP_TYPE::BLOCK);
    _refs.trapMode->SetActive(isTrap);
}

// `isNumber` tells which toggle to redraw; the lock itself is flipped on the selected chip either
// way. The toggle then takes its state from the model.
void DetailWindowModel::_OnClickLockButton(bool isNumber) {
    EditMapChipModel* model = _Selected();
    if (!model) return;
    model->SetIsLock(!model->MapData().isLock);
    ToggleButtonModel* toggle = isNumber ? _refs.controls.lockToggleButtonNumber : _refs.controls.lockToggleButtonBlock;
    toggle->SetState(model->MapData().isLock);
}

void DetailWindowModel::_OnClickArrowButton(int add) {
    EditMapChipModel* model = _Selected();
    if (!model) return;
    model->SetNumber(model->MapData().number + add);
    // Reads the number back from the model, so the row shows what the model holds and not the sum
    // asked for.
    _SetupNumber();
}

void DetailWindowModel::_OnClickTrapMapChipButton(MAP_TYPE type) {
    EditMapChipModel* model = _Selected();
    if (!model) return;
    model->SetType(type);
    _SetupTrapMapChipButton();
}

// Bypasses the usual release, so a chip about to be deleted is not reported as changed.
void DetailWindowModel::_OnClickDeleteButton() {
    engine::GameObject* chip = _selectedMapChipObj.Get();
    if (!chip) return;
    _EnabledButton(false);
    // The mark comes off while the chip is still there, before the stage is told to delete it.
    if (EditMapChipModel* model = _Selected(); model && model->View()) model->View()->SetSelected(false);
    if (StageController* stage = _ctx.controllers.Stage()) stage->DeleteEditMapChip(chip);
    _selectedMapChipObj = engine::ObjectHandle();
    Hide();
}
