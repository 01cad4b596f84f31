// A pressable interface object: click on release inside, pointer down and up events.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UiEvents.h"

namespace engine {

// Needs a raycast-target Graphic on its object or below it to receive the pointer.
// onPointerDown and onPointerUp fire whether or not the button is interactable (a look may want
// to know); onClick fires only while it is interactable. onClick.Invoke() runs the click action
// as a press would, for keys and scripts.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable = true;
    Signal<> onClick;
    Signal<const PointerEvent&> onPointerDown;
    Signal<const PointerEvent&> onPointerUp;

    // Held down by the pointer now.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine
