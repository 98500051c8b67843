/*
 * Owns the scene's objects and drives their life from creation to removal. storage_ owns the
 * objects and each object owns its components; the other lists hold plain pointers that must be
 * dropped before the memory goes. Awake and OnEnable run on attaching or waking, Start through a
 * queue that RunStarts drains, and Update from a list kept in creation order. Destroy only queues:
 * ProcessRemovals later runs the last callbacks, releases the handles and frees the memory. Inside
 * a BuildScope new objects count as unborn, which holds their callbacks back until the whole tree
 * stands.
 */
#include "platform/engine/core/EngineCore.h"

#include <algorithm>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ReferenceBoundary.h"

namespace brenko {

EngineCore::EngineCore(Engine& engine, ShapeListener& shapes) : engine_(engine), shapes_(shapes) {
    layers_ = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
}

// Handles outlive the engine (a static reference, a late callback): none of
// them may resolve to what is freed here.
EngineCore::~EngineCore() { FreeObjects(); }

void EngineCore::FreeObjects() {
    for (auto& object : storage_) ReleaseHandles(*object);
    storage_.clear();
}

// ---- objects ---------------------------------------------------------------

GameObject* EngineCore::CreateObject(std::string name, GameObject* parent) {
    storage_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = storage_.back().get();
    // Objects and components draw from one growing counter, so a lower serial means created
    // earlier; the update list is sorted by it.
    object->serial_ = nextSerial_++;
    object->handle_ = Handles::Acquire(object);
    objects_.push_back(object);
    if (buildDepth_ > 0) {
        object->unborn_ = true;
        unborn_.push_back(object);
    }
    if (parent) object->SetParent(parent);
    return object;
}

void EngineCore::Attach(GameObject& object, std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = &object;
    c->serial_ = nextSerial_++;
    c->handle_ = Handles::Acquire(c);
    object.components_.push_back(std::move(component));
    components_.push_back(c);
    AddToTypeLists(*c);
    auto* behaviour = dynamic_cast<Behaviour*>(c);
    if (!behaviour) return;
    c->isBehaviour_ = true;
    behaviours_.push_back(behaviour);
    // Awake is put off, not lost: Wake runs it when the build scope closes or the object is first
    // shown.
    if (object.unborn_ || !object.activeInHierarchy_) return;
    // Set before the call, so that an Awake which hides and shows its own object does not get a
    // second Awake from Wake.
    behaviour->awoken_ = true;
    ReferenceBoundary::Run(*behaviour, [&] { behaviour->Awake(); });
    // Both flags are read again because Awake may have switched the behaviour off or hidden the
    // object.
    if (behaviour->enabled_ && object.activeInHierarchy_) Enable(*behaviour);
}

EngineCore::BuildScope::BuildScope(EngineCore& core) : core_(core) { ++core_.buildDepth_; }

EngineCore::BuildScope::~BuildScope() {
    // Only the outermost scope wakes objects. An Instantiate within another scope takes the depth
    // from 2 to 1 and leaves its copies unborn for the outer one.
    if (--core_.buildDepth_ > 0) return;
    // Taken out of the member first, since the callbacks below may open new scopes that fill
    // unborn_ again.
    std::vector<GameObject*> born = std::move(core_.unborn_);
    core_.unborn_.clear();
    // All flags are cleared before any callback runs, so an Awake that shows another new object
    // wakes it at once. The second Wake from the loop below then finds awoken_ and enableSent_ set
    // and repeats nothing.
    for (GameObject* o : born) o->unborn_ = false;
    for (GameObject* o : born)
        if (!o->destroyed_ && o->activeInHierarchy_) core_.Wake(*o);
}

GameObject* EngineCore::Instantiate(const GameObject& original, GameObject* parent) {
    // Declared first and so destroyed last: the copies wake only after they are placed and their
    // references redirected.
    BuildScope scope(*this);
    RefMap map;
    std::vector<GameObject*> made;
    // Placed only once whole, so that a parent inside the original's tree is
    // not copied into the copy.
    GameObject* copy = CopyTree(original, nullptr, map, made);
    if (parent) copy->SetParent(parent);
    else copy->transform.SetPose(original.transform.WorldPose());
    // Runs once the whole tree exists, because a component may refer to an object or component
    // that was copied after it.
    for (GameObject* o : made)
        for (auto& c : o->components_) RemapFields(c->typeInfo(), c->typeInfo().cast(c.get()), map);
    return copy;
}

GameObject* EngineCore::CopyTree(const GameObject& original, GameObject* parent, RefMap& map,
                             std::vector<GameObject*>& made) {
    GameObject* copy = CreateObject(original.name, parent);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform.localPosition = original.transform.localPosition;
    copy->transform.localRotation = original.transform.localRotation;
    // Set directly rather than through SetActive: the copy is still unborn, so no callback is due.
    // A hidden original gives a hidden copy, and its children follow through their parent's flag.
    copy->activeInHierarchy_ = copy->activeSelf_ && (!parent || parent->activeInHierarchy_);
    map.objects[const_cast<GameObject*>(&original)] = copy;
    made.push_back(copy);
    for (auto& c : original.components_) {
        std::unique_ptr<Component> clone = c->Clone();
        // Recorded before Attach, because the move leaves `clone` empty.
        map.components[c.get()] = clone.get();
        Attach(*copy, std::move(clone));
    }
    for (GameObject* child : original.children_) CopyTree(*child, copy, map, made);
    return copy;
}

void EngineCore::Destroy(GameObject* object) {
    if (!Alive(object) || object->destroyPending_) return;
    // Keeps a second Destroy in the same frame from queueing the object twice. Until
    // ProcessRemovals the object stays in the scene as it was.
    object->destroyPending_ = true;
    removals_.push_back(object);
}

void EngineCore::Destroy(Component* component) {
    if (component) componentRemovals_.push_back(component);
}

void EngineCore::DontDestroyOnLoad(GameObject* object) {
    // The mark goes on the root, so calling this on a child covers the whole tree it belongs to.
    if (Alive(object)) object->root()->persistent_ = true;
}

// Returns a copy, so a caller may create or remove components while walking it; LiveOf hands out
// the list that those changes edit.
std::vector<Component*> EngineCore::ComponentsOf(const TypeInfo& type) const { return LiveOf(type); }

// A type's list is made by one walk over the live components the first time
// it is asked for, and kept from then on. The described type is checked, not
// the C++ one.
const std::vector<Component*>& EngineCore::LiveOf(const TypeInfo& type) const {
    auto [it, made] = typeLists_.try_emplace(&type);
    if (made)
        for (Component* c : components_)
            if (c->typeInfo().Is(type)) it->second.push_back(c);
    return it->second;
}

void EngineCore::AddToTypeLists(Component& component) {
    for (auto& [type, list] : typeLists_)
        if (component.typeInfo().Is(*type)) list.push_back(&component);
}

void EngineCore::RemoveFromTypeLists(Component& component) {
    for (auto& [type, list] : typeLists_)
        if (component.typeInfo().Is(*type)) std::erase(list, &component);
}

GameObject* EngineCore::FindWithTag(const std::string& tag) const {
    // Creation order decides between objects with the same tag, and hidden objects are not found.
    for (GameObject* o : objects_)
        if (o && o->activeInHierarchy_ && o->tag == tag) return o;
    return nullptr;
}

// ---- activation ------------------------------------------------------------

void EngineCore::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active || object.destroyed_) return;
    object.activeSelf_ = active;
    // Under a hidden parent only activeSelf_ changes: Propagate gets false, matches the current
    // state and stops. The object then appears when its parent does.
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    Propagate(object, parentActive && active);
}

