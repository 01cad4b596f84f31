// The title screen: the logo in the player's language and a pulsing tap text. The first tap
// makes the player's backend account when the save has none, then hands over to the menu.
#pragma once

#include "engine/Component.h"
#include "session/GameContext.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
class RectTransform;
}

class TitleCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::RectTransform* contentArea = nullptr;  // slides out to the left when the title ends
        engine::GameObject* titleLogoEn = nullptr;
        engine::GameObject* titleLogoJa = nullptr;
        engine::GameObject* tapToStartText = nullptr;  // carries TapToStartView
        engine::GameObject* loadingIcon = nullptr;     // shown while the account is being made
    };
    void Bind(const Refs& refs);

    // The title has no buttons: the whole screen is its button.
    void SetEnableButtons(bool) override {}
    void Update() override;

    void Setup();
    void ChangedTitlePhase() { _isEndTitle = false; }
    // Slides the content out over UiController::TITLE_TO_MENU_TIME, then deactivates the title.
    void Hide();
    bool IsEndTitle() const { return _isEndTitle; }

private:
    void _OnTap();
    void _EndTitle();
    void _ErrorCreateAccount();
    // The title waits for a tap again (after a refused account creation).
    void _ResetTap();

    Refs _refs;
    bool _isEndTitle = false;
};

// Pulses the alpha of its text between 0.3 and full, with a period of 2 s on the game clock.
class TapToStartView : public engine::Component {
public:
    void Update() override;
    static float AlphaAt(double seconds);
};
