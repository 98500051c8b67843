/*
 * Adds up the forces asked of a body in two running totals, one of acceleration and one of
 * velocity change, and describes the body's fields by name. The totals wait there until the
 * physics step.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // A mass of zero or less makes Force and Impulse add nothing. With mass 2, a Force of 10 adds
    // an acceleration of 5.
    float inverseMass = mass > 0 ? 1 / mass : 0;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration_ = pendingAcceleration_ + force * inverseMass; break;
        case ForceMode::Acceleration: pendingAcceleration_ = pendingAcceleration_ + force; break;
        case ForceMode::Impulse: pendingVelocityChange_ = pendingVelocityChange_ + force * inverseMass; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ = pendingVelocityChange_ + force; break;
    }
}

const TypeInfo& Rigidbody::describe() {
    static const TypeInfo info = TypeBuilder<Rigidbody>("Rigidbody")
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("velocity", &Rigidbody::velocity)
        .Field("driven", &Rigidbody::driven)
        .Build();
    return info;
}

}  // namespace brenko