void EngineCore::Propagate(GameObject& object, bool active) {
    if (object.activeInHierarchy_ == active) return;
    object.activeInHierarchy_ = active;
    if (!active) Sleep(object);
    else if (!object.unborn_) Wake(object);
    // Walks a copy, since callbacks may add or move children. The parent's state is read again for
    // each child, because a callback may have hidden the object meanwhile.
    std::vector<GameObject*> children = object.children_;
    for (GameObject* child : children) {
        bool childActive = object.activeInHierarchy_ && child->activeSelf_;
        Propagate(*child, childActive);
    }
}

void EngineCore::Wake(GameObject& object) {
    // Goes by index and reads the size each time, because an Awake may add components and
    // reallocate the vector. Attach has already woken those, so Wake does not repeat their
    // callbacks.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!c->isBehaviour_) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (!b->awoken_) {
            b->awoken_ = true;
            ReferenceBoundary::Run(*b, [&] { b->Awake(); });
        }
        if (b->enabled_ && object.activeInHierarchy_) Enable(*b);
    }
}

void EngineCore::Sleep(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (!c->isBehaviour_) continue;
        auto* b = static_cast<Behaviour*>(c);
        // Hiding the object stops its sequences; switching one behaviour off through SetEnabled
        // makes no such call.
        scheduler.StopSequences(*b);
        Disable(*b);
    }
}

