// Base of every behaviour attached to a scene object.
#pragma once

namespace engine {

class GameObject;
class Scene;

// Hook guarantees:
// - OnCreate: once, when the object enters the scene (after a template has been built and
//   placed, so the local position is already final), whether or not the object is active.
// - Start: once, before the component's first Update, in the first frame it is active.
// - Update: every frame while the object is active in the hierarchy and the component enabled,
//   in ascending ExecutionOrder(), ties in creation order.
// - LateUpdate: every frame after the updates, the due timers and the tweens, same order, so
//   it sees where this frame's tweens left everything; only for a component that asked for it
//   (TakesLateUpdate), so the frame's second pass skips the rest without walking their parents.
// - FixedUpdate: once per elapsed fixed step of game time (0.02 s), before Update, same order.
// - OnEnable / OnDisable: when the component or its object becomes active or inactive.
// - OnDestroy: once, at the end of the frame in which its object was destroyed.
class Component {
public:
    virtual ~Component() = default;

    virtual void OnCreate() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Lower runs first: input reads the devices, then the phase controller, then the rest.
    virtual int ExecutionOrder() const { return 0; }

    GameObject& gameObject() const { return *_owner; }
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    void TakesLateUpdate() { _takesLateUpdate = true; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _takesLateUpdate = false;
    long _sequence = 0;
};

}  // namespace engine
