#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

// A shape the physics reports are about. A trigger reports who enters and
// leaves it and stops nothing. The physics step knows a collider while it
// is enabled on an object shown in the hierarchy.
//
// Its surface: `friction` (0 to 10, Coulomb's, combined with the other
// surface's as their product), `bounciness` (0 to 1, the share of the
// closing speed given back) and `rollingFriction` (0 to 1, the moment that
// stops a rolling ball, as a share of its weight times its radius). Only
// loose bodies (Physics.h) feel them.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center;
    float friction = 0.5f;
    float bounciness = 0;
    float rollingFriction = 0;

    void OnEnable() override;
    void OnDisable() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
