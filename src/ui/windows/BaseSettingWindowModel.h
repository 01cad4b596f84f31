// The sound and vibration controls that every settings window shares.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class BaseSliderModel;
class ToggleButtonModel;
namespace engine {
class Slider;
}

class BaseSettingWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references: the music and effect sliders (the effect slider's drag state beside it)
    // and the vibration toggle button.
    struct SoundRefs {
        engine::Slider* bgmSlider = nullptr;
        engine::Slider* seSlider = nullptr;
        BaseSliderModel* seSliderDrag = nullptr;
        ToggleButtonModel* vibrationToggleButton = nullptr;
    };

    void OnCreate() override;
    // The base show, then the controls show the stored values.
    void Show() override;
    // Commits a changed effect volume once no drag is in progress, with one tap at the new volume.
    void Update() override;

protected:
    // Called by a window's Bind; throws naming any reference left unset.
    void _BindSound(const SoundRefs& refs);
    const SoundRefs& _Sound() const { return _sound; }

private:
    void _OnValueChangedBgmSlider(float value);
    void _OnClickVibrationToggleButton();

    SoundRefs _sound;
};
