#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

// A shape the physics reports are about. A trigger reports who enters and
// leaves it and stops nothing. The physics step knows a collider while it
// is enabled on an object shown in the hierarchy.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center;

    void OnEnable() override;
    void OnDisable() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
