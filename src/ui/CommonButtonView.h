// Press feedback, label, icon and greyed-out look of an ordinary button; the on/off look of a
// toggle button; whether a slider is being dragged.
#pragma once

#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CommonButtonView : public engine::Component {
public:
    explicit CommonButtonView(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float PRESSED_SCALE = 0.95f;

    // The builder's settings, before the button enters the scene: its label and icon (a button
    // may have either or both), the background and label colour of its greyed-out look, and
    // whether a press vibrates (the vibration switch vibrates by itself instead).
    void SetLabel(engine::Text& label) { _label = &label; }
    void SetIcon(engine::Image& icon) { _icon = &icon; }
    void SetGrayoutLook(std::string sprite, engine::Color textColor) {
        _grayoutSp = std::move(sprite);
        _grayoutTextColor = textColor;
    }
    void SetVibration(bool isVibration) { _isVibration = isVibration; }
    // Null for a button without a label.
    engine::Text* Label() const { return _label; }

    void OnCreate() override;
    // The button this view dresses, on the same object.
    engine::Button& Button() const;

    void ChangeDownState();
    void ChangeUpState();
    void SetText(const std::string& text);
    void SetImage(const std::string& sprite);
    void SetImageColor(engine::Color c);
    void SetGrayout(bool isGrayout);
    bool IsGrayout() const { return _isGrayout; }

private:
    void _KeepNormalLook();

    engine::Text* _label = nullptr;
    engine::Image* _icon = nullptr;
    bool _isVibration = true;
    std::string _grayoutSp;
    engine::Color _grayoutTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Color _grayoutImageColor{0.8f, 0.8f, 0.8f, 1.0f};
    // The normal look, overwritten by OnCreate; SetImageColor later replaces the icon color.
    engine::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
    std::string _defaultSp;
    engine::Color _defaultTextColor;
    engine::Color _defaultImageColor;
    bool _isGrayout = false;
    GameContext& _ctx;
};

class ToggleButtonModel : public engine::Component {
public:
    // The button's sprites when on and off; a switch stays pressable when on, any other toggle
    // is disabled while on.
    ToggleButtonModel(std::string onSp, std::string offSp, bool isSwitch = true)
        : _onSp(std::move(onSp)), _offSp(std::move(offSp)), _isSwitch(isSwitch) {}

    void SetState(bool isOn);
    bool IsOn() const;
    // The button this toggle dresses, on the same object.
    engine::Button& Button() const;

private:
    std::string _onSp;
    std::string _offSp;
    bool _isSwitch;
};

class BaseSliderModel : public engine::Component {
public:
    void OnCreate() override;
    bool IsDrag() const { return _isDrag; }

private:
    bool _isDrag = false;
};
