// Base of the models of the seven full-screen canvases.
#pragma once

#include "engine/Component.h"
#include "session/GameContext.h"

class AbstractCanvasModel : public engine::Component {
public:
    explicit AbstractCanvasModel(GameContext& ctx) : _ctx(ctx) {}

    // Enables or disables the canvas's buttons, so no second action starts during an animation.
    virtual void SetEnableButtons(bool isEnabled) = 0;

protected:
    GameContext& _ctx;
};
