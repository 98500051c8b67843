#pragma once

#include "platform/engine/maths/Math.h"

namespace brenko {

class Collider;

// How far a point on the ground is from a collider's footprint as the
// city is seen from above (a box's turned rectangle, a sphere's disc): 0
// inside it. Heights are left out.
float GroundGap(const Collider& collider, Vec3 point);
// How far its footprint reaches from its object's position at most.
float FootprintRadius(const Collider& collider);

}  // namespace brenko
