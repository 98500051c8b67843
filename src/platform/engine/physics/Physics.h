#pragma once

#include <memory>
#include <vector>

#include "platform/engine/maths/Math.h"
#include "platform/engine/core/Ref.h"

namespace brenko {

class Collider;
class Behaviour;
class CollisionWorld;
class Engine;
class GameObject;
class Log;
class Rigidbody;

// What a collision report carries to its handlers.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
};

// The physics step and its reports. Main thread only; time is the frame's
// game time (no wall clock), so one seed and one binary give one result.
//
// Bodies (Rigidbody) fall onto a flat ground at height 0, slow down by
// their drag and move by their velocity; kinematic bodies move only by
// MovePosition/MoveRotation and their transform. A body the step left
// where it was, with no speed, sleeps and costs nothing until something
// moves it.
//
// Colliders meet as the city is seen from above: each is an upright prism
// over its footprint (a box's, a sphere's disc), turned by its object's
// heading only. A collider belongs to the nearest body on its object or
// above it; one with no body is static (buildings, trigger volumes): it is
// not looked at from step to step until its transform's setters move it
// or it is switched on or off. The collision library finds who touches
// whom; the step then
// - pushes solid colliders of non-kinematic bodies out of solid colliders
//   (static and kinematic ones do not give way; two bodies share the push
//   by their masses) and takes away the speed that drove them in;
// - queues a trigger enter when a pair with a trigger among them starts to
//   touch and a trigger exit when it stops while both are still on (one
//   of them must be on a body), and a collision enter when two solid
//   colliders start to touch (one of them on a non-kinematic body). Each
//   report goes to both colliders' objects.
// Reports are delivered at the step, in the order queued: those queued
// since the last step (the runner's `enter`, `exit`, `collide`, handlers'
// own) first, then the ones the step found, pairs in the order their
// colliders were made.
//
// Kits move a body by setting `velocity` (and turn it through its
// transform or MoveRotation); the step integrates and resolves contacts.
// A body that reaches a value that is not a number is put to rest where it
// last was, and its object's name is logged once as an error.
class Physics {
public:
    struct Report {
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter };
        Report(Kind kind, Ref<GameObject> self, Ref<GameObject> other, Ref<Collider> otherCollider = {})
            : kind(kind), self(self), other(other), otherCollider(otherCollider) {}

        Kind kind;
        // Either may be removed before the step delivers the report.
        Ref<GameObject> self;
        Ref<GameObject> other;
        // The other's collider that the step found; empty: the first on
        // `other`.
        Ref<Collider> otherCollider;
    };

    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    void Queue(const Report& report) { queued_.push_back(report); }
    void Step(Engine& engine, double seconds);

    // From the engine: a collider switched on or off, an object moved by
    // its transform's setters, an object given another parent.
    void Enabled(Collider& collider);
    void Disabled(Collider& collider);
    void Moved(GameObject& object);
    void Reparented(GameObject& object);

private:
    void MoveBodies(Engine& engine, double seconds);
    void MoveBody(Rigidbody& body, float dt, Log& log);
    bool StillAtRest(const Rigidbody& body) const;
    static bool Stirred(const Rigidbody& body);
    void Rest(Rigidbody& body) const;
    void PutToRest(Rigidbody& body, Vec3 at, Log& log) const;
    void Deliver(const Report& report);

    std::unique_ptr<CollisionWorld> collisions_;
    std::vector<Report> queued_;
    std::vector<Report> delivering_;
    std::vector<Behaviour*> handlers_;
};

}  // namespace brenko
