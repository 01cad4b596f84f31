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

    // The backdrop in plus mode and in minus mode.
    static constexpr engine::Color GREEN{81 / 255.0f, 173 / 255.0f, 33 / 255.0f, 1.0f};
    static constexpr engine::Color ORANGE{201 / 255.0f, 144 / 255.0f, 31 / 255.0f, 1.0f};

    // What the builder hands in; Bind names it if empty.
    struct Refs {
        engine::Camera* mainCamera = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Proc.GetAspectRate of the screen as it is now.
    float _MeasuredAspectRate() const;
    void _Resize();
    Refs _refs;
    float _currentAspectRate = 0.0f;
    GameContext& _ctx;
};
