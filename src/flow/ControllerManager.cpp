// Controller registry.
#include "flow/ControllerManager.h"

// Creates the shared registry on first use, and compares a dying controller's address with the
// slots listed here, nulling each that holds it.
ControllerManager& ControllerManager::Instance() {
    static ControllerManager instance;
    return instance;
}

void ControllerManager::Forget(const void* controller) {
    auto clear = [controller](auto*& slot) {
        if (static_cast<const void*>(slot) == controller) slot = nullptr;
    };
    clear(_background);
    clear(_camera);
    clear(_input);
    clear(_main);
    clear(_stage);
    clear(_ui);
    clear(_sound);
    clear(_stamina);
    clear(_credit);
}
