// The scene: owns every object, runs the frame in a fixed order and destroys objects late.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/InputState.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Timers.h"
#include "engine/Tweens.h"
#include "engine/assets/AudioLibrary.h"
#include "engine/assets/SpriteLibrary.h"

namespace engine {

class Camera;
class Collider2D;
class EventSystem;
class FocusNavigator;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& Root() { return *_root; }

    // A live object under parent (the root when null); its components get OnCreate as added.
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    // An object not yet in the scene, for templates to build a subtree in.
    std::unique_ptr<GameObject> CreateDetached(const std::string& name);
    // Builds a template, places it under parent at localPosition and runs OnCreate on its
    // components, parents before children.
    GameObject& Instantiate(const Template& source, GameObject* parent, Vec3 localPosition = {});
    GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Vec3 localPosition = {});
    // Queued; the object and its children go at the end of the frame.
    void Destroy(GameObject* object);
    GameObject* FindByPath(const std::string& path) const;

    // One frame. Order: starts of new components, fixed steps, updates (by ExecutionOrder,
    // then creation order), due timers, tweens, then the queued destroys.
    void Tick(float realDeltaSeconds);

    GameTime& time() { return _time; }
    const GameTime& time() const { return _time; }
    Timers& timers() { return _timers; }
    Tweens& tweens() { return _tweens; }
    InputState& input() { return _input; }
    const InputState& input() const { return _input; }
    // The size this scene draws at; its host sets it every frame.
    Screen& screen() { return _screen; }
    const Screen& screen() const { return _screen; }
    Resources& resources() { return _resources; }
    // The looks this scene's sprites and images name.
    SpriteLibrary& sprites() { return _sprites; }
    const SpriteLibrary& sprites() const { return _sprites; }
    // The sound this scene's music and effects play.
    AudioLibrary& audio() { return _audio; }

    Camera* mainCamera() const { return _mainCamera; }
    // The first event system created in this scene; it routes this scene's pointer alone.
    EventSystem* eventSystem() const { return _eventSystem; }
    // The first focus navigator created in this scene: the keyboard's and gamepad's focus ring.
    FocusNavigator* focusNavigator() const { return _focusNavigator; }
    // Front-most collider (smallest world z, then latest created) containing the world point.
    Collider2D* Raycast2D(Vec2 worldPoint) const;

private:
    friend class GameObject;
    friend class Camera;
    friend class Collider2D;
    friend class EventSystem;
    friend class FocusNavigator;
    void _Register(Component* component);
    void _AwakenTree(GameObject& object);
    void _FlushDestroys();
    void _MarkDestroyPending(GameObject& object);
    void _DestroyNow(GameObject* object);

    GameTime _time;
    double _fixedAccumulator = 0.0;
    Timers _timers;
    Tweens _tweens;
    InputState _input;
    Screen _screen;
    Resources _resources;
    SpriteLibrary _sprites;
    AudioLibrary _audio;
    std::unique_ptr<GameObject> _root;
    std::vector<Component*> _components;  // sorted by (ExecutionOrder, creation sequence)
    std::vector<GameObject*> _destroyQueue;
    std::vector<Collider2D*> _colliders;
    Camera* _mainCamera = nullptr;
    EventSystem* _eventSystem = nullptr;
    FocusNavigator* _focusNavigator = nullptr;
    long _sequence = 0;
};

}  // namespace engine
