#pragma once

#include <memory>
#include <vector>

#include "platform/engine/maths/Math.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/ShapeListener.h"

namespace brenko {

class Collider;
class Behaviour;
class CollisionWorld;
class EngineCore;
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
// Colliders are solid shapes in three dimensions as their components give
// them (boxes, spheres, upright capsules), each at its object's pose with
// its `center`; the ground is the plane at height 0. What is above a thing
// does not touch it. The collision and dynamics library (Bullet) finds who
// touches whom and moves the loose bodies; it stays inside
// CollisionWorld.cpp, used by its public interface only.
//
// A frame is cut into the fewest equal steps no longer than `substep`
// (1/120 s unless content sets it, from 1/1000 to 1/30 s), and into more
// when a body would otherwise move further in one step than half its
// smallest size, so that nothing passes through a wall at any frame rate.
// Each step:
// - driven and point bodies move by the engine's own model: a body that a
//   controller drives (`Rigidbody::driven`: the cars, Brenko, the enemies,
//   the traffic) or that has no solid collider on its object (a
//   pedestrian's trigger) slows by its drag, falls by its gravity onto the
//   ground (its origin stays at height 0 or above) and moves by its
//   velocity; kinematic bodies move only by MovePosition/MoveRotation and
//   their transform. The dynamics library sees them all as moving solids
//   that do not give way to loose bodies: a car knocks a ball aside and a
//   ball does not stop a car;
// - loose bodies (neither kinematic nor driven, with a solid collider on
//   their own object: balls, knocked obstacles, parked cars) are the
//   library's rigid bodies: gravity, mass, drag, the colliders' friction,
//   bounciness and rolling friction, the ground's own; they come to rest
//   and sleep by the library's own deactivation, and a sleeping one reports
//   velocity 0 0 0 and costs nothing until something touches or moves it;
// - solid colliders of driven bodies are pushed out of solid colliders
//   that are static, kinematic or driven (static and kinematic ones do not
//   give way; two driven bodies share the push by their masses), the speed
//   that drove them in taken away; contacts are resolved again, up to four
//   times, while a push left a pair overlapping (a body in a corner is out
//   of both walls within the step);
// - a trigger enter is queued when a pair with a trigger among them starts
//   to touch and a trigger exit when it stops while both are still on (one
//   of them must be on a body), and a collision enter when two solid
//   colliders start to touch (one of them on a non-kinematic body). Each
//   report goes to both colliders' objects.
// A collider with no body is static (buildings, trigger volumes): it is
// not looked at from step to step until its transform's setters move it or
// it is switched on or off. A collider belongs to the nearest body on its
// object or above it. A body the step left where it was, with no speed,
// sleeps and costs nothing until something moves it.
// Reports are delivered at the end of the frame's physics, in the order
// queued: those queued since the last frame (the runner's `enter`, `exit`,
// `collide`, handlers' own) first, then the ones each step found, pairs in
// the order their colliders were made.
//
// Kits move a body by setting `velocity` (and turn it through its
// transform or MoveRotation); `velocity` is the body's velocity, a loose
// body's as the library moved it. A body that reaches a value that is not
// a number is put to rest where it last was, and its object's name is
// logged once as an error.
class Physics : public ShapeListener {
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
    // The longest step of the physics, in seconds (kShortestSubstep to
    // kLongestSubstep; a value outside is taken as the nearest bound).
    double substep = 1.0 / 120;
    static constexpr double kShortestSubstep = 1.0 / 1000;
    static constexpr double kLongestSubstep = 1.0 / 30;
    // The ground's surface, as a collider's (Collider.h).
    float groundFriction = 0.8f;
    float groundBounciness = 0;

    void Queue(const Report& report) { queued_.push_back(report); }
    void Step(EngineCore& core, double seconds);

    // From the engine: a collider switched on or off, an object moved by
    // its transform's setters, an object given another parent.
    void Enabled(Collider& collider) override;
    void Disabled(Collider& collider) override;
    void Moved(GameObject& object) override;
    // Called after `object` changed parent from `from`.
    void Reparented(GameObject& object, GameObject* from) override;

    // How many steps the last frame's physics took.
    int lastSteps() const { return lastSteps_; }

private:
    // A driven or point body's frame: what it started the frame with.
    struct Moving {
        Rigidbody* body;
        Vec3 start;
    };
    void BeginBodies(EngineCore& core, double seconds);
    void BeginBody(Rigidbody& body, float dt, Log& log);
    void AdvanceBody(Rigidbody& body, float dt, Log& log);
    int StepsFor(double seconds) const;
    bool StillAtRest(const Rigidbody& body) const;
    static bool Stirred(const Rigidbody& body);
    void Rest(Rigidbody& body) const;
    void PutToRest(Rigidbody& body, Vec3 at, Log& log) const;
    void Deliver(const Report& report);

    std::unique_ptr<CollisionWorld> collisions_;
    std::vector<Moving> moving_;
    // The loose bodies the library took over this frame.
    std::vector<Rigidbody*> loose_;
    int lastSteps_ = 0;
    std::vector<Report> queued_;
    std::vector<Report> delivering_;
    std::vector<Behaviour*> handlers_;
};

}  // namespace brenko
