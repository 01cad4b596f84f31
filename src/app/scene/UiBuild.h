// Small helpers that build interface objects for the scene templates.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "looks/Palette.h"
#include "session/GameContext.h"

class CommonButtonView;
namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
}

namespace ui_build {

inline constexpr engine::Color WHITE{1, 1, 1, 1};
inline constexpr engine::Color CREAM{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr engine::Color DARK_BROWN{68 / 255.0f, 25 / 255.0f, 12 / 255.0f, 1.0f};
inline constexpr engine::Color SHADOW{0.0f, 0.0f, 0.0f, 0.25f};

// A colour of the looks' palette, for tinting interface objects.
inline engine::Color PaletteColor(Palette::Rgba c) { return {c.r, c.g, c.b, c.a}; }

// Points of a parent's rectangle. Place() puts the object's pivot on its anchor, so a position
// names where that edge or corner of the object sits.
inline constexpr engine::Vec2 CENTRE{0.5f, 0.5f};
inline constexpr engine::Vec2 TOP{0.5f, 1.0f};
inline constexpr engine::Vec2 BOTTOM{0.5f, 0.0f};
inline constexpr engine::Vec2 LEFT{0.0f, 0.5f};
inline constexpr engine::Vec2 RIGHT{1.0f, 0.5f};
inline constexpr engine::Vec2 TOP_RIGHT{1.0f, 1.0f};

// Canvas sort orders: the play screen under the menus, the clear screen over them, the
// transition over everything but the windows.
inline constexpr int SORT_PLAY = 10;
inline constexpr int SORT_MENUS = 20;
inline constexpr int SORT_CLEAR = 30;
inline constexpr int SORT_SCREEN = 40;
inline constexpr int SORT_WINDOW = 50;

// Windows: one panel width, title and button sizes, the ink, the dimmed backdrop.
inline constexpr float PANEL_WIDTH = 920.0f;
inline constexpr float TITLE_SIZE = 62.0f;
inline constexpr float BUTTON_TEXT_SIZE = 50.0f;
inline constexpr float BUTTON_HEIGHT = 140.0f;
inline constexpr float BOTTOM_MARGIN = 70.0f;
inline constexpr engine::Color INK = DARK_BROWN;
inline constexpr engine::Color DIM{0.08f, 0.03f, 0.01f, 0.45f};
inline constexpr engine::Color GRAYOUT_INK{0.47f, 0.42f, 0.38f, 1.0f};

// A canvas root, not yet in the scene, so its models can be given their references before
// their creation hooks run.
std::unique_ptr<engine::GameObject> CanvasRoot(engine::Scene& scene, const std::string& name, int sortOrder);

// A child with a rect transform placed at a point of its parent (anchor, position, size).
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor = {0.5f, 0.5f},
                         engine::Vec2 position = {}, engine::Vec2 size = {100, 100});
// A child stretched over its parent.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
engine::RectTransform& RectOf(engine::GameObject& object);

engine::Image& AddImage(engine::GameObject& object, const std::string& sprite, engine::Color color = WHITE);
engine::Text& AddText(engine::GameObject& object, const std::string& text, float size, engine::Color color = WHITE,
                      engine::Text::Alignment alignment = engine::Text::Alignment::MIDDLE_CENTER);
// Text that follows the language: its key is looked up now and again on every language change.
engine::Text& AddLocalizedText(GameContext& ctx, engine::GameObject& object, const std::string& key, float size,
                               engine::Color color = WHITE);

// A name on one line: its font shrinks until the longest name the game accepts fits the rectangle.
engine::Text& FitOneLine(engine::Text& text);

// A pressable object: background image, Button, and a touch blocker for the board's swipes.
engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& sprite);
// A common button: background sprite, a label filling it (its text key, or empty when key is
// null), press feedback and the greyed-out look.
engine::GameObject& AddCommonButton(GameContext& ctx, engine::GameObject& parent, const std::string& name,
                                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, const char* sprite,
                                    const char* key, engine::Color textColor);
// The button, and the common button view, that AddButton and AddCommonButton put on `button`.
engine::Button& ButtonOf(engine::GameObject& button);
CommonButtonView* CommonViewOf(engine::GameObject& button);
// Takes touches away from the board: a collider tagged as an interface object over the rect.
void AddTouchBlocker(engine::GameObject& object);

}  // namespace ui_build
