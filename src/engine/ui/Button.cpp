// Button events.
#include "engine/ui/Button.h"

namespace engine {

// Sets the held state before each signal fires, so listeners already see it through IsPressed;
// only the click checks interactable.
void Button::OnPointerDown(PointerEvent& e) {
    _pressed = true;
    onPointerDown.Invoke(e);
}

void Button::OnPointerUp(PointerEvent& e) {
    _pressed = false;
    onPointerUp.Invoke(e);
}

void Button::OnPointerClick(PointerEvent&) {
    if (!interactable) return;
    onClick.Invoke();
}

}  // namespace engine