void EngineCore::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (behaviour.enabled_ == enabled) return;
    behaviour.enabled_ = enabled;
    GameObject& object = *behaviour.gameObject_;
    // The wish is stored even when nothing runs now; Wake reads enabled_ when the object is shown.
    if (!behaviour.awoken_ || !object.activeInHierarchy_ || object.destroyed_) return;
    if (enabled) Enable(behaviour);
    else Disable(behaviour);
}

// Enable and Disable run their callback only when the effective state
// changes: a callback that switches things on or off (its own behaviour,
// another component added in Awake) must not earn a second call.
void EngineCore::Enable(Behaviour& behaviour) {
    if (behaviour.enableSent_) return;
    behaviour.enableSent_ = true;
    SyncUpdating(behaviour);
    ReferenceBoundary::Run(behaviour, [&] { behaviour.OnEnable(); });
    // Start is queued at most once at a time and never again after it has run, however often the
    // behaviour is switched on and off.
    if (behaviour.started_ || behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    startQueue_.push_back(&behaviour);
}

void EngineCore::Disable(Behaviour& behaviour) {
    if (!behaviour.enableSent_) return;
    behaviour.enableSent_ = false;
    SyncUpdating(behaviour);
    ReferenceBoundary::Run(behaviour, [&] { behaviour.OnDisable(); });
}

// A behaviour is in the update list while it has started and its effective
// state is enabled (OnEnable sent, OnDisable not since).
void EngineCore::SyncUpdating(Behaviour& behaviour) {
    bool wanted = behaviour.started_ && behaviour.enableSent_ && behaviour.HasUpdate();
    if (wanted == behaviour.updating_) return;
    behaviour.updating_ = wanted;
    ++updatingVersion_;
    auto bySerial = [](const Behaviour* b, uint64_t serial) { return b->serial_ < serial; };
    // The list is sorted by serial, so one search serves both cases: with 3, 7, 9 listed, 5 goes
    // in before 7, and removing 7 lands on 7 itself. The updating_ flag guarantees that a
    // behaviour to be erased is present.
    auto at = std::lower_bound(updating_.begin(), updating_.end(), behaviour.serial_, bySerial);
    if (wanted) updating_.insert(at, &behaviour);
    else updating_.erase(at);
}

// ---- the frame ---------------------------------------------------------------

void EngineCore::RunStarts() {
    // Loops until the queue stays empty, so behaviours created or enabled by a Start are started
    // in the same call.
    while (!startQueue_.empty()) {
        std::vector<Behaviour*> batch = std::move(startQueue_);
        startQueue_.clear();
        for (Behaviour* b : batch) {
            if (!b) continue;
            // Cleared before the check, so a behaviour that is off right now is queued again by
            // its next Enable.
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled()) continue;
            b->started_ = true;
            // Joins the update list before Start runs, so a Start that switches its own behaviour
            // off has it taken out again by Disable.
            SyncUpdating(*b);
            ReferenceBoundary::Run(*b, [&] { b->Start(); });
        }
    }
}

// Updates in creation order. An update that switches behaviours on or off
// changes the list; the walk then goes on after the one just updated.
void EngineCore::RunUpdates() {
    auto bySerial = [](uint64_t serial, const Behaviour* b) { return serial < b->serial_; };
    for (size_t i = 0; i < updating_.size();) {
        Behaviour* b = updating_[i];
        uint64_t serial = b->serial_, version = updatingVersion_;
        if (b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy_)
            ReferenceBoundary::Run(*b, [b] { b->Update(); });
        if (version == updatingVersion_) ++i;
        else i = size_t(std::upper_bound(updating_.begin(), updating_.end(), serial, bySerial) - updating_.begin());
    }
}

