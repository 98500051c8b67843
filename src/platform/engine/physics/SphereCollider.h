/*
 * A collider whose shape is one radius, half a unit until set otherwise.
 */
#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/physics/Collider.h"

namespace brenko {

class SphereCollider : public Described<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    static const TypeInfo& describe();
};

}  // namespace brenko
