#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Device.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/MainLoopQueue.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Scheduler.h"
#include "platform/engine/store/Settings.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/physics/Physics.h"
#include "platform/share/ShareSheet.h"

namespace brenko {

class Behaviour;
class Component;
class GameObject;
struct RefMap;
class TypeInfo;

// The engine runtime: the objects, their lifecycle, the clocks, the queue of
// deferred work, the scenes and the device services, driven one frame at a
// time by Frame(). One Engine is current at a time (Engine::Current());
// everything here runs on the main thread.
class Engine {
public:
    explicit Engine(std::unique_ptr<Settings> settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();

    Time time;
    Scheduler scheduler;
    SceneManager scenes;
    Device device;
    Log log{time.time};
    Random random;
    ShareSheet share;
    Input input;
    Physics physics;
    MainLoopQueue mainLoop;
    // The master volume of everything the player hears, 0 to 1.
    float masterVolume = 1;
    Mixer audio;

    Settings& settings() { return *settings_; }
    const Settings& settings() const { return *settings_; }

    // One frame: a pending scene load; the clocks; work handed over by other
    // threads; this frame's input; the physics step and its reports; the
    // passes run after it (the drags); Start where due, then Update; the animators' IK pass; due
    // scheduled calls and sequences; the frame's sound; removals; a load asked during the
    // frame, with the removals its new objects ask for; the store's commit.
    void Frame(double realSeconds);

    // Called at each frame's start, before handed-over work is delivered
    // (a simulated SDK moves its due answers into the main loop queue here).
    void AddDeliverySource(std::function<void()> source);

    // A pass of a part above the core (the UI's drag surfaces) run in every
    // frame from now on, after the physics step and before Start and Update;
    // asking again for the same pass changes nothing.
    using FramePass = void (*)(Engine&);
    void RunEachFrameAfterPhysics(FramePass pass);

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
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // Loads a scene at once (the app's first scene; the runner's first load).
    void LoadSceneNow(const SceneManager::Scene& scene);

    // The app goes to the background (true) or comes back (false).
    void ReportPause(bool paused);
    void Quit();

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

private:
    friend class GameObject;
    friend class Behaviour;
    std::vector<std::string> missingReferences_;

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
    void RunStarts();
    void RunUpdates();
    void RunAnimatorIK();
    void ApplyPendingLoad();
    void ProcessRemovals();
    void Remove(GameObject& object);
    void RemoveComponent(Component& component);
    void Bury(GameObject& object);
    void ReleaseTree(GameObject& object);
    static void ReleaseHandles(GameObject& object);
    void CompactLists();
    GameObject* CopyTree(const GameObject& original, GameObject* parent, RefMap& map,
                         std::vector<GameObject*>& made);

    std::unique_ptr<Settings> settings_;
    std::vector<std::function<void()>> deliverySources_;
    std::vector<FramePass> afterPhysics_;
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
    // The IK pass's listeners on one object, reused from frame to frame.
    std::vector<Behaviour*> ikListeners_;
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