void EngineCore::ProcessRemovals() {
    while (!componentRemovals_.empty()) {
        // Held as Refs, so a component queued twice reads as none the second time, after its first
        // removal released the handle.
        std::vector<Ref<Component>> batch = std::move(componentRemovals_);
        componentRemovals_.clear();
        for (Component* c : batch)
            if (c) RemoveComponent(*c);
    }
    while (!removals_.empty()) {
        // Plain pointers hold here because objects are freed only in CompactLists below. A child
        // queued along with its parent is already marked destroyed by then and is skipped.
        std::vector<GameObject*> batch = std::move(removals_);
        removals_.clear();
        for (GameObject* o : batch)
            if (!o->destroyed_) Remove(*o);
    }
    CompactLists();
}

// Disable callbacks first, then OnDestroy down the tree; then references to
// the tree read as none and the object leaves its parent. Its memory is
// freed once the frame's callbacks are over (CompactLists).
void EngineCore::Remove(GameObject& object) {
    // Must come before Bury: SetActive ignores an object marked destroyed, and OnDisable would
    // never be sent.
    if (object.activeSelf_) SetActive(object, false);
    Bury(object);
    // Only after the OnDestroy calls, so that those callbacks can still reach the tree through
    // their references.
    ReleaseTree(object);
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.LinkParent(nullptr);
    listsDirty_ = true;
}

// Its disable and destroy callbacks, then it leaves its object and the
// frame's lists, and its memory is freed.
void EngineCore::RemoveComponent(Component& component) {
    GameObject& object = *component.gameObject_;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        scheduler.StopSequences(*b);
        // Also takes the behaviour out of the update list, through SyncUpdating.
        Disable(*b);
        if (b->awoken_) ReferenceBoundary::Run(*b, [b] { b->OnDestroy(); });
        scheduler.Forget(*b);
        // Blanked rather than erased; RunStarts skips null entries.
        std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
        std::erase(behaviours_, b);
    }
    Handles::Release(component.handle_);
    RemoveFromTypeLists(component);
    std::erase(components_, &component);
    // This frees the component, so it comes last; `component` must not be touched afterwards.
    std::erase_if(object.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void EngineCore::Bury(GameObject& object) {
    // Marked before the callbacks, so an OnDestroy that tries to show the object again has no
    // effect. Parents go before children, and OnDestroy is sent only where Awake was.
    object.destroyed_ = true;
    for (auto& c : object.components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (b->awoken_) ReferenceBoundary::Run(*b, [b] { b->OnDestroy(); });
        scheduler.Forget(*b);
        std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    for (GameObject* child : object.children_) Bury(*child);
}

void EngineCore::ReleaseTree(GameObject& object) {
    ReleaseHandles(object);
    for (GameObject* child : object.children_) ReleaseTree(*child);
}

void EngineCore::ReleaseHandles(GameObject& object) {
    Handles::Release(object.handle_);
    for (auto& c : object.components_) Handles::Release(c->handle_);
}

void EngineCore::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    std::erase_if(objects_, [](GameObject* o) { return o->destroyed_; });
    std::erase_if(components_, [](Component* c) { return c->gameObject_->destroyed_; });
    std::erase_if(behaviours_, [](Behaviour* b) { return b->gameObject_->destroyed_; });
    for (auto& [type, list] : typeLists_)
        std::erase_if(list, [](Component* c) { return c->gameObject_->destroyed_; });
    // Must come last: the filters above read destroyed_ through pointers into the objects freed
    // here.
    std::erase_if(storage_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

std::vector<Behaviour*> EngineCore::ActiveBehaviours() const {
    std::vector<Behaviour*> active;
    for (Behaviour* b : behaviours_)
        if (b && !b->gameObject_->destroyed_ && b->isActiveAndEnabled()) active.push_back(b);
    return active;
}

int EngineCore::NameToLayer(const std::string& name) const {
    // Layers are number and name pairs, not positions, so gaps are fine: "Water" gives 4 although
    // it is the fourth entry.
    for (auto& [layer, layerName] : layers_)
        if (layerName == name) return layer;
    return -1;
}

std::string EngineCore::LayerToName(int layer) const {
    for (auto& [l, name] : layers_)
        if (l == layer) return name;
    return "";
}

// Appended without a check for duplicates; both lookups scan from the front, so the earlier entry
// wins.
void EngineCore::AddLayer(int layer, std::string name) { layers_.emplace_back(layer, std::move(name)); }

}  // namespace brenko
