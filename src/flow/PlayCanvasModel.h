// The play screen: stage name, best and running step counts, the play buttons, and the hint: a
// swipe arrow over the board or the switch pulsing, or the offer to retry a board that can no
// longer be cleared. Once asked on a board, the hint follows every move until the board starts again.
// While a replay plays, its controls take the place of retry, undo and menu, and the screen drives
// the board with the replay's actions.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Tweens.h"
#include "session/GameContext.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class Button;
class GameObject;
class Text;
struct PointerEvent;
}

class SwitchButtonModel;

class PlayCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    // ScreenCanvasModel hands these to the UI controller as plain ints, so the numbers are part of
    // that call and can't be reordered freely.
    enum class MODE : int { NORMAL = 0, TEST_PLAY = 1, WORLD = 2 };

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::GameObject* normalMode = nullptr;
        engine::GameObject* testPlayMode = nullptr;
        engine::Text* bestStepScoreText = nullptr;
        engine::GameObject* bestStepScoreInfinityImage = nullptr;
        engine::Text* stepScoreText = nullptr;
        engine::GameObject* stepScoreInfinityImage = nullptr;
        engine::Text* stageNameText = nullptr;
        engine::Button* stopButton = nullptr;
        SwitchButtonModel* switchButton = nullptr;
        engine::GameObject* hintArrow = nullptr;  // points right at rotation 0
        // The player's buttons that a replay hides.
        engine::GameObject* retryButton = nullptr;
        engine::GameObject* undoButton = nullptr;
        engine::GameObject* menuButton = nullptr;
        // The replay's controls and its "at / of" count.
        engine::GameObject* replayMode = nullptr;
        engine::Text* replayProgressText = nullptr;
        engine::Button* replayPauseButton = nullptr;
        engine::Text* replayPauseText = nullptr;  // the action the button takes: pause or play
        engine::Button* replayStepBackButton = nullptr;
        engine::Button* replayStepForwardButton = nullptr;
        engine::Button* replaySpeedButton = nullptr;
        engine::Text* replaySpeedText = nullptr;
        engine::Button* replayExitButton = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Update() override;
    void SetEnableButtons(bool) override {}

    void Setup(MODE mode);
    MODE Mode() const { return _mode; }

private:
    void _UpdateStepScore();
    void _SetBestStep(int bestStep);
    void _OnClickStopButton();
    // The play's step, step score and mode: which board a hint was asked about.
    long _BoardStamp() const;
    void _AskHint();
    void _UpdateHint();
    void _ShowHint(char action);
    // Shows the replay's state and hands the board its next action once the last has settled.
    void _UpdateReplay();

    Refs _refs;
    bool _retryOffered = false;  // for the hint asked last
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
    // Sends a key release down the same path as a pointer click, so a subclass needs to write its
    // action only once.
    virtual void _OnUpKey() { _OnClickButton(); }
    virtual void _OnClickButton() = 0;
    virtual int _GetSettingKeyDown() const = 0;
    virtual int _GetSettingKeyUp() const = 0;

private:
    int _keyDown = 0;
    int _keyUp = 0;
    // True from pointer down to pointer up; keys are ignored meanwhile.
    bool _isPress = false;
    // Set by a key press seen during play and needed before a release counts.
    bool _isKeyDown = false;

protected:
    GameContext& _ctx;
};

class SwitchButtonModel : public AbstractPlayButtonModel {
public:
    using AbstractPlayButtonModel::AbstractPlayButtonModel;

    // The images turned by the switch; Bind names any left empty.
    struct Refs {
        engine::GameObject* signImage = nullptr;
        engine::GameObject* barImage = nullptr;
    };
    void Bind(const Refs& refs);

    void Start() override { SetupSwitch(false); }
    void SetupSwitch(bool isAnimated);

protected:
    void _OnDownKey() override { _OnClickButton(); }
    // Has to stay empty: the inherited version would click again on release and flip the sign
    // back.
    void _OnUpKey() override {}
    void _OnClickButton() override;
    int _GetSettingKeyDown() const override;
    int _GetSettingKeyUp() const override;

private:
    static constexpr float _SIGN_PLUS_ANGLE = 0.0f;
    static constexpr float _SIGN_MINUS_ANGLE = 45.0f;
    // Used with both signs: the bar rests at -45 for plus and at 45 for minus.
    static constexpr float _BAR_ANGLE = 45.0f;

    void _DisabledSwitchAction();
    // `then` follows the turn; the disabled nudge uses it to start the way back.
    void _RotateTo(engine::GameObject* image, float angle, float duration, std::function<void()> then = {});

    Refs _refs;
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
