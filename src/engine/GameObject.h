// Scene object: name, tag, active flag, transform, children and components.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;

struct Transform {
    Vec3 localPosition;
    float localRotationZ = 0.0f;  // degrees, counter-clockwise
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    Vec3 WorldScale() const;
    // Maps a point from this object's local space to world space.
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    // Moves this object under newParent (nullptr: the scene root). With worldPositionStays the
    // world position is kept, otherwise the local position is.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Takes child as the last child at localPosition; when this object is already in the scene
    // the child's components get OnCreate now, otherwise when the whole tree enters the scene.
    GameObject& AddChild(std::unique_ptr<GameObject> child, Vec3 localPosition = {});
    GameObject* Find(const std::string& name) const;  // direct child by name
    std::string Path() const;                         // names from the root joined by '/'

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        _AttachComponent(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <class T>
    T* GetComponentInChildren() const {
        if (auto* own = GetComponent<T>()) return own;
        for (const auto& child : _children) {
            if (auto* found = child->GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    Scene& scene() const { return _scene; }
    bool IsDestroyed() const { return _destroyPending; }
    // Shared with handles so they notice when the object is gone.
    const std::shared_ptr<bool>& AliveToken() const { return _alive; }

private:
    friend class Scene;
    void _AttachComponent(std::unique_ptr<Component> component);
    void _NotifyActiveChanged(bool wasActive);
    std::unique_ptr<GameObject> _DetachChild(GameObject* child);

    Scene& _scene;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _created = false;  // OnCreate has run for the components attached so far
    bool _destroyPending = false;
    Transform _transform;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A reference to an object that turns empty once the object is destroyed.
class ObjectHandle {
public:
    ObjectHandle() = default;
    explicit ObjectHandle(GameObject* object) : _object(object), _alive(object ? object->AliveToken() : nullptr) {}
    GameObject* Get() const { return _alive.expired() ? nullptr : _object; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    GameObject* _object = nullptr;
    std::weak_ptr<bool> _alive;
};

}  // namespace engine
