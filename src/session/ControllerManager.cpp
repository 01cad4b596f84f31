// Controller registry.
#include "session/ControllerManager.h"

// Compares plain addresses, so one call works for any controller type; each slot is taken by
// reference, so clearing it changes the member itself.
void ControllerManager::Forget(const void* controller) {
    auto clear = [controller](auto*& slot) {
        if (static_cast<const void*>(slot) == controller) slot = nullptr;
    };
    clear(_background);
    clear(_camera);
    clear(_input);
    clear(_main);
    clear(_play);
    clear(_stage);
    clear(_ui);
    clear(_sound);
    clear(_stamina);
    clear(_credit);
}
