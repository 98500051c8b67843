#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Sequence.h"

namespace brenko {

class Collider;
struct Collision;

// A component with an enabled flag and the engine's lifecycle calls.
//
// Contract (main thread): `Awake` runs once, when the component is created
// on an object active in the hierarchy, or at the object's first activation;
// `OnEnable`/`OnDisable` run when the component's effective state (enabled
// and its object active in the hierarchy) changes; `Start` runs once, just
// before the first `Update`; `OnDestroy` at removal, at the end of a frame.
// Sequences die with their object's deactivation or removal and stay dead;
// scheduled calls die with the behaviour only.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Behaviours not described through Described<> are taken to have one.
    bool HasUpdate() const override { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Physics reports, delivered at the physics step of the frame.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // The IK pass of an enabled animator on the same object, after Update.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    // Runs the sequence's steps up to its first wait now; the rest resumes
    // from the engine's frame. Not started on an object inactive in the
    // hierarchy (an error is logged).
    void StartSequence(Sequence sequence);
    void StopAllSequences();

    // Calls this behaviour's parameterless operation `op` (by its described
    // name) once, `delaySeconds` of game time from now.
    void Invoke(const std::string& op, double delaySeconds);
    void CancelInvoke(const std::string& op);
    bool IsInvoking(const std::string& op) const;

    static const TypeInfo& describe();

private:
    friend class EngineCore;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // OnEnable has run and OnDisable has not run since.
    bool enableSent_ = false;
    // In the engine's list of behaviours the frame updates.
    bool updating_ = false;
};

}  // namespace brenko
