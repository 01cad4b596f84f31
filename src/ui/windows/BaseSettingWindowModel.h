// The sound and vibration controls that every settings window shares.
#pragma once

#include "ui/windows/BaseWindowModel.h"

class BaseSettingWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references: the music and effect sliders (the effect slider carries a
    // BaseSliderModel) and the vibration toggle button (a ToggleButtonModel).
    engine::GameObject* _bgmSlider = nullptr;
    engine::GameObject* _seSlider = nullptr;
    engine::GameObject* _vibrationToggleButton = nullptr;

    void OnCreate() override;
    // The base show, then the controls show the stored values.
    void Show() override;
    // Commits a changed effect volume once no drag is in progress, with one tap at the new volume.
    void Update() override;

    void _OnValueChangedBgmSlider(float value);
    void _OnClickVibrationToggleButton();
};
