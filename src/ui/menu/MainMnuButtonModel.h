// The lock state of one main menu button.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class MainMnuButtonModel : public engine::Component {
public:
    struct Refs {
        engine::GameObject* lockImage = nullptr;
    };

    explicit MainMnuButtonModel(const Refs& refs);

    bool IsLock() const { return _isLock; }
    // Shows the lock image while locked.
    void IsLock(bool f);

private:
    Refs _refs;
    bool _isLock = false;
};
