// Root of a tree of interface objects: lays the tree out in a space 1080 units wide that lines up
// with the main camera's view, and orders canvases for drawing and pointer routing.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class GameObject;
class RectTransform;
struct Screen;

// The canvas object is placed at the main camera's position (x, y), just in front of it (z a
// little below the camera's, nearer for higher sort orders), and scaled so that its rectangle,
// REFERENCE_WIDTH units wide and as tall as the screen's aspect asks, covers the camera's view.
// An interface object's world position is therefore where the camera shows it: a Collider2D on
// an interface object (size in interface units) is found by Scene::Raycast2D at the pointer's
// world point. Without a main camera the canvas maps one unit to one world unit around the
// origin and keeps its own view of the screen.
//
// Layout follows the screen and the camera: every canvas checks them before the first updates of
// a frame (ExecutionOrder LAYOUT_ORDER) and when the renderer or the event system asks.
class Canvas : public Component {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr int LAYOUT_ORDER = -1000;

    int sortOrder = 0;  // higher is drawn later, over lower ones, and gets the pointer first

    void OnCreate() override;
    void Update() override;
    int ExecutionOrder() const override { return LAYOUT_ORDER; }

    // Reference height for a screen: REFERENCE_WIDTH × height / width.
    static float ReferenceHeight(const Screen& screen);
    // Screen pixels per interface unit on a screen.
    static float PixelsPerUnit(const Screen& screen);

    // Re-places the canvas when the screen or the camera has changed since the last call.
    void Layout();
    RectTransform& rectTransform() const;

    // World (the camera's view) and screen pixels (y down), as the camera maps them.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // Screen pixels per world unit.
    float ScreenPixelsPerWorldUnit() const;

    // The canvas an object lies in (the nearest one up the parent chain), or null.
    static Canvas* Of(const GameObject& object);

private:
    struct View {
        Vec2 centre;
        float halfHeight = 0.0f;
        float cameraZ = 0.0f;
        int width = 0;
        int height = 0;
        friend bool operator==(const View&, const View&) = default;
    };
    View _CurrentView() const;

    RectTransform* _rect = nullptr;
    View _view;
    int _laidOutSortOrder = 0;
    bool _laidOut = false;
};

}  // namespace engine
