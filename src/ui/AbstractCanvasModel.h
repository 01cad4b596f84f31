// Base of the models of the seven full-screen canvases.
#pragma once

#include "engine/Component.h"

class AbstractCanvasModel : public engine::Component {
public:
    // Enables or disables the canvas's buttons, so no second action starts during an animation.
    virtual void SetEnableButtons(bool f) = 0;
};
