// Press feedback, label, icon and greyed-out look of an ordinary button; the on/off look of a
// toggle button; whether a slider is being dragged.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class CommonButtonView : public engine::Component {
public:
    explicit CommonButtonView(GameContext& ctx) : _ctx(ctx) {}

    static constexpr float _PRESSED_SCALE = 0.95f;
    static constexpr float IMAGE_LEFT_OFFSET = 50.0f;

    // Scene references and settings of the button.
    engine::GameObject* _text = nullptr;
    engine::GameObject* _image = nullptr;
    engine::GameObject* _addImage = nullptr;
    bool _isVibration = true;
    bool _isImageLeft = false;
    std::string _grayoutSp;
    engine::Color _grayoutTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Color _grayoutImageColor{0.8f, 0.8f, 0.8f, 1.0f};

    void OnCreate() override;

    void ChangeDownState();
    void ChangeUpState();
    void SetText(const std::string& text);
    void SetImage(const std::string& sprite);
    void SetImageColor(engine::Color c);
    void SetGrayout(bool f);
    bool IsGrayout() const { return _isGrayout; }

private:
    void _KeepNormalLook();

    engine::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
    std::string _defaultSp;
    engine::Color _defaultTextColor;
    engine::Color _defaultImageColor;
    bool _isGrayout = false;
    GameContext& _ctx;
};

class ToggleButtonModel : public engine::Component {
public:
    bool _isSwitch = true;
    std::string _onSp;
    std::string _offSp;

    void SetState(bool f);
    bool IsOn() const;
};

class BaseSliderModel : public engine::Component {
public:
    void OnCreate() override;
    bool IsDrag() const { return _isDrag; }

private:
    bool _isDrag = false;
};
