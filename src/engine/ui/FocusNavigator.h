// Moves a focus ring over the interface by keys, for a keyboard or a gamepad (the platform turns
// both into InputState keys): Tab and Shift+Tab step through what a finger could tap in reading
// order, the arrows go to the nearest one that way (or move a focused slider), Return presses
// the focused one as a tap would. The ring goes only where a finger could tap now
// (engine/ui/Tappable: active, interactable, on screen, not covered), so a window on top keeps
// it to its own buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Image;
class RectTransform;

// One per scene (the first created is the scene's focusNavigator()); it runs right after the
// event system, so a pointer press in the same frame hides the ring before the keys are read.
// - From a button in an up-and-down scroll view the arrows keep to that list while it has a
//   button that way, the ones it scrolled away included, which they scroll into view
//   (ScrolledAway); past its end they go on as elsewhere. Tab and Shift+Tab keep to what is shown.
// - The ring is hidden at first and after every pointer press; the first navigation key shows it
//   on the first button (Shift+Tab: the last).
// - While it shows and its button can no longer be tapped (a window covered it, its screen left),
//   the button joins a trail of such places, and the ring goes back to the newest place in the
//   trail that can be tapped again (the button that opened a closed window, the one the player
//   left a screen from), else to the first button, as soon as there is one; on the first it
//   stays on whatever is first (a window still sliding in) until a key moves it or a place of
//   the trail comes back. While the game takes the arrow keys (arrowsTaken) it hides instead,
//   and shows again by the same rule once the game gives them back.
// - Left and right (up and down on an upright slider) move a focused slider by its key step
//   instead of the ring; Return on a slider does nothing.
// - The ring is placed after the frame's tweens (LateUpdate), so it frames a moving button where
//   this frame draws it.
// - The ring is an Image on a canvas of its own over every other (RING_SORT_ORDER), framing the
//   focused button's screen rectangle by RING_MARGIN units; it is drawn only when the scene's
//   sprites hold ringSprite.
class FocusNavigator : public Component {
public:
    static constexpr int EXECUTION_ORDER = EventSystem::EXECUTION_ORDER + 1;
    static constexpr int RING_SORT_ORDER = 900;
    static constexpr float RING_MARGIN = 16.0f;  // interface units
    static constexpr size_t TRAIL_LENGTH = 16;   // places kept to come back to

    // A nine-slice outline in the scene's SpriteLibrary.
    std::string ringSprite;
    // While it answers true the arrow keys belong to the game (the board's swipes) and only Tab
    // and Shift+Tab move the ring.
    std::function<bool()> arrowsTaken;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    // The focused object while the ring shows on something a finger could tap, else null.
    GameObject* Focused() const;
    // Whether Return went to the focused object in this frame.
    bool PressedThisFrame() const { return _pressed; }

    // What the ring can go to, in reading order: by screen centre, top to bottom, then left to right.
    static std::vector<GameObject*> Candidates(Scene& scene);
    // The tappable objects that the scroll view `from` lies in has scrolled out of its viewport,
    // when that view goes only up and down and no window covers it (level with the viewport, in
    // its content): the arrows reach them too from inside the list, scrolling them into view, so
    // a long list is walked through by keys.
    static std::vector<GameObject*> ScrolledAway(GameObject& from);
    // Scrolls the up-and-down scroll view above the object just far enough to show it whole.
    static void ScrollIntoView(GameObject& object);
    // The one `step` places on (+1 next, -1 previous), wrapping around; from an object not in
    // `order` (or null), the first for a step forward and the last for one back.
    static GameObject* Step(const std::vector<GameObject*>& order, GameObject* from, int step);
    // The nearest one from `from` in a screen direction (pixels, y down: {1, 0} is right): within
    // 45 degrees of it, the distance across counted twice as much as along; none that way steps
    // as Step does (right and down forward, left and up back).
    static GameObject* Toward(const std::vector<GameObject*>& order, GameObject* from, Vec2 direction);
    // Presses the object as a tap at its centre would: selection, pointer down, pointer up, click.
    static void Press(GameObject& target);

private:
    bool _ArrowsTaken() const { return arrowsTaken && arrowsTaken(); }
    // Puts a shown ring that lost its button (or follows the first) where it belongs now.
    void _Settle();
    void _Navigate(GameObject* current);
    void _Remember(GameObject* left);
    GameObject* _Recall();
    void _PlaceRing(GameObject* focused);

    ObjectHandle _focus;
    std::vector<ObjectHandle> _trail;  // oldest first
    bool _shown = false;
    bool _resume = false;    // hidden while the game takes the arrows, to show again after
    bool _isPlaced = false;  // by a key or the trail, rather than following the first button
    bool _pressed = false;
    RectTransform* _ringRect = nullptr;
    Image* _ring = nullptr;
};

}  // namespace engine
