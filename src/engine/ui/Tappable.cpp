// What a finger can tap.
#include "engine/ui/Tappable.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Decides whether an object responds to presses and whether a press at its screen centre would
// arrive there. IsTappable looks only at the object's own components, and CollectTappable applies
// it down the active part of the tree. Block tests the centre against the screen, the masks above,
// the event system and finally a raycast, stopping at the first obstacle. TapBlocker puts that
// result into words, and CanTapNow only asks whether it is NONE.
template <class Widget>
bool Takes(const GameObject& object) {
    const auto* widget = object.GetComponent<Widget>();
    return widget && widget->IsActiveAndEnabled() && widget->interactable;
}

void CollectTappable(GameObject& object, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree, which is why IsTappable need not look at parents
    // here.
    if (!object.activeSelf()) return;
    if (IsTappable(object)) out.push_back(&object);
    for (const auto& child : object.children()) CollectTappable(*child, out);
}

// What keeps a press at the object's centre from reaching it, and the object in the way.
struct Blocking {
    enum Kind { NONE, OFF_SCREEN, MASKED, NO_EVENTS, NOTHING, COVERED } kind = NONE;
    Vec2 at;
    // Set only for MASKED and COVERED, the two kinds for which TapBlocker dereferences it.
    const GameObject* by = nullptr;
};

Blocking Block(GameObject& object) {
    const Vec2 at = ScreenCentre(object);
    const Screen& screen = object.scene().screen();
    // The far edges are exclusive: on a screen 800 wide, x = 799.5 is inside and 800 is off.
    if (at.x < 0.0f || at.y < 0.0f || at.x >= static_cast<float>(screen.width) ||
        at.y >= static_cast<float>(screen.height)) {
        return {Blocking::OFF_SCREEN, at};
    }
    // Starts at the parent, so the object's own mask does not count. The nearest mask that leaves
    // the point out is the one reported.
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        const auto* rect = o->GetComponent<RectTransform>();
        if (mask && mask->enabled() && rect && !rect->ContainsScreenPoint(at)) return {Blocking::MASKED, at, o};
    }
    const EventSystem* events = object.scene().eventSystem();
    if (!events || !events->IsActiveAndEnabled()) return {Blocking::NO_EVENTS, at};
    GameObject* hit = events->Raycast(at);
    GameObject* taker = EventSystem::PressHandler(hit);
    // Compares the object that takes the press, not the one hit, so a hit on something else still
    // counts if its press is routed here.
    if (taker == &object) return {Blocking::NONE, at};
    if (!hit) return {Blocking::NOTHING, at};
    // With no taker, the object hit is itself the obstacle and gets named.
    return {Blocking::COVERED, at, taker ? taker : hit};
}

}  // namespace

// A Button that is disabled or not interactable makes the object untappable even if it also
// carries a working Toggle, because the other widgets are then not consulted.
bool IsTappable(const GameObject& object) {
    if (object.IsDestroyed()) return false;
    // A button decides alone: a switch is a button whose click flips it.
    if (object.GetComponent<Button>()) return Takes<Button>(object);
    return Takes<InputField>(object) || Takes<Toggle>(object) || Takes<Slider>(object);
}

std::vector<GameObject*> TappableObjects(Scene& scene) {
    std::vector<GameObject*> out;
    CollectTappable(scene.Root(), out);
    return out;
}

Vec2 ScreenCentre(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const RectF r = rect->ScreenRect();
        return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    }
    const Camera* camera = object.scene().mainCamera();
    const Vec3 world = object.WorldPosition();
    // Without a main camera the world x and y are returned unconverted.
    return camera ? camera->WorldToScreen({world.x, world.y}) : Vec2{world.x, world.y};
}

std::string TapBlocker(GameObject& object) {
    const Blocking b = Block(object);
    const std::string point =
        "(" + std::to_string(std::lround(b.at.x)) + ", " + std::to_string(std::lround(b.at.y)) + ")";
    switch (b.kind) {
        case Blocking::NONE: break;
        case Blocking::OFF_SCREEN: return "its centre " + point + " is off screen";
        case Blocking::MASKED: return "its centre " + point + " is outside the visible area of '" + b.by->Path() + "'";
        case Blocking::NO_EVENTS: return "no event system takes presses";
        case Blocking::NOTHING: return "nothing takes a press at its centre " + point;
        case Blocking::COVERED: return "its centre " + point + " is covered by '" + b.by->Path() + "'";
    }
    return {};
}

bool CanTapNow(GameObject& object) {
    // The hierarchy check is needed because IsTappable ignores inactive parents; the raycast
    // inside Block runs only once both cheaper tests pass.
    return object.activeInHierarchy() && IsTappable(object) && Block(object).kind == Blocking::NONE;
}

}  // namespace engine
