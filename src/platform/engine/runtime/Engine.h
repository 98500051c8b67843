#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Device.h"
#include "platform/engine/core/EngineCore.h"
#include "platform/engine/core/Input.h"
#include "platform/engine/core/MainLoopQueue.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/store/Settings.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/physics/Physics.h"
#include "platform/share/ShareSheet.h"

namespace brenko {

class Behaviour;

// The engine runtime: its core (the objects, their lifecycle, the clocks)
// with the physics world, the sound, the queue of deferred work, the scenes
// and the device services, driven one frame at a time by Frame(). One Engine
// is current at a time (Engine::Current()); everything here runs on the main
// thread.
class Engine : public EngineCore {
public:
    explicit Engine(std::unique_ptr<Settings> settings);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();

    SceneManager scenes;
    Device device;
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

    // Loads a scene at once (the app's first scene; the runner's first load).
    void LoadSceneNow(const SceneManager::Scene& scene);

    // The app goes to the background (true) or comes back (false).
    void ReportPause(bool paused);
    void Quit();

private:
    void RunAnimatorIK();
    void ApplyPendingLoad();

    std::unique_ptr<Settings> settings_;
    std::vector<std::function<void()>> deliverySources_;
    std::vector<FramePass> afterPhysics_;
    // The IK pass's listeners on one object, reused from frame to frame.
    std::vector<Behaviour*> ikListeners_;
};

}  // namespace brenko
