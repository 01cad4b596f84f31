// Null-tolerant steps on the editor windows' scene references, which stay empty in a window
// built without some of its parts.
#pragma once

#include <functional>
#include <utility>

#include "editor/SelectedMapChipUiView.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/CommonButtonView.h"

namespace editor_ui {

inline void OnClick(engine::GameObject* object, engine::GameObject& owner, std::function<void()> fn) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->onClick.Add(std::move(fn), &owner);
}

inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetToggle(engine::GameObject* object, bool f) {
    if (auto* toggle = object ? object->GetComponent<ToggleButtonModel>() : nullptr) toggle->SetState(f);
}

inline void Mark(engine::GameObject* object, bool f) {
    if (auto* view = object ? object->GetComponent<SelectedMapChipUiView>() : nullptr) view->SetSelected(f);
}

}  // namespace editor_ui
