/*
 * Keeps a node of the scene tree consistent: its parent pointer, the parent's child list and the
 * transform's parent change together here. Changes of active state go to the core, which holds the
 * lifecycle lists, so nothing here flips the flags directly. Lookups by type walk the owned
 * components and hand out raw pointers that stay the object's property. The description at the end
 * opens the same state to access by name.
 */
#include "platform/engine/core/GameObject.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/ShapeListener.h"

namespace brenko {

GameObject::GameObject(EngineCore& core, std::string name) : name(std::move(name)), core_(&core) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { core_->SetActive(*this, active); }

bool GameObject::survivesLoads() const {
    // The flag is read from the topmost ancestor alone, so moving an object under another root can
    // change the answer.
    const GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top->persistent_;
}

GameObject* GameObject::root() {
    GameObject* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // Taken before the links change, since the world pose depends on the parent chain.
    Pose world = transform.WorldPose();
    // LinkParent overwrites parent_, and the listener still needs the old parent.
    GameObject* from = parent_;
    if (parent_) std::erase(parent_->children_, this);
    LinkParent(parent);
    if (parent_) parent_->children_.push_back(this);
    core_->shapeListener().Reparented(*this, from);
    if (keepWorldPose) transform.SetPose(world);
    // Both conditions must hold: an object with activeSelf_ true under an inactive parent gets
    // false, while a root follows its own flag.
    bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    core_->Propagate(*this, active);
}

void GameObject::LinkParent(GameObject* parent) {
    parent_ = parent;
    // Points into the parent object itself, which works because a GameObject can be neither copied
    // nor moved.
    transform.parent_ = parent ? &parent->transform : nullptr;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->typeInfo().Is(type)) return c.get();
    return nullptr;
}

std::vector<Component*> GameObject::GetComponentsInChildren(const TypeInfo& type) const {
    std::vector<Component*> found;
    AddComponentsInChildren(type, found);
    return found;
}

void GameObject::AddComponentsInChildren(const TypeInfo& type, std::vector<Component*>& found) const {
    // Own components come before the children's: if A has children B and C, and B has child D, the
    // order is A, B, D, C.
    for (auto& c : components_)
        if (c->typeInfo().Is(type)) found.push_back(c.get());
    for (const GameObject* child : children_) child->AddComponentsInChildren(type, found);
}

const TypeInfo& GameObject::describe() {
    // Built once, on the first call; later calls return the same object, so its address can
    // identify the type.
    static const TypeInfo info = TypeBuilder<GameObject>("object")
        .Computed("name", [](GameObject& o) { return o.name; })
        .Property<bool>("active", [](GameObject& o) { return o.activeSelf(); },
                        [](GameObject& o, bool active) { o.SetActive(active); })
        .Computed("shown", [](GameObject& o) { return o.activeInHierarchy(); })
        .Property<std::string>("tag", [](GameObject& o) { return o.tag; },
                               [](GameObject& o, const std::string& tag) { o.tag = tag; })
        .Computed(
            "layer", [](GameObject& o) { return o.core().LayerToName(o.layer); },
            [](GameObject& o, const Value& v, std::string& error) {
                std::string name;
                // Decoding and lookup finish before o.layer is touched, so a failed set leaves the
                // old layer in place.
                if (!Codec<std::string>::Set(name, v, error)) return false;
                int layer = o.core().NameToLayer(name);
                // 0 is a valid layer, so only a negative result means the name is unknown.
                if (layer < 0) {
                    error = "names no layer";
                    return false;
                }
                o.layer = layer;
                return true;
            })
        .Property<Vec3>("position", [](GameObject& o) { return o.transform.position(); },
                        [](GameObject& o, Vec3 p) { o.transform.SetPosition(p); })
        .Property<Vec3>("rotation", [](GameObject& o) { return o.transform.eulerAngles(); },
                        [](GameObject& o, Vec3 e) { o.transform.SetEulerAngles(e); })
        .Build();
    return info;
}

}  // namespace brenko
