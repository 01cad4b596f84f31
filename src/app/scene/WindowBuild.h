// Pieces every window of the window canvas is built from: the dimmed root, the framed panel,
// the title, the close button, and the rows and controls of the settings.
#pragma once

#include <string>

#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "session/GameContext.h"
#include "ui/FieldRefusalNote.h"
#include "ui/windows/BaseSettingWindowModel.h"

namespace window_build {

inline constexpr float CONTENT_WIDTH = 800.0f;
inline constexpr float BODY_SIZE = 46.0f;
inline constexpr engine::Color DIVIDER{236 / 255.0f, 214 / 255.0f, 176 / 255.0f, 1.0f};

// The window's root: stretched over the canvas, a dimmed picture that takes the interface's
// touches and a collider that takes the board's. Its object is stored in `field`.
template <class Model>
Model& WindowRoot(GameContext& ctx, engine::GameObject& canvas, const std::string& name, engine::GameObject*& field) {
    engine::GameObject& root = ui_build::Fill(canvas, name);
    ui_build::AddImage(root, "", ui_build::DIM);
    ui_build::AddTouchBlocker(root);
    field = &root;
    return root.AddComponent<Model>(ctx);
}

// The framed panel that slides, centred, PANEL_WIDTH wide.
engine::GameObject& Panel(BaseWindowModel& window, float height);
void Title(GameContext& ctx, engine::GameObject& area, const char* key);
void CloseButton(GameContext& ctx, BaseWindowModel& window, engine::GameObject& area);

// A volume slider from 0 to 1 at the right of its row.
engine::GameObject& VolumeSlider(engine::GameObject& parent, const std::string& name);
// A row of the settings: its label on the left, the control on the right.
engine::GameObject& SettingRow(GameContext& ctx, engine::GameObject& area, const std::string& name, float top,
                               const char* key);
// An on/off switch (ToggleButtonModel) at the right of its row. The vibration switch passes
// isVibration false: turning vibration on gives a long vibration of its own instead.
engine::GameObject& SwitchButton(GameContext& ctx, engine::GameObject& row, bool isVibration = true);
// A one-line text field on an inset well; the field object carries the engine::InputField,
// which makes its own caret.
engine::GameObject& TextField(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size);
void Divider(engine::GameObject& area, float top);
// The line under a text field that says why a typed character was refused (empty until then).
FieldRefusalNote& RefusalNote(GameContext& ctx, engine::GameObject& area, const std::string& name,
                              engine::Vec2 position, FieldRefusalNote::RULE rule, engine::InputField* field);
// The music, effects and vibration rows shared by the setting and menu windows, `step` apart.
BaseSettingWindowModel::SoundRefs SoundRows(GameContext& ctx, engine::GameObject& area, float top, float step);

}  // namespace window_build
