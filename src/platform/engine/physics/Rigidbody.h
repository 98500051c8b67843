#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics step moves. Moves and forces asked between steps are
// applied at the next step, not at once. A kinematic body moves only by
// MovePosition/MoveRotation and its own transform. A `driven` body is one a
// controller moves by its velocity (a car's, a walker's): it keeps the
// engine's own driving and walking model (Physics.h); a body that is
// neither kinematic nor driven is loose, the dynamics library's.
class Rigidbody : public Described<Rigidbody, Component> {
public:
    bool isKinematic = false;
    bool useGravity = true;
    bool freezeRotation = false;
    float mass = 1;
    float drag = 0;
    Vec3 velocity;
    bool driven = false;

    void MovePosition(Vec3 position) { pendingPosition_ = position; }
    void MoveRotation(Quat rotation) { pendingRotation_ = rotation; }
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A sleeping body is passed by by the step, even when its transform is
    // moved, until WakeUp, a move or force asked of it, or a velocity of its
    // own: for bodies that nothing near can meet (the traffic far from the
    // player), so that they cost the step nothing.
    void Sleep() { asleep_ = true; }
    void WakeUp() { asleep_ = false; }
    bool IsSleeping() const { return asleep_; }

    static const TypeInfo& describe();

private:
    friend class Physics;
    friend class CollisionWorld;
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
    Vec3 pendingAcceleration_;   // per second, from Force and Acceleration
    Vec3 pendingVelocityChange_;  // at once, from Impulse and VelocityChange

    // How things stood when the body came to rest: the step skips it while
    // they stay so. `chain` is its object's local pose, then each parent's;
    // it keeps its room while the body moves, for the next rest.
    struct Rest {
        bool resting = false;
        Vec3 gravity;
        bool useGravity = true;
        bool isKinematic = false;
        std::vector<std::pair<Handles::Id, Pose>> chain;
    };
    Rest rest_;
    // Where the step last left it, for a body whose pose stops being a number.
    Vec3 lastPosition_;
    bool invalidReported_ = false;
    bool stepped_ = false;
    bool asleep_ = false;
};

}  // namespace brenko
