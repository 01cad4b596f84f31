// The lock state of one main menu button.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class MainMenuButtonModel : public engine::Component {
public:
    struct Refs {
        engine::GameObject* lockImage = nullptr;
    };

    explicit MainMenuButtonModel(const Refs& refs);

    bool IsLock() const { return _isLock; }
    // Shows the lock image while locked.
    void SetLock(bool isLock);

private:
    Refs _refs;
    bool _isLock = false;
};
