// A chip button that can be marked as chosen (trap kinds, templates); a radio-style one cannot be
// pressed again while chosen.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectedMapChipUiView : public engine::Component {
public:
    // Scene references and settings.
    engine::GameObject* _selectedCorner = nullptr;
    bool _isSwitch = true;

    void OnCreate() override;
    void SetSelected(bool f);
    // Toggles the mark.
    void SetSelected() { SetSelected(!_isSelected); }
    bool IsSelected() const { return _isSelected; }

private:
    bool _isSelected = false;
};
