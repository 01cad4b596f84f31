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

namespace {

engine::Image* ImageOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Image>() : nullptr; }
engine::Text* TextOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

}  // namespace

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
                if (button->interactable) ChangeDownState();
            },
            &object);
        button->onPointerUp.Add([this](const engine::PointerEvent&) { ChangeUpState(); }, &object);
    }
}

void CommonButtonView::ChangeDownState() {
    gameObject().transform().localScale = {_defaultScale.x * _PRESSED_SCALE, _defaultScale.y * _PRESSED_SCALE, 1.0f};
    if (_addImage) _addImage->SetActive(true);
}

void CommonButtonView::ChangeUpState() {
    gameObject().transform().localScale = _defaultScale;
    if (_addImage) _addImage->SetActive(false);
}

void CommonButtonView::SetText(const std::string& text) {
    engine::Text* label = TextOf(_text);
    if (!label) return;
    label->text = text;
    _text->SetActive(!text.empty());
}

void CommonButtonView::SetImage(const std::string& sprite) {
    if (engine::Image* icon = ImageOf(_image)) {
        icon->sprite = sprite;
        _image->SetActive(!sprite.empty());
    }
    if (!_isImageLeft || !_text) return;
    if (auto* rect = _text->GetComponent<engine::RectTransform>()) {
        rect->SetOffsetMin({sprite.empty() ? 0.0f : IMAGE_LEFT_OFFSET, 0.0f});
    }
}

void CommonButtonView::SetImageColor(engine::Color c) {
    if (engine::Image* icon = ImageOf(_image)) icon->color = c;
    _defaultImageColor = c;
}

void CommonButtonView::_KeepNormalLook() {
    if (auto* background = gameObject().GetComponent<engine::Image>()) _defaultSp = background->sprite;
    if (auto* label = TextOf(_text)) _defaultTextColor = label->color;
    if (auto* icon = ImageOf(_image)) _defaultImageColor = icon->color;
}

void CommonButtonView::SetGrayout(bool f) {
    if (f && !_isGrayout) _KeepNormalLook();
    _isGrayout = f;
    if (auto* background = gameObject().GetComponent<engine::Image>()) background->sprite = f ? _grayoutSp : _defaultSp;
    if (engine::Text* label = TextOf(_text)) label->color = f ? _grayoutTextColor : _defaultTextColor;
    if (engine::Image* icon = ImageOf(_image)) icon->color = f ? _grayoutImageColor : _defaultImageColor;
}

void ToggleButtonModel::SetState(bool f) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->sprite = f ? _onSp : _offSp;
    if (_isSwitch) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = !f;
}

bool ToggleButtonModel::IsOn() const {
    const auto* image = gameObject().GetComponent<engine::Image>();
    return image && image->sprite == _onSp;
}

void BaseSliderModel::OnCreate() {
    _isDrag = false;
    if (auto* slider = gameObject().GetComponent<engine::Slider>()) {
        slider->onBeginDrag.Add([this] { _isDrag = true; }, &gameObject());
        slider->onEndDrag.Add([this] { _isDrag = false; }, &gameObject());
    }
}
