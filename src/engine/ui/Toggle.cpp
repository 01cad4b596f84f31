// Toggle state.
#include "engine/ui/Toggle.h"

namespace engine {

// Keeps the on/off state and the graphic's active flag in step; the graphic is updated before
// listeners hear of a change, and setting the same state again does nothing.
void Toggle::SetIsOn(bool on, bool notify) {
    if (_isOn == on) return;
    _isOn = on;
    _Show();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(GameObject* graphic) {
    _graphic = ObjectHandle(graphic);
    _Show();
}

void Toggle::_Show() {
    if (GameObject* g = _graphic.Get()) g->SetActive(_isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!interactable) return;
    SetIsOn(!_isOn);
}

}  // namespace engine
