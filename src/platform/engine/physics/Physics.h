#pragma once

#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace brenko {

class Collider;
class Behaviour;
class Engine;
class GameObject;
class Rigidbody;

// What a collision report carries to its handlers.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
};

// The physics step and its reports. Bodies fall onto a flat ground at
// height 0 and slow down by their drag; who meets whom is not computed
// here: the front end's overlap tests and the runner queue the reports, and
// the next step delivers them, in the order they were queued, to the
// behaviours of the reporting object. Main thread only.
class Physics {
public:
    struct Report {
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        // Either may be removed before the step delivers the report.
        Ref<GameObject> self;
        Ref<GameObject> other;
    };

    Vec3 gravity{0, -9.81f, 0};

    void Queue(const Report& report) { queued_.push_back(report); }
    void Step(Engine& engine, double seconds);

private:
    void MoveBodies(Engine& engine, double seconds);
    void MoveBody(Rigidbody& body, float dt) const;
    bool StillAtRest(const Rigidbody& body) const;
    void Rest(Rigidbody& body) const;
    void Deliver(const Report& report);

    std::vector<Report> queued_;
    std::vector<Report> delivering_;
    std::vector<Behaviour*> handlers_;
};

}  // namespace brenko
