// Base of a text component that follows the language: refreshed by LocalizedManager::SetCode.
#pragma once

#include "engine/Component.h"
#include "session/GameContext.h"

class AbstractLocalizedView : public engine::Component {
public:
    explicit AbstractLocalizedView(GameContext& ctx) : _ctx(ctx) {}

    ~AbstractLocalizedView() override;

    // Registers with LocalizedManager when the object enters the scene.
    void OnCreate() override;
    // Sets the text once, before the first frame.
    void Start() override;
    // No refresh reaches a destroyed view.
    void OnDestroy() override;

    // Sets the text of the current language.
    virtual void SetupText() = 0;

private:
    bool _isRegistered = false;

protected:
    GameContext& _ctx;
};
