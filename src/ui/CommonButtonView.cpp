// Common button feedback, toggle looks and slider drag state.
#include "ui/CommonButtonView.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "session/ControllerManager.h"

// Gives buttons their press feedback and greyed-out look, toggles their on and off sprites, and
// sliders a drag flag. Each component works on the engine parts of its own object and hooks into
// their events in OnCreate, except the toggle, whose state is set from outside. The button view
// remembers its normal scale, sprite and colours, so that releasing it or ending the grey look can
// restore them.
void CommonButtonView::OnCreate() {
    engine::GameObject& object = gameObject();
    _defaultScale = object.transform().localScale;
    // A model created first may have greyed the button already; its normal look was kept then.
    if (!_isGrayout) _KeepNormalLook();
    if (auto* button = object.GetComponent<engine::Button>()) {
        button->onClick.Add(
            [this] {
                if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_001);
                if (_isVibration) _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
            },
            &object);
        button->onPointerDown.Add(
            [this, button](const engine::PointerEvent&) {
                // A disabled button does not shrink when pressed.
                if (button->interactable) ChangeDownState();
            },
            &object);
        // Release is not tied to interactable: a button disabled while held down must still return
        // to its full size.
        button->onPointerUp.Add([this](const engine::PointerEvent&) { ChangeUpState(); }, &object);
    }
}

engine::Button& CommonButtonView::Button() const { return *gameObject().GetComponent<engine::Button>(); }

void CommonButtonView::ChangeDownState() {
    // Computed from the stored scale and not the current one, so a repeated press stays at 0.95 of
    // normal instead of shrinking further.
    gameObject().transform().localScale = {_defaultScale.x * PRESSED_SCALE, _defaultScale.y * PRESSED_SCALE, 1.0f};
}

void CommonButtonView::ChangeUpState() { gameObject().transform().localScale = _defaultScale; }

void CommonButtonView::SetText(const std::string& text) {
    if (!_label) return;
    _label->text = text;
    // An empty text hides the label object, and a later text brings it back.
    _label->gameObject().SetActive(!text.empty());
}

void CommonButtonView::SetImage(const std::string& sprite) {
    if (!_icon) return;
    _icon->sprite = sprite;
    _icon->gameObject().SetActive(!sprite.empty());
}

void CommonButtonView::SetImageColor(engine::Color c) {
    if (_icon) _icon->color = c;
    // Also stored as the normal colour, so ending the grey look brings back this colour and not an
    // older one.
    _defaultImageColor = c;
}

// May run only while the normal look is showing; otherwise the grey sprite and colours would be
// stored as the normal ones.
void CommonButtonView::_KeepNormalLook() {
    if (auto* background = gameObject().GetComponent<engine::Image>()) _defaultSp = background->sprite;
    if (_label) _defaultTextColor = _label->color;
    if (_icon) _defaultImageColor = _icon->color;
}

void CommonButtonView::SetGrayout(bool isGrayout) {
    // Saved only on the change into grey, so a second SetGrayout(true) does not overwrite the
    // normal look. Whether the button can be pressed is not changed here.
    if (isGrayout && !_isGrayout) _KeepNormalLook();
    _isGrayout = isGrayout;
    if (auto* background = gameObject().GetComponent<engine::Image>())
        background->sprite = isGrayout ? _grayoutSp : _defaultSp;
    if (_label) _label->color = isGrayout ? _grayoutTextColor : _defaultTextColor;
    if (_icon) _icon->color = isGrayout ? _grayoutImageColor : _defaultImageColor;
}

void ToggleButtonModel::SetState(bool isOn) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = isOn ? _onSp : _offSp;
    if (_isSwitch) return;
    // A toggle that is no switch cannot be pressed off; it becomes pressable again when
    // SetState(false) is called.
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = !isOn;
}

engine::Button& ToggleButtonModel::Button() const { return *gameObject().GetComponent<engine::Button>(); }

bool ToggleButtonModel::IsOn() const {
    const auto* image = gameObject().GetComponent<engine::Image>();
    // The state has no field of its own and is read back from the sprite, so the on and off
    // sprites must differ. Without an image the answer is false.
    return image && image->sprite == _onSp;
}

void BaseSliderModel::OnCreate() {
    _isDrag = false;
    if (auto* slider = gameObject().GetComponent<engine::Slider>()) {
        slider->onBeginDrag.Add([this] { _isDrag = true; }, &gameObject());
        slider->onEndDrag.Add([this] { _isDrag = false; }, &gameObject());
    }
}
