#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Scheduler.h"
#include "platform/engine/core/Time.h"

namespace brenko {

class Behaviour;
class Component;
class Engine;
class GameObject;
struct RefMap;
class ShapeListener;
class TypeInfo;

// The engine's core: the objects and components, their lifecycle, the clocks,
// the scheduled calls and the log. It is the part of the Engine that the
// objects, the physics world and the mixer see; the Engine above it adds the
// frame, the physics world, the sound and the device services.
class EngineCore {
public:
    // `engine` is the Engine this core is part of; `shapes` hears what moves
    // the physics world's shapes.
    EngineCore(Engine& engine, ShapeListener& shapes);
    EngineCore(const EngineCore&) = delete;
    EngineCore& operator=(const EngineCore&) = delete;
    ~EngineCore();

    Engine& engine() const { return engine_; }
    ShapeListener& shapeListener() const { return shapes_; }

    Time time;
    Scheduler scheduler;
    Log log{time.time};

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and its children, with references inside the copy
    // pointed at the copy's own parts. The copy wakes once it is whole.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Removed at the end of the frame, with its children.
    void Destroy(GameObject* object);
    // The component alone, removed at the end of the frame; removing one
    // that is already gone does nothing.
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // While a build scope is open, new objects wake only when it closes, so
    // that their components are wired before Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(EngineCore& core);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        EngineCore& core_;
    };

    // Live objects and components, in creation order.
    const std::vector<GameObject*>& objects() const { return objects_; }
    std::vector<Component*> components() const { return components_; }
    // The live components described as `type` or as a type built on it, in
    // creation order; a snapshot, so handlers may add and remove meanwhile.
    std::vector<Component*> ComponentsOf(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> ComponentsOf() const {
        std::vector<T*> typed;
        for (Component* c : ComponentsOf(T::describe())) typed.push_back(static_cast<T*>(c));
        return typed;
    }
    // Calls visit(T&) on the live components described as T or a type built
    // on it, in creation order, without copying the list: for the frame's
    // own passes. Components attached meanwhile are not visited; removals
    // wait for the end of the frame, so every one visited is still live.
    template <class T, class Visit>
    void ForEachLive(Visit&& visit) const {
        const std::vector<Component*>& live = LiveOf(T::describe());
        for (size_t i = 0, count = live.size(); i < count; ++i) visit(*static_cast<T*>(live[i]));
    }
    GameObject* FindWithTag(const std::string& tag) const;

    // The missing references the ReferenceBoundary has stopped callbacks
    // on so far, and the log line of each (the runner fails the line that
    // caused one).
    const std::vector<std::string>& MissingReferences() const { return missingReferences_; }
    void CountMissingReference(std::string line) { missingReferences_.push_back(std::move(line)); }

    // Layers by name; "Default" is 0.
    int NameToLayer(const std::string& name) const;
    std::string LayerToName(int layer) const;
    void AddLayer(int layer, std::string name);

protected:
    // The frame's steps that are the objects' own.
    void RunStarts();
    void RunUpdates();
    void ProcessRemovals();
    // The enabled behaviours on live objects active in the hierarchy, in
    // creation order.
    std::vector<Behaviour*> ActiveBehaviours() const;
    // Frees every object; the Engine does it before the physics world and
    // the mixer go.
    void FreeObjects();

private:
    friend class GameObject;
    friend class Behaviour;

    void Attach(GameObject& object, std::unique_ptr<Component> component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void Propagate(GameObject& object, bool active);
    void Wake(GameObject& object);
    void Sleep(GameObject& object);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    const std::vector<Component*>& LiveOf(const TypeInfo& type) const;
    void AddToTypeLists(Component& component);
    void RemoveFromTypeLists(Component& component);
    void SyncUpdating(Behaviour& behaviour);
    void Remove(GameObject& object);
    void RemoveComponent(Component& component);
    void Bury(GameObject& object);
    void ReleaseTree(GameObject& object);
    static void ReleaseHandles(GameObject& object);
    void CompactLists();
    GameObject* CopyTree(const GameObject& original, GameObject* parent, RefMap& map,
                         std::vector<GameObject*>& made);

    Engine& engine_;
    ShapeListener& shapes_;
    std::vector<std::string> missingReferences_;
    std::vector<std::unique_ptr<GameObject>> storage_;
    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    // The started, enabled behaviours on objects active in the hierarchy
    // whose class has an Update, in creation order; kept as they change.
    std::vector<Behaviour*> updating_;
    uint64_t updatingVersion_ = 0;
    // The live components of each type asked for by ComponentsOf or
    // ForEachLive, kept as components come and go.
    mutable std::unordered_map<const TypeInfo*, std::vector<Component*>> typeLists_;
    std::vector<Behaviour*> startQueue_;
    std::vector<GameObject*> removals_;
    std::vector<Ref<Component>> componentRemovals_;
    std::vector<GameObject*> unborn_;
    std::vector<std::pair<int, std::string>> layers_;
    int buildDepth_ = 0;
    bool listsDirty_ = false;
    uint64_t nextSerial_ = 1;
};

}  // namespace brenko
