// The play screen: stage name, best and running step counts, and the play buttons.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Tweens.h"
#include "session/GameContext.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
struct PointerEvent;
}

class PlayCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    enum class MODE : int { NORMAL = 0, TEST_PLAY = 1, WORLD = 2 };

    // Scene references.
    engine::GameObject* _normalMode = nullptr;
    engine::GameObject* _testPlayMode = nullptr;
    engine::GameObject* _bestStepScoreText = nullptr;
    engine::GameObject* _bestStepScoreInfinityImage = nullptr;
    engine::GameObject* _stepScoreText = nullptr;
    engine::GameObject* _stepScoreInfinityImage = nullptr;
    engine::GameObject* _stageNameText = nullptr;
    engine::GameObject* _stopButton = nullptr;
    engine::GameObject* _switchButton = nullptr;

    void OnCreate() override;
    void Update() override;
    void SetEnableButtons(bool) override {}

    void Setup(MODE mode);
    MODE Mode() const { return _mode; }

private:
    void _UpdateStepScore();
    void _SetBestStep(int bestStep);
    void _OnClickStopButton();

    MODE _mode = MODE::NORMAL;
};

// Base of the play buttons: a click or the button's own key bits act on it.
class AbstractPlayButtonModel : public engine::Component {
public:
    explicit AbstractPlayButtonModel(GameContext& ctx) : _ctx(ctx) {}

    void OnCreate() override;
    void Update() override;

protected:
    virtual void _OnDownKey() {}
    virtual void _OnUpKey() { _OnClickButton(); }
    virtual void _OnClickButton() = 0;
    virtual int _GetSettingKeyDown() const = 0;
    virtual int _GetSettingKeyUp() const = 0;

private:
    int _keyDown = 0;
    int _keyUp = 0;
    bool _isPress = false;
    bool _isKeyDown = false;

protected:
    GameContext& _ctx;
};

class SwitchButtonModel : public AbstractPlayButtonModel {
public:
    using AbstractPlayButtonModel::AbstractPlayButtonModel;

    static constexpr float _SIGN_PLUS_ANGLE = 0.0f;
    static constexpr float _SIGN_MINUS_ANGLE = 45.0f;
    static constexpr float _BAR_ANGLE = 45.0f;

    engine::GameObject* _signImage = nullptr;
    engine::GameObject* _barImage = nullptr;

    void Start() override { SetupSwitch(false); }
    void SetupSwitch(bool isAnime);

protected:
    void _OnDownKey() override { _OnClickButton(); }
    void _OnUpKey() override {}
    void _OnClickButton() override;
    int _GetSettingKeyDown() const override;
    int _GetSettingKeyUp() const override;

private:
    void _DisabledSwitchAction();
    void _RotateTo(engine::GameObject* image, float angle, float duration, std::function<void()> then = {});
};

class RetryButtonModel : public AbstractPlayButtonModel {
public:
    using AbstractPlayButtonModel::AbstractPlayButtonModel;

protected:
    void _OnClickButton() override;
    int _GetSettingKeyDown() const override;
    int _GetSettingKeyUp() const override;
};

class BackButtonModel : public AbstractPlayButtonModel {
public:
    using AbstractPlayButtonModel::AbstractPlayButtonModel;

protected:
    void _OnClickButton() override;
    int _GetSettingKeyDown() const override;
    int _GetSettingKeyUp() const override;
};

class MenuButtonModel : public AbstractPlayButtonModel {
public:
    using AbstractPlayButtonModel::AbstractPlayButtonModel;

protected:
    void _OnClickButton() override;
    int _GetSettingKeyDown() const override;
    int _GetSettingKeyUp() const override;
};
