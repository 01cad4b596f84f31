// Volume sliders and the vibration toggle.
#include "ui/windows/BaseSettingWindowModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "ui/CommonButtonView.h"

// Keeps the saved music volume, effect volume and vibration setting in step with their controls.
// The references are checked and stored first, because OnCreate attaches listeners through them
// and Show and Update use them unchecked. Music changes are saved on each slider event, while the
// effect slider has no listener here and is polled by Update.
void BaseSettingWindowModel::_BindSound(const SoundRefs& refs) {
    engine::RequireRefs("BaseSettingWindowModel", {{"bgmSlider", refs.bgmSlider},
                                                   {"seSlider", refs.seSlider},
                                                   {"seSliderDrag", refs.seSliderDrag},
                                                   {"vibrationToggleButton", refs.vibrationToggleButton}});
    _sound = refs;
}

void BaseSettingWindowModel::OnCreate() {
    BaseWindowModel::OnCreate();
    _sound.bgmSlider->onValueChanged.Add([this](float value) { _OnValueChangedBgmSlider(value); }, &gameObject());
    _sound.vibrationToggleButton->Button().onClick.Add([this] { _OnClickVibrationToggleButton(); }, &gameObject());
}

void BaseSettingWindowModel::Show() {
    BaseWindowModel::Show();
    const SaveManager& save = _ctx.save;
    // Quietly: showing the stored values stores nothing.
    _sound.bgmSlider->SetValue(save.BgmValue(), false);
    _sound.seSlider->SetValue(save.SeValue(), false);
    _sound.vibrationToggleButton->SetState(save.IsVibration());
}

void BaseSettingWindowModel::Update() {
    const engine::Slider* se = _sound.seSlider;
    // A finger still on the slider counts as a drag: a press moves the value before any drag begins.
    const engine::EventSystem* events = scene().eventSystem();
    const bool held = _sound.seSliderDrag->IsDrag() || (events && events->PressedObject() == &se->gameObject());
    SaveManager& save = _ctx.save;
    // The saved volume doubles as the record of the last commit. If 0.5 is saved and the slider is
    // dragged to 0.8, every frame of the drag returns here, and the first update after release
    // stores 0.8 and plays one sound.
    if (save.SeValue() == se->value() || held) return;
    save.SetSeValue(se->value());
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_001);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
}

void BaseSettingWindowModel::_OnValueChangedBgmSlider(float value) {
    // Saved first: SetupBgmVolume is handed no value of its own.
    _ctx.save.SetBgmValue(value);
    if (auto* sound = _ctx.controllers.Sound()) sound->SetupBgmVolume();
}

void BaseSettingWindowModel::_OnClickVibrationToggleButton() {
    SaveManager& save = _ctx.save;
    // The new state comes from the save data, not from the button's look.
    const bool on = !save.IsVibration();
    save.SetVibration(on);
    _sound.vibrationToggleButton->SetState(on);
    // Only switching on gives a sample; switching off stays still.
    if (on) _ctx.vibration.DoVibration(VibrationUtil::TYPE::LONG);
}
