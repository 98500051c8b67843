#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"

namespace brenko {

class Engine;
class EngineCore;
class TypeInfo;

// A scene object: a name, a tag, a layer, a place in the hierarchy, a pose
// and its components. Objects are made and removed through the engine;
// SetActive runs the enable and disable callbacks down the hierarchy.
class GameObject {
public:
    GameObject(EngineCore& core, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform transform{*this};

    Engine& engine() const;
    EngineCore& core() const { return *core_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from removal on, until the memory is freed at the frame's end.
    bool destroyed() const { return destroyed_; }
    bool survivesLoads() const;
    // What a Ref<GameObject> to this object holds.
    Handles::Id handle() const { return handle_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool keepWorldPose = false);
    GameObject* root();

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(const TypeInfo& type) const;
    // Every component of `type` on this object and below it, shown or not,
    // in the engine's search order: the object's own first, then each
    // child's, depth first in scene order.
    std::vector<Component*> GetComponentsInChildren(const TypeInfo& type) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static const TypeInfo& describe();

private:
    friend class EngineCore;
    // The parent, for the object and its transform alike.
    void LinkParent(GameObject* parent);
    // GetComponentsInChildren's walk, into one list.
    void AddComponentsInChildren(const TypeInfo& type, std::vector<Component*>& found) const;

    EngineCore* core_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool unborn_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    uint64_t serial_ = 0;
    Handles::Id handle_;
};

// True for a reference to an object that exists and has not been removed.
inline bool Alive(const GameObject* o) { return o && !o->destroyed(); }

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
        if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace brenko

#include "platform/engine/core/EngineCore.h"

namespace brenko {

inline Engine& GameObject::engine() const { return core_->engine(); }

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    core_->Attach(*this, std::move(component));
    return added;
}

}  // namespace brenko
