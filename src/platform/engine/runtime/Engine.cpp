#include "platform/engine/runtime/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ReferenceBoundary.h"

namespace brenko {

namespace {
Engine* current = nullptr;
}

Engine::Engine(std::unique_ptr<Settings> settings) : EngineCore(*this, physics), settings_(std::move(settings)) {
    current = this;
}

// The objects go before the physics world and the mixer they are in.
Engine::~Engine() {
    settings_->Commit();
    if (current == this) current = nullptr;
    FreeObjects();
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

void Engine::AddDeliverySource(std::function<void()> source) {
    deliverySources_.push_back(std::move(source));
}

void Engine::RunEachFrameAfterPhysics(FramePass pass) {
    if (std::find(afterPhysics_.begin(), afterPhysics_.end(), pass) == afterPhysics_.end()) afterPhysics_.push_back(pass);
}

void Engine::Frame(double realSeconds) {
    // What the pending load registers belongs to this frame, though the
    // clocks have not moved yet.
    scheduler.SetNow(time.time, time.realtimeSinceStartup, time.frameCount + 1);
    ApplyPendingLoad();
    time.Advance(realSeconds);
    scheduler.SetNow(time.time, time.realtimeSinceStartup, time.frameCount);
    for (auto& source : deliverySources_) source();
    mainLoop.Drain([this](std::function<void()>& task) {
        ReferenceBoundary::Run(*this, "a callback handed over by another thread", task);
    });
    input.BeginFrame();
    physics.Step(*this, time.deltaTime);
    for (auto pass : afterPhysics_) pass(*this);
    RunStarts();
    RunUpdates();
    RunAnimatorIK();
    scheduler.RunDue();
    audio.Mix(*this, masterVolume, realSeconds);
    ProcessRemovals();
    ApplyPendingLoad();
    // Removals asked by the new scene's objects as they woke.
    ProcessRemovals();
    settings_->Commit();
}

// ---- the frame ---------------------------------------------------------------

// The listeners on an animator's object are taken before any of them hears
// the pass, so that one switching another on or off does not change who
// hears this frame's.
void Engine::RunAnimatorIK() {
    ForEachLive<Animator>([this](Animator& animator) {
        if (animator.isActiveAndEnabled()) animator.RunIKPass(time.frameCount, ikListeners_);
    });
}

void Engine::ApplyPendingLoad() {
    if (const SceneManager::Scene* scene = scenes.TakePending()) LoadSceneNow(*scene);
}

void Engine::LoadSceneNow(const SceneManager::Scene& scene) {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects())
        if (o && !o->parent() && !o->survivesLoads()) roots.push_back(o);
    for (GameObject* o : roots) Destroy(o);
    ProcessRemovals();
    scenes.Activate(scene);
    {
        BuildScope scope(*this);
        scene.build(*this);
    }
    if (scene.awake) scene.awake(*this);
}

// ---- device and app ----------------------------------------------------------

void Engine::ReportPause(bool paused) {
    for (Behaviour* b : ActiveBehaviours()) ReferenceBoundary::Run(*b, [&] { b->OnApplicationPause(paused); });
    if (paused) settings_->Commit();
}

void Engine::Quit() {
    device.quitRequested = true;
    settings_->Commit();
}

}  // namespace brenko
