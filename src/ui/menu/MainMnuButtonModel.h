// The lock state of one main menu button.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class MainMnuButtonModel : public engine::Component {
public:
    // Scene reference.
    engine::GameObject* _lockImage = nullptr;

    bool IsLock() const { return _isLock; }
    // Shows the lock image while locked.
    void IsLock(bool f);

private:
    bool _isLock = false;
};
