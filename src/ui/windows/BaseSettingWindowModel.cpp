// Volume sliders and the vibration toggle.
#include "ui/windows/BaseSettingWindowModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "ui/CommonButtonView.h"

namespace {

engine::Slider* SliderOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Slider>() : nullptr;
}

ToggleButtonModel* ToggleOf(engine::GameObject* object) {
    return object ? object->GetComponent<ToggleButtonModel>() : nullptr;
}

}  // namespace

void BaseSettingWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    if (engine::Slider* bgm = SliderOf(_bgmSlider)) {
        bgm->onValueChanged.Add([this](float value) { _OnValueChangedBgmSlider(value); }, &gameObject());
    }
    if (_vibrationToggleButton) {
        if (auto* button = _vibrationToggleButton->GetComponent<engine::Button>()) {
            button->onClick.Add([this] { _OnClickVibrationToggleButton(); }, &gameObject());
        }
    }
}

void BaseSettingWindowModel::Show() {
    BaseWindowModel::Show();
    const SaveManager& save = _ctx.save;
    // Quietly: showing the stored values stores nothing.
    if (engine::Slider* bgm = SliderOf(_bgmSlider)) bgm->SetValue(save.BgmValue(), false);
    if (engine::Slider* se = SliderOf(_seSlider)) se->SetValue(save.SeValue(), false);
    if (ToggleButtonModel* toggle = ToggleOf(_vibrationToggleButton)) toggle->SetState(save.IsVibration());
}

void BaseSettingWindowModel::Update() {
    const engine::Slider* se = SliderOf(_seSlider);
    if (!se) return;
    const BaseSliderModel* drag = _seSlider->GetComponent<BaseSliderModel>();
    // A finger still on the slider counts as a drag: a press moves the value before any drag begins.
    const engine::EventSystem* events = scene().eventSystem();
    const bool held = (drag && drag->IsDrag()) || (events && events->PressedObject() == _seSlider);
    SaveManager& save = _ctx.save;
    if (save.SeValue() == se->value() || held) return;
    save.SeValue(se->value());
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_001);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
}

void BaseSettingWindowModel::_OnValueChangedBgmSlider(float value) {
    _ctx.save.BgmValue(value);
    if (auto* sound = _ctx.controllers.Sound()) sound->SetupBgmVolume();
}

void BaseSettingWindowModel::_OnClickVibrationToggleButton() {
    SaveManager& save = _ctx.save;
    const bool on = !save.IsVibration();
    save.IsVibration(on);
    if (ToggleButtonModel* toggle = ToggleOf(_vibrationToggleButton)) toggle->SetState(on);
    if (on) _ctx.vibration.DoVibration(VibrationUtil::TYPE::LONG);
}
