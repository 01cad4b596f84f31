// Chosen chip button.
#include "editor/SelectedMapChipUiView.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

// Shows the corner marker from one flag, at creation and on each change, and blocks a non-switch
// button while it is chosen.
void SelectedMapChipUiView::OnCreate() {
    if (_selectedCorner) _selectedCorner->SetActive(_isSelected);
}

void SelectedMapChipUiView::SetSelected(bool f) {
    _isSelected = f;
    if (_selectedCorner) _selectedCorner->SetActive(f);
    if (_isSwitch) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = !f;
}
