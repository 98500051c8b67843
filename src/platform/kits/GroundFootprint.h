#pragma once

#include "platform/engine/maths/Math.h"

namespace brenko {

class BoxCollider;
class Collider;
class SphereCollider;

// A collider's footprint as the city is seen from above (a box's turned
// rectangle, a sphere's disc), where the collider stands when it is made:
// for measuring many points against one collider that does not move
// meanwhile. Heights are left out.
class GroundFootprint {
public:
    explicit GroundFootprint(const Collider& collider);

    // How far a point on the ground is from the footprint: 0 inside it.
    float Gap(Vec3 point) const;

private:
    Quat rotation_;
    Vec3 centre_;
    const SphereCollider* sphere_;
    const BoxCollider* box_;
};

// How far its footprint reaches from its object's position at most.
float FootprintRadius(const Collider& collider);

}  // namespace brenko
