#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace brenko {

// A shape the physics reports are about. A trigger reports who enters and
// leaves it and stops nothing.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vec3 center;

    static const TypeInfo& describe();
};

}  // namespace brenko
