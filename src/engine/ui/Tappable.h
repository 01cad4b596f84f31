// What a finger can tap: the buttons, text fields, toggles and sliders that are active and
// interactable, and whether a press at one's screen centre reaches it through the event
// system's routing. The headless `tap`, the dump's `tappable` and the keyboard's focus ring
// (FocusNavigator) all go by this one notion.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;

// An active, enabled, interactable Button, InputField, Toggle or Slider on the object itself (its
// parents' activity is not asked).
bool IsTappable(const GameObject& object);
// The tappable objects of active subtrees, in tree order.
std::vector<GameObject*> TappableObjects(Scene& scene);
// The centre of an interface object's rectangle, or of a world object as the camera shows it.
Vec2 ScreenCentre(const GameObject& object);
// Why a finger pressing at the object's screen centre would not reach it: the point is off
// the screen, outside the visible area of a scroll view (a RectMask above it), or the event
// system would give the press to another object. Empty when the press reaches the object.
std::string TapBlocker(GameObject& object);
// Active in the hierarchy, tappable and not blocked: a finger could tap it now.
bool CanTapNow(GameObject& object);

}  // namespace engine
