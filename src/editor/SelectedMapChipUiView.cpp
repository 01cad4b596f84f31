// Chosen chip button.
#include "editor/SelectedMapChipUiView.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"

// Keeps the chosen flag in step with the corner mark and, unless the button is a switch, blocks
// presses while chosen, so that only a SetSelected call from other code can release it.
void SelectedMapChipUiView::Bind(const Refs& refs) {
    engine::RequireRefs("SelectedMapChipUiView", {{"selectedCorner", refs.selectedCorner}});
    _refs = refs;
}

void SelectedMapChipUiView::OnCreate() { _refs.selectedCorner->SetActive(_isSelected); }

void SelectedMapChipUiView::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    _refs.selectedCorner->SetActive(isSelected);
    if (_refs.isSwitch) return;
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->interactable = !isSelected;
}
