// A chip button that can be marked as chosen (trap kinds, templates); a radio-style one cannot be
// pressed again while chosen.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class SelectedMapChipUiView : public engine::Component {
public:
    // What the builder hands in: the mark, and whether the button stays pressable while chosen.
    // Bind names any part left empty.
    struct Refs {
        engine::GameObject* selectedCorner = nullptr;
        bool isSwitch = true;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void SetSelected(bool isSelected);
    // Toggles the mark.
    void SetSelected() { SetSelected(!_isSelected); }
    bool IsSelected() const { return _isSelected; }

private:
    Refs _refs;
    bool _isSelected = false;
};
