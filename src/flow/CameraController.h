// Fits the orthographic camera to the screen and colours the backdrop by the merge mode.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "session/GameContext.h"

namespace engine {
class Camera;
}

class CameraController : public engine::Component {
public:
    explicit CameraController(GameContext& ctx) : _ctx(ctx) {}

    static constexpr engine::Color _GREEN{81 / 255.0f, 173 / 255.0f, 33 / 255.0f, 1.0f};
    static constexpr engine::Color _ORANGE{201 / 255.0f, 144 / 255.0f, 31 / 255.0f, 1.0f};

    engine::Camera* _mainCamera = nullptr;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Proc.GetAspectRate of the screen as it is now.
    float _MeasuredAspectRate() const;
    void _Resize();
    float _currentAspectRate = 0.0f;
    GameContext& _ctx;
};
