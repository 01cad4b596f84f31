// Scene and frame order.
#include "engine/Scene.h"

#include <algorithm>
#include <sstream>

#include "engine/Camera.h"
#include "engine/Collider2D.h"

namespace engine {

// Owns the object tree and drives its components through a flat list sorted by execution order.
// Objects enter through Adopt and AddChild, which leads to _AwakenTree and _Register; the root
// counts as created from the start, so whatever is added under it wakes at once. Destroy only
// marks and queues, and Tick frees the queued objects after all callbacks of the frame.
Scene::Scene() : _root(std::make_unique<GameObject>(*this, "")) { _root->_created = true; }

Scene::~Scene() {
    // Components may reach the scene in OnDestroy; tear down while it is still whole.
    while (!_root->_children.empty()) _DestroyNow(_root->_children.back().get());
}

GameObject& Scene::CreateObject(const std::string& name, GameObject* parent) {
    return Adopt(CreateDetached(name), parent, {});
}

std::unique_ptr<GameObject> Scene::CreateDetached(const std::string& name) {
    return std::make_unique<GameObject>(*this, name);
}

GameObject& Scene::Instantiate(const Template& source, GameObject* parent, Vec3 localPosition) {
    return Adopt(source(*this), parent, localPosition);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Vec3 localPosition) {
    if (!parent) parent = _root.get();
    return parent->AddChild(std::move(object), localPosition);
}

void Scene::_AwakenTree(GameObject& object) {
    if (object._created) return;
    // Set before the loops, so a component added during OnCreate registers at once; the check in
    // the loop then keeps it from registering twice.
    object._created = true;
    // Index loops: OnCreate may add components or children (which then wake at once).
    for (size_t i = 0; i < object._components.size(); ++i) {
        if (!object._components[i]->_created) _Register(object._components[i].get());
    }
    for (size_t i = 0; i < object._children.size(); ++i) _AwakenTree(*object._children[i]);
}

void Scene::_Register(Component* component) {
    component->_sequence = _sequence++;
    component->_created = true;
    const int order = component->ExecutionOrder();
    // upper_bound lands behind equal orders, which keeps creation order among them: a new 0 put
    // into 0, 0, 5 goes just before the 5.
    auto at = std::upper_bound(_components.begin(), _components.end(), component,
                               [order](const Component*, const Component* c) { return order < c->ExecutionOrder(); });
    _components.insert(at, component);
    component->OnCreate();
}

void Scene::Destroy(GameObject* object) {
    if (!object || object == _root.get() || object->_destroyPending) return;
    // The whole subtree is marked now, so its components get no further updates this frame
    // although the memory stays until the flush.
    _MarkDestroyPending(*object);
    _destroyQueue.push_back(object);
}

void Scene::_MarkDestroyPending(GameObject& object) {
    object._destroyPending = true;
    for (const auto& child : object._children) _MarkDestroyPending(*child);
}

// Children go first, while their parent is still intact. Detaching comes last because it ends the
// object's life, and the timers and tweens tied to it must be gone by then.
void Scene::_DestroyNow(GameObject* object) {
    while (!object->_children.empty()) _DestroyNow(object->_children.back().get());
    for (const auto& c : object->_components) {
        if (c->_created) c->OnDestroy();
        std::erase(_components, c.get());
    }
    _timers.CancelAll(object);
    _tweens.KillAll(object);
    if (object->_parent) object->_parent->_DetachChild(object);  // frees it
}

void Scene::_FlushDestroys() {
    // Destroying a parent takes its queued children with it, so re-check each entry.
    while (!_destroyQueue.empty()) {
        std::vector<GameObject*> queue;
        // OnDestroy may call Destroy; swapping sends those entries to a fresh queue instead of
        // growing the vector being walked, and the outer loop handles them in this same flush.
        queue.swap(_destroyQueue);
        for (GameObject* object : queue) {
            bool inScene = false;
            for (const GameObject* o = object; o; o = o->_parent) {
                if (o == _root.get()) inScene = true;
            }
            if (inScene) _DestroyNow(object);
        }
    }
}

GameObject* Scene::FindByPath(const std::string& path) const {
    GameObject* current = _root.get();
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty parts are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // gives the root.
        if (part.empty()) continue;
        current = current->Find(part);
        if (!current) return nullptr;
    }
    return current;
}

void Scene::Tick(float realDeltaSeconds) {
    _time.unscaledDeltaTime = realDeltaSeconds;
    _time.deltaTime = realDeltaSeconds * _time.timeScale;
    _time.realtime += realDeltaSeconds;
    _time.time += _time.deltaTime;
    _timers.SetNow(_time.realtime);

    // A copy, because callbacks may register components and shift the list. Newcomers are not in
    // it and get their Start in the next Tick at the earliest.
    const std::vector<Component*> frame = _components;
    auto live = [](const Component* c) { return !c->_owner->_destroyPending && c->IsActiveAndEnabled(); };
    for (Component* c : frame) {
        if (!c->_started && live(c)) {
            c->_started = true;
            c->Start();
        }
    }
    _fixedAccumulator += _time.deltaTime;
    // Leftover time carries over: a frame of 0.05 s runs two steps of 0.02 s and keeps about 0.01
    // s. At time scale 0 no time is added, yet Update still runs.
    while (_fixedAccumulator >= GameTime::FIXED_DELTA_TIME) {
        _fixedAccumulator -= GameTime::FIXED_DELTA_TIME;
        for (Component* c : frame) {
            if (c->_started && live(c)) c->FixedUpdate();
        }
    }
    for (Component* c : frame) {
        if (c->_started && live(c)) c->Update();
    }
    _timers.Advance(_time.realtime);
    // Tweens, like the timers, run on unscaled time, so timeScale does not slow them.
    _tweens.Advance(realDeltaSeconds);
    for (Component* c : frame) {
        if (c->_takesLateUpdate && c->_started && live(c)) c->LateUpdate();
    }
    _FlushDestroys();
    ++_time.frameCount;
}

Collider2D* Scene::Raycast2D(Vec2 worldPoint) const {
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    for (Collider2D* c : _colliders) {
        if (!c->IsActiveAndEnabled() || c->gameObject().IsDestroyed() || !c->Contains(worldPoint)) continue;
        const float z = c->gameObject().WorldPosition().z;
        // The equal case lets a later collider in the list win a tie in z.
        if (!best || z <= bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}

}  // namespace engine
