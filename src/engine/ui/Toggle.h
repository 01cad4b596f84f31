// An on/off switch: a click flips it; the graphic object shows while it is on.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Toggle : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    Signal<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Notifies onValueChanged when the state changes and notify is true.
    void SetIsOn(bool on, bool notify = true);
    // The object shown while on (a check mark); may be null.
    void SetGraphic(GameObject* graphic);

    void OnCreate() override { _Show(); }
    void OnPointerClick(PointerEvent& e) override;

private:
    void _Show();
    bool _isOn = false;
    ObjectHandle _graphic;
};

}  // namespace engine
