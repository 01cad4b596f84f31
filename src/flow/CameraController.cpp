// Camera fit and backdrop colour.
#include "flow/CameraController.h"

#include <algorithm>

#include "core/rules/Define.h"
#include "core/rules/Proc.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"

// Keeps the camera's size in step with the screen's shape and its background in step with the play
// mode, checking both on each Update.
void CameraController::Bind(const Refs& refs) {
    engine::RequireRefs("CameraController", {{"mainCamera", refs.mainCamera}});
    _refs = refs;
}

// Bind has to come first, as _Resize writes through mainCamera.
void CameraController::OnCreate() {
    _ctx.controllers.SetCamera(this);
    _Resize();
}

void CameraController::OnDestroy() { _ctx.controllers.Forget(this); }

float CameraController::_MeasuredAspectRate() const {
    return Proc::GetAspectRate(scene().screen().width, scene().screen().height);
}

void CameraController::_Resize() {
    _currentAspectRate = _MeasuredAspectRate();
    // The lower bound stops the view from shrinking further on screens whose rate is below
    // MIN_ASPECT_RATE.
    _refs.mainCamera->orthographicSize = Define::CAMERA_BASE_X * std::max(_currentAspectRate, Define::MIN_ASPECT_RATE);
}

void CameraController::Update() {
    // Exact comparison works: an unchanged screen yields the identical float.
    if (_MeasuredAspectRate() != _currentAspectRate) _Resize();
    const MainController* main = _ctx.controllers.Main();
    // The colour stays untouched until a main controller is registered.
    if (main) _refs.mainCamera->backgroundColor = _ctx.play.IsPlus() ? GREEN : ORANGE;
}
