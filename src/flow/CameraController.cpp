// Camera fit and backdrop colour.
#include "flow/CameraController.h"

#include <algorithm>

#include "core/rules/Define.h"
#include "core/rules/Proc.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

void CameraController::OnCreate() {
    _ctx.controllers.Camera(this);
    _Resize();
}

void CameraController::OnDestroy() { _ctx.controllers.Forget(this); }

float CameraController::_MeasuredAspectRate() const {
    return Proc::GetAspectRate(scene().screen().width, scene().screen().height);
}

void CameraController::_Resize() {
    _currentAspectRate = _MeasuredAspectRate();
    if (_mainCamera)
        _mainCamera->orthographicSize = Define::CAMERA_BASE_X * std::max(_currentAspectRate, Define::MIN_ASPECT_RATE);
}

void CameraController::Update() {
    if (_MeasuredAspectRate() != _currentAspectRate) _Resize();
    const MainController* main = _ctx.controllers.Main();
    if (_mainCamera && main) _mainCamera->backgroundColor = _ctx.play.IsPlus() ? _GREEN : _ORANGE;
}
