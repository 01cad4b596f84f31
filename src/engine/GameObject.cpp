// Scene object.
#include "engine/GameObject.h"

#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/Scene.h"

namespace engine {

// Implements the tree of scene objects, in which each parent owns its children and components.
// Positions, scales and active state are worked out by walking up the parents on demand, so moving
// a parent needs no update below it. SetActive and SetParent compare the active state before and
// after a change and send the hooks down the tree. What is added to an object already created is
// handed to the scene at once.
Scene& Component::scene() const { return _owner->scene(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before creation, or under an inactive object, only the flag changes and no hook runs.
    if (!_created || !_owner->activeInHierarchy()) return;
    if (enabled) {
        OnEnable();
    } else {
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _owner->activeInHierarchy(); }

GameObject::GameObject(Scene& scene, std::string name) : _scene(scene), _name(std::move(name)) {}

GameObject::~GameObject() { *_alive = false; }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Has to be read before the flag changes. Under an inactive parent both states are false, so
    // no hook runs.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    _NotifyActiveChanged(wasActive);
}

void GameObject::_NotifyActiveChanged(bool wasActive) {
    const bool isActive = activeInHierarchy();
    if (wasActive == isActive) return;
    for (const auto& c : _components) {
        if (!c->_created || !c->_enabled) continue;
        if (isActive) {
            c->OnEnable();
        } else {
            c->OnDisable();
        }
    }
    for (const auto& child : _children) {
        // A child with its own flag off was inactive before and stays so. The others shared this
        // object's old state, so `wasActive` holds for them too.
        if (child->_activeSelf) child->_NotifyActiveChanged(wasActive);
    }
}

Vec3 GameObject::LocalToWorld(Vec3 p) const {
    const float rad = _transform.localRotationZ * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    // Scale, then rotation, then position. Point (1, 0) with scale 2, rotation 90 and position (5,
    // 0) becomes (2, 0), (0, 2), then (5, 2).
    const Vec3 scaled{p.x * _transform.localScale.x, p.y * _transform.localScale.y, p.z * _transform.localScale.z};
    Vec3 out{scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c, scaled.z};
    out = out + _transform.localPosition;
    return _parent ? _parent->LocalToWorld(out) : out;
}

Vec3 GameObject::WorldToLocal(Vec3 world) const {
    // Undoes LocalToWorld in reverse, outermost parent first.
    const Vec3 inParent = _parent ? _parent->WorldToLocal(world) : world;
    const Vec3 d = inParent - _transform.localPosition;
    const float rad = -_transform.localRotationZ * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const Vec3 r{d.x * c - d.y * s, d.x * s + d.y * c, d.z};
    const Vec3& k = _transform.localScale;
    // An axis scaled to zero can't be undone and gives 0 instead of a division by zero.
    return {k.x != 0 ? r.x / k.x : 0.0f, k.y != 0 ? r.y / k.y : 0.0f, k.z != 0 ? r.z / k.z : 0.0f};
}

Vec3 GameObject::WorldPosition() const {
    // The object's own scale and rotation don't move its origin, so only the parents' transforms
    // apply.
    return _parent ? _parent->LocalToWorld(_transform.localPosition) : _transform.localPosition;
}

void GameObject::SetWorldPosition(Vec3 world) {
    _transform.localPosition = _parent ? _parent->WorldToLocal(world) : world;
}

Vec3 GameObject::WorldScale() const {
    Vec3 s = _transform.localScale;
    for (const GameObject* o = _parent; o; o = o->_parent) {
        s = {s.x * o->_transform.localScale.x, s.y * o->_transform.localScale.y, s.z * o->_transform.localScale.z};
    }
    return s;
}

std::unique_ptr<GameObject> GameObject::_DetachChild(GameObject* child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == child) {
            // Ownership is taken before the erase, which would otherwise destroy the child.
            std::unique_ptr<GameObject> owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent) newParent = &_scene.Root();
    if (newParent == _parent) return;
    assert(_parent && "only objects in the scene can be re-parented");
    // Position and active state are read while the old parent still applies.
    const Vec3 world = WorldPosition();
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = _parent->_DetachChild(this);
    self->_parent = newParent;
    newParent->_children.push_back(std::move(self));
    // Restores only the position; rotation and scale now combine with the new parent's.
    if (worldPositionStays) SetWorldPosition(world);
    _NotifyActiveChanged(wasActive);
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child, Vec3 localPosition) {
    GameObject& ref = *child;
    ref._transform.localPosition = localPosition;
    ref._parent = this;
    _children.push_back(std::move(child));
    // Comes last, so OnCreate finds the parent and position in place.
    if (_created) _scene._AwakenTree(ref);
    return ref;
}

// Searches direct children only; among equal names the first added wins.
GameObject* GameObject::Find(const std::string& name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

std::string GameObject::Path() const {
    // The root yields an empty path, so its child A is "A" and a child of that "A/B".
    if (!_parent) return {};
    const std::string up = _parent->Path();
    return up.empty() ? _name : up + "/" + _name;
}

void GameObject::_AttachComponent(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component* raw = component.get();
    _components.push_back(std::move(component));
    if (_created) _scene._Register(raw);
}

}  // namespace engine
