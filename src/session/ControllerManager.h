// The registry through which every part of the game finds the scene's controllers; one per game
// session, reached through the GameContext.
#pragma once

class BackgroundController;
class BoardPlay;
class CameraController;
class InputController;
class MainController;
class StageController;
class UiController;
class SoundController;
class StaminaController;
class CreditController;

class ControllerManager {
public:
    ControllerManager() = default;
    ControllerManager(const ControllerManager&) = delete;
    ControllerManager& operator=(const ControllerManager&) = delete;

    BackgroundController* Background() const { return _background; }
    void SetBackground(BackgroundController* c) { _background = c; }
    CameraController* Camera() const { return _camera; }
    void SetCamera(CameraController* c) { _camera = c; }
    InputController* Input() const { return _input; }
    void SetInput(InputController* c) { _input = c; }
    MainController* Main() const { return _main; }
    void SetMain(MainController* c) { _main = c; }
    // The phase controller as the boards see it: what they read of the play and tell it.
    BoardPlay* Play() const { return _play; }
    void SetPlay(BoardPlay* c) { _play = c; }
    StageController* Stage() const { return _stage; }
    void SetStage(StageController* c) { _stage = c; }
    UiController* Ui() const { return _ui; }
    void SetUi(UiController* c) { _ui = c; }
    SoundController* Sound() const { return _sound; }
    void SetSound(SoundController* c) { _sound = c; }
    StaminaController* Stamina() const { return _stamina; }
    void SetStamina(StaminaController* c) { _stamina = c; }
    CreditController* Credit() const { return _credit; }
    void SetCredit(CreditController* c) { _credit = c; }

    // Forgets a controller that is going away, so nobody reaches a destroyed one.
    void Forget(const void* controller);

private:
    BackgroundController* _background = nullptr;
    CameraController* _camera = nullptr;
    InputController* _input = nullptr;
    MainController* _main = nullptr;
    BoardPlay* _play = nullptr;
    StageController* _stage = nullptr;
    UiController* _ui = nullptr;
    SoundController* _sound = nullptr;
    StaminaController* _stamina = nullptr;
    CreditController* _credit = nullptr;
};
